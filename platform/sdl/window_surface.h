// The picture written straight into the window's own surface, the pixels
// SDL shares with the window system, for where a renderer would draw on the
// CPU: only the rows that changed since the last picture are scaled and
// sent to the screen, unless every picture is to be drawn whole.
#pragma once

#include <SDL.h>

#include <optional>

#include "platform/presentation_geometry.h"
#include "platform/window/changed_rows.h"
#include "platform/window/picture_scaling.h"

class WindowSurface {
public:
    // Whether the window's surface has a pixel format this writes (32 bits,
    // 8 a channel); SDL's framebuffer hint must already be set.
    static bool writes(SDL_Window* window);

    WindowSurface(SDL_Window* window, PresentationMode presentation, bool alwaysWhole);

    // False, drawing nothing, when the surface is in a pixel format this
    // does not write.
    bool present(const Framebuffer& screen);  // throws WindowError
    // The window lost its picture: the next one is drawn whole, borders too.
    void pictureLost() { drawWhole = true; }

private:
    // Whether the surface is another than the one drawn last, or the
    // picture goes elsewhere in it (a new size or screen mode).
    bool isNew(const SDL_Surface& surface, const PixelRect& area);
    const Colours& coloursOf(ScreenMode mode, Uint32 format);
    const PictureScaler& scalerFor(const Framebuffer& screen, const PixelRect& area);
    void send(const std::vector<RowSpan>& spans, const PixelRect& area, bool whole);

    SDL_Window* const window;
    const bool sharp;
    const bool alwaysWhole;
    bool drawWhole = true;
    const void* surfacePixels = nullptr;
    int surfaceWidth = 0, surfaceHeight = 0;
    PixelRect shownArea;
    std::optional<PictureScaler> scaler;
    std::optional<ScreenMode> coloursMode;
    Uint32 coloursFormat = 0;
    Colours colours{};
    ShownPicture shown;
};
