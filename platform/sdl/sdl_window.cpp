#include "platform/sdl/sdl_window.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <string_view>

#include "platform/presentation_geometry.h"
#include "platform/sdl/picture_scaling.h"
#include "platform/sdl/window_manager.h"

namespace {

[[noreturn]] void fail(const std::string& what) { throw WindowError(what + ": " + SDL_GetError()); }

struct WindowSize {
    int width, height;
};

// A scale that does not fit the desktop's usable area is reduced to the
// largest that does, and says so: the window never opens larger.
int scaleThatFits(int scale, const SDL_Rect& desktop, const char* asked) {
    const int fits = fittingWindowScale(scale, desktop.w, desktop.h);
    if (fits != scale) {
        std::fprintf(stderr, "kestraval: %s %d does not fit the desktop's usable %d x %d; using --scale %d\n", asked,
                     scale, desktop.w, desktop.h, fits);
    }
    return fits;
}

// The scale asked for, else the remembered scale, else the remembered size
// if it still fits the desktop, else the largest scale that fits.
WindowSize chooseSize(const WindowOptions& options, const Settings* remembered) {
    const bool given = options.scaleGiven || !remembered;
    int scale = std::clamp(given ? options.scale : remembered->scale, 0, maxWindowScale);
    SDL_Rect desktop{0, 0, 0, 0};
    const bool knowDesktop = SDL_GetDisplayUsableBounds(0, &desktop) == 0;
    if (scale == 0 && remembered && remembered->windowWidth >= 320 && remembered->windowHeight >= 240 &&
        (!knowDesktop || (remembered->windowWidth <= desktop.w && remembered->windowHeight <= desktop.h)))
        return {remembered->windowWidth, remembered->windowHeight};
    if (scale == 0) scale = knowDesktop ? defaultWindowScale(desktop.w, desktop.h) : minWindowScale;
    if (knowDesktop) scale = scaleThatFits(scale, desktop, given ? "--scale" : "the remembered scale");
    scale = std::clamp(scale, minWindowScale, maxWindowScale);
    return {baseWindowWidth * scale, baseWindowHeight * scale};
}

// Mesa's llvmpipe and softpipe draw OpenGL on the CPU, on many threads, at
// many times the cost of SDL's own software renderer for a picture this
// small: a title screen that changes colour on every clock tick would keep a
// core busy.
bool drawsOpenGlOnTheCpu(SDL_Renderer* renderer) {
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(renderer, &info) != 0 ||
        std::string_view(info.name).find("opengl") == std::string_view::npos) {
        return false;
    }
    using GetString = const unsigned char* (*)(unsigned);
    const auto glGetString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    if (glGetString == nullptr) return false;
    constexpr unsigned glRenderer = 0x1F01;
    const auto* name = reinterpret_cast<const char*>(glGetString(glRenderer));
    if (name == nullptr) return false;
    const std::string_view rendererName(name);
    return rendererName.find("llvmpipe") != std::string_view::npos ||
           rendererName.find("softpipe") != std::string_view::npos;
}

// The default renderer, unless it would draw OpenGL on the CPU; a renderer
// asked for in SDL_RENDER_DRIVER is always taken.
SDL_Renderer* createRenderer(SDL_Window* window) {
    SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, 0);
    if (renderer == nullptr || SDL_getenv("SDL_RENDER_DRIVER") != nullptr || !drawsOpenGlOnTheCpu(renderer)) {
        return renderer;
    }
    SDL_DestroyRenderer(renderer);
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    return SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
}

// SDL falls back on drivers that show nothing anywhere; the game would then
// run unseen. A driver named in SDL_VIDEODRIVER is always taken.
bool showsNothing(std::string_view driver) { return driver == "offscreen" || driver == "dummy" || driver == "evdev"; }

// Wayland without its runtime directory cannot work, and its library would
// print a complaint of its own.
bool cannotWork(std::string_view driver) { return driver == "wayland" && SDL_getenv("XDG_RUNTIME_DIR") == nullptr; }

std::string whyNoDisplay() {
    if (const char* x = SDL_getenv("DISPLAY")) return std::string("cannot reach the X display ") + x;
    if (const char* wayland = SDL_getenv("WAYLAND_DISPLAY"))
        return std::string("cannot reach the Wayland display ") + wayland;
    return "DISPLAY is not set";
}

}  // namespace

SdlVideo::SdlVideo() {
    if (SDL_getenv("SDL_VIDEODRIVER") != nullptr) {
        if (SDL_Init(SDL_INIT_VIDEO) != 0) fail("no display");
        return;
    }
    for (int i = 0; i < SDL_GetNumVideoDrivers(); ++i) {
        const char* driver = SDL_GetVideoDriver(i);
        if (showsNothing(driver) || cannotWork(driver)) continue;
        SDL_SetHint(SDL_HINT_VIDEODRIVER, driver);
        if (SDL_Init(SDL_INIT_VIDEO) == 0) return;
    }
    throw WindowError("no display (" + whyNoDisplay() + ")");
}

SdlVideo::~SdlVideo() { SDL_Quit(); }

