// Where the picture goes in a window, as a VGA monitor showed it: both
// screen modes fill the same 4:3 area (the 320 x 200 mode with pixels 1.2
// times taller than wide), centred, with black bars where the window has
// another shape.
#pragma once

#include <optional>
#include <string_view>

struct PixelRect {
    int x = 0, y = 0, width = 0, height = 0;
    bool operator==(const PixelRect&) const = default;
};

// How the picture is scaled to the window. `whole`: by whole numbers of
// window pixels per screen pixel, so that every screen pixel is the same
// size, with black borders round it. `sharp`: a whole-number scale at least
// the window's, then one smooth step to the largest 4:3 area that fits, so
// the picture fills the window and its pixels still look the same size.
enum class PresentationMode { whole, sharp };

// The mode named "whole" or "sharp", or nothing.
std::optional<PresentationMode> presentationModeNamed(std::string_view name);

// The largest 4:3 area that fits a window of that size, centred in it.
PixelRect presentationRect(int windowWidth, int windowHeight);

// Window pixels per screen pixel, across and down.
struct WholeScale {
    int x = 0, y = 0;
    bool operator==(const WholeScale&) const = default;
};

// The largest whole-number scale of a width x height picture that fits the
// window, its pixels as near their 4:3 shape as whole numbers allow (the
// 320 x 200 mode's 1.2 becomes 2:2, 3:4, 4:5, 5:6, ...); 0 x 0 when even one
// window pixel per screen pixel does not fit.
WholeScale wholeScaleThatFits(int width, int height, int windowWidth, int windowHeight);

// The picture at that scale, centred; a picture larger than the window is
// shrunk into its 4:3 area instead.
PixelRect wholeScaleRect(int width, int height, int windowWidth, int windowHeight);

// The sharp mode's first step: the smallest whole-number scale of a
// width x height picture that covers the area (at least 1 x 1).
WholeScale sharpIntermediateScale(int width, int height, const PixelRect& area);

// The window's default scale: the largest whole multiple of 640 x 480 that
// fits the desktop, from 1 to 8.
int defaultWindowScale(int desktopWidth, int desktopHeight);

// A scale asked for, reduced to the largest that fits the desktop's usable
// area (never below 1).
int fittingWindowScale(int requested, int desktopWidth, int desktopHeight);

constexpr int minWindowScale = 1;
constexpr int maxWindowScale = 8;
constexpr int baseWindowWidth = 640;
constexpr int baseWindowHeight = 480;
