/*
 * Draws the framebuffer into SDL's window surface, scaling and sending just the rows that differ
 * where it can. present fetches the surface anew for each picture, works out the area, the colours
 * in the surface's channel order and the scaler, then writes the rows and hands them to send. The
 * colours and the scaler are kept between pictures and rebuilt when what they depend on changes. A
 * failed send makes the next picture whole.
 */
#include "platform/sdl/window_surface.h"

#include <string>

#include "platform/window/game_window.h"

namespace {
bool swapsRedAndBlue(Uint32 format) { return format == SDL_PIXELFORMAT_BGR888 || format == SDL_PIXELFORMAT_ABGR8888; }

bool isWritten(Uint32 format) {
    return format == SDL_PIXELFORMAT_RGB888 || format == SDL_PIXELFORMAT_ARGB8888 || swapsRedAndBlue(format);
}

[[noreturn]] void fail(const std::string& what) { throw WindowError(what + ": " + SDL_GetError()); }
}  // namespace

bool WindowSurface::writes(SDL_Window* window) {
    const SDL_Surface* surface = SDL_GetWindowSurface(window);
    return surface != nullptr && isWritten(surface->format->format);
}

WindowSurface::WindowSurface(SDL_Window* window, PresentationMode presentation, bool alwaysWhole)
    : window(window), sharp(presentation == PresentationMode::sharp), alwaysWhole(alwaysWhole) {}

// Remembers the surface and area as it compares them, so a second call for the same picture would
// answer false.
bool WindowSurface::isNew(const SDL_Surface& surface, const PixelRect& area) {
    const bool fresh = surface.pixels != surfacePixels || surface.w != surfaceWidth || surface.h != surfaceHeight ||
                       area != shownArea;
    surfacePixels = surface.pixels;
    surfaceWidth = surface.w;
    surfaceHeight = surface.h;
    shownArea = area;
    return fresh;
}

const Colours& WindowSurface::coloursOf(ScreenMode mode, Uint32 format) {
    if (coloursMode == mode && coloursFormat == format) return colours;
    colours = argbPalette(mode);
    if (swapsRedAndBlue(format)) {
        // Alpha and green stay while the outer two channels trade places: 0xff112233 becomes
        // 0xff332211.
        for (std::uint32_t& c : colours) c = (c & 0xff00ff00u) | (c >> 16 & 0xff) | (c & 0xff) << 16;
    }
    coloursMode = mode;
    coloursFormat = format;
    return colours;
}

const PictureScaler& WindowSurface::scalerFor(const Framebuffer& screen, const PixelRect& area) {
    if (!scaler || !scaler->scales(screen.width, screen.height, area.width, area.height, sharp)) {
        scaler.emplace(screen.width, screen.height, area.width, area.height, sharp);
    }
    return *scaler;
}

bool WindowSurface::present(const Framebuffer& screen) {
    SDL_Surface* surface = SDL_GetWindowSurface(window);
    if (surface == nullptr) fail("cannot draw the picture");
    if (!isWritten(surface->format->format)) return false;
    const PixelRect area = sharp ? presentationRect(surface->w, surface->h)
                                 : wholeScaleRect(screen.width, screen.height, surface->w, surface->h);
    // No room for the picture still counts as success, since false is kept for a pixel format that
    // cannot be written.
    if (area.width == 0 || area.height == 0) return true;
    // isNew stands first so that the short circuit cannot skip it and leave its remembered surface
    // out of date.
    const bool whole = isNew(*surface, area) || drawWhole || alwaysWhole;
    if (whole) shown.forget();
    const Colours& inColours = coloursOf(screen.mode, surface->format->format);
    const std::vector<bool> changed = shown.changedRows(screen, inColours);
    const PictureScaler& scaling = scalerFor(screen, area);
    const std::vector<RowSpan> spans = whole ? allOutputRows(scaling) : changedOutputRows(scaling, changed);
    if (spans.empty()) return true;

    if (SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) != 0) fail("cannot draw the picture");
    // Black bars where the window has another shape than the picture.
    if (whole) SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, 0, 0, 0));
    // The pitch is in bytes and a pixel takes four, so with a pitch of 2560 an area at x 20, y 10
    // starts 10 * 640 + 20 = 6420 pixels in.
    auto* topLeft = static_cast<std::uint32_t*>(surface->pixels) + area.y * (surface->pitch / 4) + area.x;
    scaleRowSpans(scaling, screen, inColours, spans, topLeft, surface->pitch / 4);
    if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
    send(spans, area, whole);
    return true;
}

// A surface lost on the way (the window resized meanwhile) is drawn whole
// again at the next picture.
void WindowSurface::send(const std::vector<RowSpan>& spans, const PixelRect& area, bool whole) {
    int status = 0;
    if (whole) {
        status = SDL_UpdateWindowSurface(window);
    } else {
        std::vector<SDL_Rect> rects;
        rects.reserve(spans.size());
        // A span's last row is exclusive: rows 4 to 8 in an area at y 10 give a rectangle at y 14,
        // 4 high.
        for (const RowSpan& span : spans) rects.push_back({area.x, area.y + span.first, area.width, span.last - span.first});
        status = SDL_UpdateWindowSurfaceRects(window, rects.data(), static_cast<int>(rects.size()));
    }
    drawWhole = status != 0;
}
