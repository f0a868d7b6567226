#include "platform/sdl/sdl_window.h"

#include <algorithm>
#include <string>
#include <string_view>

#include "core/game_state.h"
#include "platform/host.h"
#include "platform/presentation_geometry.h"
#include "platform/sdl/sdl_audio.h"
#include "platform/sdl/sdl_keyboard.h"
#include "platform/sdl/window_surface.h"
#include "platform/sdl/window_manager.h"
#include "platform/window/picture_scaling.h"
#include "platform/window/remembered_window.h"
#include "platform/window/window_game.h"

namespace {

[[noreturn]] void fail(const std::string& what) { throw WindowError(what + ": " + SDL_GetError()); }

std::optional<WindowSize> desktopSize() {
    SDL_Rect desktop{0, 0, 0, 0};
    if (SDL_GetDisplayUsableBounds(0, &desktop) != 0) return std::nullopt;
    return WindowSize{desktop.w, desktop.h};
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

bool isSoftwareRenderer(SDL_Renderer* renderer) {
    SDL_RendererInfo info;
    return renderer != nullptr && SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
}

// SDL's software renderer, or OpenGL drawn on the CPU.
bool drawsOnTheCpu(SDL_Renderer* renderer) { return isSoftwareRenderer(renderer) || drawsOpenGlOnTheCpu(renderer); }

// KESTRAVAL_DRAW_WHOLE=1 draws every picture whole into the window's
// surface, not only the rows that changed.
bool drawsWhole() {
    const char* value = SDL_getenv("KESTRAVAL_DRAW_WHOLE");
    return value != nullptr && std::string_view(value) == "1";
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

SdlWindow::SdlWindow(const WindowOptions& options, SettingsFile* remembered)
    : remembered(remembered), presentation(options.presentation) {
    const Settings* settings = remembered ? &remembered->settings() : nullptr;
    const WindowSize size = chosenWindowSize(options, settings, desktopSize());
    window = SDL_CreateWindow("Kestraval", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.width, size.height,
                              SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (window == nullptr) fail("cannot open the window");
    SDL_SetWindowMinimumSize(window, 320, 240);
    // Sharp pixels: the picture is scaled by repeating them, never blurred.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
    chooseDrawing();
    if (!surface && renderer == nullptr) {
        SDL_DestroyWindow(window);
        fail("cannot draw into the window");
    }
    scaleOnCpu = isSoftwareRenderer(renderer);
    // Full screen from the start the way F11 makes it, by hand where no
    // window manager would grant it.
    if (chosenFullscreen(options, settings)) setFullscreen(true);
}

SdlWindow::~SdlWindow() {
    pad.reset();
    surface.reset();
    if (texture != nullptr) SDL_DestroyTexture(texture);
    if (renderer != nullptr) SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
}

// The default renderer, unless it draws on the CPU: then the picture goes
// straight into the window's surface, or where the surface has a format we
// do not write, through SDL's software renderer. A renderer asked for in
// SDL_RENDER_DRIVER is always taken.
void SdlWindow::chooseDrawing() {
    SDL_Renderer* chosen = SDL_CreateRenderer(window, -1, 0);
    if (SDL_getenv("SDL_RENDER_DRIVER") != nullptr || (chosen != nullptr && !drawsOnTheCpu(chosen))) {
        renderer = chosen;
        return;
    }
    if (chosen != nullptr) SDL_DestroyRenderer(chosen);
    // SDL's own framebuffer, not one drawn through a renderer.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    if (WindowSurface::writes(window)) {
        surface.emplace(window, presentation, drawsWhole());
    } else {
        renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    }
}

// From the window's surface over to SDL's software renderer.
void SdlWindow::leaveSurface() {
    surface.reset();
    renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    if (renderer == nullptr) fail("cannot draw into the window");
    scaleOnCpu = true;
}

void SdlWindow::fitTexture(int width, int height) {
    if (texture != nullptr && textureWidth == width && textureHeight == height) return;
    if (texture != nullptr) SDL_DestroyTexture(texture);
    texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, width, height);
    if (texture == nullptr) fail("cannot make the picture's texture");
    textureWidth = width;
    textureHeight = height;
}

// A surface whose format changed under us gives way to a renderer.
void SdlWindow::present(const Framebuffer& screen) {
    if (surface && surface->present(screen)) return;
    if (surface) leaveSurface();
    presentWithRenderer(screen);
}

void SdlWindow::presentWithRenderer(const Framebuffer& screen) {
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
    if (!scaler || !scaler->scales(screen.width, screen.height, width, height, sharp)) {
        scaler.emplace(screen.width, screen.height, width, height, sharp);
    }
    void* pixels = nullptr;
    int pitch = 0;
    if (SDL_LockTexture(texture, nullptr, &pixels, &pitch) != 0) fail("cannot draw the picture");
    scaler->scaleRows(screen, argbPalette(screen.mode), 0, height, static_cast<std::uint32_t*>(pixels), pitch / 4);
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

bool SdlWindow::isFullscreen() const {
    return coversDisplay || (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
}

void SdlWindow::toggleFullscreen() {
    const bool full = !isFullscreen();
    if (setFullscreen(full)) rememberFullscreen(remembered, full);
}

// Where no window manager would grant full screen, the window is moved and
// sized to cover its display by hand.
bool SdlWindow::setFullscreen(bool full) {
    if (full == isFullscreen()) return true;
    if (coversDisplay || (full && unmanagedX11Window(window))) return coverDisplay(full);
    return SDL_SetWindowFullscreen(window, full ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) == 0;
}

bool SdlWindow::coverDisplay(bool cover) {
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

// The pad's power steps start from the game's power setting of the moment.
void SdlWindow::usePad(const PadMap& map) {
    pad.emplace(map, [] { return powerSettingOfThrottle(game.throttle); });
}

void SdlWindow::padEvent(const SDL_Event& event, WindowEvents& to) {
    if (!pad || !pad->handle(event, padKeys)) return;
    while (!padKeys.empty()) to.padTyped(padKeys.pop());
}

void SdlWindow::setTitle(const std::string& title) { SDL_SetWindowTitle(window, title.c_str()); }

int SdlWindow::refreshMilliseconds() const {
    SDL_DisplayMode mode;
    const int display = SDL_GetWindowDisplayIndex(window);
    if (display < 0 || SDL_GetCurrentDisplayMode(display, &mode) != 0 || mode.refresh_rate <= 0) return 1000 / 60;
    return 1000 / mode.refresh_rate;
}

void SdlWindow::takeEvents(WindowEvents& to) {
    SDL_Event event;
    while (SDL_PollEvent(&event)) handle(event, to);
}

void SdlWindow::waitForEvents(int milliseconds, WindowEvents& to) {
    SDL_Event event;
    if (!SDL_WaitEventTimeout(&event, milliseconds)) return;
    handle(event, to);
    takeEvents(to);
}

ModifierKeys SdlWindow::modifierKeys() const {
    return ::modifierKeys(static_cast<Uint16>(SDL_GetModState()), insertOn);
}

void SdlWindow::handle(const SDL_Event& event, WindowEvents& to) {
    switch (event.type) {
        case SDL_QUIT:
            to.windowClosed();
            break;
        case SDL_KEYDOWN:
            keyDown(event.key, to);
            break;
        case SDL_WINDOWEVENT:
            windowEvent(event.window, to);
            break;
        default:
            padEvent(event, to);
            break;
    }
}

void SdlWindow::windowEvent(const SDL_WindowEvent& event, WindowEvents& to) {
    switch (event.event) {
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            focused = true;
            break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
            focused = false;
            break;
        case SDL_WINDOWEVENT_RESIZED:
            rememberWindowSize(remembered, isFullscreen(), event.data1, event.data2);
            pictureLost(to);
            break;
        case SDL_WINDOWEVENT_EXPOSED:
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        case SDL_WINDOWEVENT_RESTORED:
            pictureLost(to);
            break;
        default:
            break;
    }
}

void SdlWindow::pictureLost(WindowEvents& to) {
    if (surface) surface->pictureLost();
    to.pictureLost();
}

void SdlWindow::keyDown(const SDL_KeyboardEvent& key, WindowEvents& to) {
    const SDL_Scancode scancode = key.keysym.scancode;
    // Full screen and pictures belong to the window, not the game.
    if (scancode == SDL_SCANCODE_F11 || scancode == SDL_SCANCODE_F12) {
        if (key.repeat) return;
        if (scancode == SDL_SCANCODE_F11) {
            toggleFullscreen();
            pictureLost(to);  // at the size the window has now, whatever was asked
        }
        if (scancode == SDL_SCANCODE_F12) to.pictureAsked();
        return;
    }
    if (scancode == SDL_SCANCODE_INSERT && !key.repeat) insertOn = !insertOn;
    if (const auto press = pcKeyPress(scancode, key.keysym.mod)) to.keyPressed(*press);
}

int runWindowGame(const WindowOptions& options) {
    WindowSystem sdl;
    sdl.open = [](const WindowOptions& chosen, SettingsFile* remembered) {
        return std::make_unique<SdlWindow>(chosen, remembered);
    };
    sdl.hear = [](const SoundOptions& sound) { return std::make_unique<SdlAudio>(sound); };
    return runWindowGameIn(options, sdl);
}