GameWindow::GameWindow(const WindowOptions& options, SettingsFile* remembered)
    : remembered(remembered), presentation(options.presentation) {
    const Settings* settings = remembered ? &remembered->settings() : nullptr;
    const WindowSize size = chooseSize(options, settings);
    const bool fullscreen = options.fullscreenGiven || !settings ? options.fullscreen : settings->fullscreen;
    window = SDL_CreateWindow("Kestraval", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.width, size.height,
                              SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (window == nullptr) fail("cannot open the window");
    SDL_SetWindowMinimumSize(window, 320, 240);
    // Sharp pixels: the picture is scaled by repeating them, never blurred.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
    renderer = createRenderer(window);
    if (renderer == nullptr) {
        SDL_DestroyWindow(window);
        fail("cannot draw into the window");
    }
    SDL_RendererInfo info;
    scaleOnCpu = SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    // Full screen from the start the way F11 makes it, by hand where no
    // window manager would grant it.
    if (fullscreen) setFullscreen(true);
}

GameWindow::~GameWindow() {
    if (texture != nullptr) SDL_DestroyTexture(texture);
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
}

void GameWindow::fitTexture(int width, int height) {
    if (texture != nullptr && textureWidth == width && textureHeight == height) return;
    if (texture != nullptr) SDL_DestroyTexture(texture);
    texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, width, height);
    if (texture == nullptr) fail("cannot make the picture's texture");
    textureWidth = width;
    textureHeight = height;
}

void GameWindow::present(const Framebuffer& screen) {
    int outputWidth = 0, outputHeight = 0;
    SDL_GetRendererOutputSize(renderer, &outputWidth, &outputHeight);
    const bool sharp = presentation == PresentationMode::sharp;
    const PixelRect area = sharp ? presentationRect(outputWidth, outputHeight)
                                 : wholeScaleRect(screen.width, screen.height, outputWidth, outputHeight);
    if (area.width == 0 || area.height == 0) return;
    // A renderer on the GPU repeats the picture's pixels itself; SDL's
    // software renderer does it slowly, and neither scales sharply, so then
    // the picture comes to it at its final size.
    const bool finalSize = scaleOnCpu || sharp;
    const int width = finalSize ? area.width : screen.width;
    const int height = finalSize ? area.height : screen.height;
    fitTexture(width, height);
    void* pixels = nullptr;
    int pitch = 0;
    if (SDL_LockTexture(texture, nullptr, &pixels, &pitch) != 0) fail("cannot draw the picture");
    const auto scale = sharp ? scalePictureSharp : scalePicture;
    scale(screen, width, height, static_cast<std::uint32_t*>(pixels), pitch / 4);
    SDL_UnlockTexture(texture);

    // Black bars where the window has another shape than 4:3.
    if (area.width != outputWidth || area.height != outputHeight) {
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
        SDL_RenderClear(renderer);
    }
    const SDL_Rect destination{area.x, area.y, area.width, area.height};
    SDL_RenderCopy(renderer, texture, nullptr, &destination);
    SDL_RenderPresent(renderer);
}

bool GameWindow::isFullscreen() const {
    return coversDisplay || (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
}

void GameWindow::toggleFullscreen() {
    const bool full = !isFullscreen();
    if (!setFullscreen(full) || !remembered) return;
    Settings changed = remembered->settings();
    changed.fullscreen = full;
    remembered->change(changed);
}

// Where no window manager would grant full screen, the window is moved and
// sized to cover its display by hand.
bool GameWindow::setFullscreen(bool full) {
    if (full == isFullscreen()) return true;
    if (coversDisplay || (full && unmanagedX11Window(window))) return coverDisplay(full);
    return SDL_SetWindowFullscreen(window, full ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) == 0;
}

bool GameWindow::coverDisplay(bool cover) {
    if (!cover) {
        SDL_SetWindowSize(window, windowed.w, windowed.h);
        SDL_SetWindowPosition(window, windowed.x, windowed.y);
        coversDisplay = false;
        return true;
    }
    SDL_Rect display;
    if (SDL_GetDisplayBounds(std::max(SDL_GetWindowDisplayIndex(window), 0), &display) != 0) return false;
    SDL_GetWindowPosition(window, &windowed.x, &windowed.y);
    SDL_GetWindowSize(window, &windowed.w, &windowed.h);
    coversDisplay = true;
    SDL_SetWindowPosition(window, display.x, display.y);
    SDL_SetWindowSize(window, display.w, display.h);
    return true;
}

// Only a window's own size is remembered, not the desktop's in full screen.
void GameWindow::resized(int width, int height) {
    if (!remembered || isFullscreen() || width <= 0 || height <= 0) return;
    Settings changed = remembered->settings();
    changed.scale = 0;
    changed.windowWidth = width;
    changed.windowHeight = height;
    remembered->change(changed);
}

void GameWindow::setTitle(const std::string& title) { SDL_SetWindowTitle(window, title.c_str()); }

Uint32 GameWindow::refreshMilliseconds() const {
    SDL_DisplayMode mode;
    const int display = SDL_GetWindowDisplayIndex(window);
    if (display < 0 || SDL_GetCurrentDisplayMode(display, &mode) != 0 || mode.refresh_rate <= 0) return 1000 / 60;
    return static_cast<Uint32>(1000 / mode.refresh_rate);
}
