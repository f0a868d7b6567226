// Where the picture goes in a window, as a VGA monitor showed it: both
// screen modes fill the same 4:3 area (the 320 x 200 mode with pixels 1.2
// times taller than wide), centred, with black bars where the window has
// another shape.
#pragma once

struct PixelRect {
    int x = 0, y = 0, width = 0, height = 0;
    bool operator==(const PixelRect&) const = default;
};

// The largest 4:3 area that fits a window of that size, centred in it.
PixelRect presentationRect(int windowWidth, int windowHeight);

// The window's default scale: the largest whole multiple of 640 x 480 that
// fits the desktop, from 1 to 8.
int defaultWindowScale(int desktopWidth, int desktopHeight);

constexpr int minWindowScale = 1;
constexpr int maxWindowScale = 8;
constexpr int baseWindowWidth = 640;
constexpr int baseWindowHeight = 480;
