#include "platform/sdl/sdl_window.h"

#include <algorithm>
#include <string>
#include <string_view>

#include "platform/presentation_geometry.h"
#include "platform/sdl/picture_scaling.h"

namespace {

[[noreturn]] void fail(const std::string& what) { throw WindowError(what + ": " + SDL_GetError()); }

struct WindowSize {
    int width, height;
};

// The scale asked for, else the remembered scale, else the remembered size
// if it still fits the desktop, else the largest scale that fits.
WindowSize chooseSize(const WindowOptions& options, const Settings* remembered) {
    int scale = options.scaleGiven || !remembered ? options.scale : remembered->scale;
    SDL_Rect desktop{0, 0, 0, 0};
    const bool knowDesktop = SDL_GetDisplayUsableBounds(0, &desktop) == 0;
    if (scale == 0 && remembered && remembered->windowWidth >= 320 && remembered->windowHeight >= 240 &&
        (!knowDesktop || (remembered->windowWidth <= desktop.w && remembered->windowHeight <= desktop.h)))
        return {remembered->windowWidth, remembered->windowHeight};
    if (scale == 0) scale = knowDesktop ? defaultWindowScale(desktop.w, desktop.h) : minWindowScale;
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

GameWindow::GameWindow(const WindowOptions& options, SettingsFile* remembered) : remembered(remembered) {
    const Settings* settings = remembered ? &remembered->settings() : nullptr;
    const WindowSize size = chooseSize(options, settings);
    const bool fullscreen = options.fullscreenGiven || !settings ? options.fullscreen : settings->fullscreen;
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    window = SDL_CreateWindow("Kestraval", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.width, size.height,
                              flags);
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
    const PixelRect area = presentationRect(outputWidth, outputHeight);
    if (area.width == 0 || area.height == 0) return;
    // A renderer on the GPU scales the picture itself; SDL's software
    // renderer scales slowly, so the picture comes to it at its final size.
    const int width = scaleOnCpu ? area.width : screen.width;
    const int height = scaleOnCpu ? area.height : screen.height;
    fitTexture(width, height);
    void* pixels = nullptr;
    int pitch = 0;
    if (SDL_LockTexture(texture, nullptr, &pixels, &pitch) != 0) fail("cannot draw the picture");
    scalePicture(screen, width, height, static_cast<std::uint32_t*>(pixels), pitch / 4);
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

bool GameWindow::isFullscreen() const { return (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0; }

void GameWindow::toggleFullscreen() {
    const bool full = !isFullscreen();
    if (SDL_SetWindowFullscreen(window, full ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0 || !remembered) return;
    Settings changed = remembered->settings();
    changed.fullscreen = full;
    remembered->change(changed);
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
