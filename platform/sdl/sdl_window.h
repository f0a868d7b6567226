// The game's window drawn with SDL2, in a 4:3 area of the window: at a
// whole-number scale with black borders, or sharply scaled to fill the area.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <optional>

#include "platform/presentation_geometry.h"
#include "platform/sdl/sdl_gamepad.h"
#include "platform/sdl/window_surface.h"
#include "platform/type_ahead_queue.h"
#include "platform/window/game_window.h"
#include "platform/window/picture_scaling.h"

// SDL's video subsystem for as long as it lives.
class SdlVideo {
public:
    SdlVideo();  // throws WindowError
    ~SdlVideo();
    SdlVideo(const SdlVideo&) = delete;
    SdlVideo& operator=(const SdlVideo&) = delete;
};

class SdlWindow : public GameWindow {
public:
    // The settings file, when given, opens the window as it was left (where
    // the command line is silent) and remembers full screen and the size.
    SdlWindow(const WindowOptions& options, SettingsFile* remembered);  // throws WindowError
    ~SdlWindow() override;
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    void present(const Framebuffer& screen) override;
    int refreshMilliseconds() const override;
    void setTitle(const std::string& title) override;
    void takeEvents(WindowEvents& to) override;
    void waitForEvents(int milliseconds, WindowEvents& to) override;
    ModifierKeys modifierKeys() const override;
    bool hasFocus() const override { return focused; }

    void usePad(const PadMap& map) override;
    std::uint8_t padShiftBits() const override { return pad ? pad->heldShiftBits() : 0; }
    void flightFrameBegins() override {
        if (pad) pad->flightFrameBegins();
    }
    void keyboardPolled() override {
        if (pad) pad->keyboardPolled();
    }
    void keyAwaited() override {
        if (pad) pad->keyAwaited();
    }

private:
    void chooseDrawing();
    void leaveSurface();
    void presentWithRenderer(const Framebuffer& screen);
    void fitTexture(int width, int height);
    bool isFullscreen() const;
    void toggleFullscreen();
    // True when the window is full screen as asked.
    bool setFullscreen(bool full);
    // Full screen by hand where no window manager would grant it: the
    // window moved and sized to cover its display, and back.
    bool coverDisplay(bool cover);
    // The window must be drawn whole again.
    void pictureLost(WindowEvents& to);
    void windowEvent(const SDL_WindowEvent& event, WindowEvents& to);
    void padEvent(const SDL_Event& event, WindowEvents& to);
    void handle(const SDL_Event& event, WindowEvents& to);
    void keyDown(const SDL_KeyboardEvent& key, WindowEvents& to);

    SdlVideo video;
    SettingsFile* remembered;
    std::optional<SdlGamepad> pad;
    TypeAheadQueue padKeys;  // what the pad typed, on its way to the game
    SDL_Window* window = nullptr;
    // The picture goes into the window's surface, or through a renderer.
    std::optional<WindowSurface> surface;
    SDL_Renderer* renderer = nullptr;
    SDL_Texture* texture = nullptr;
    int textureWidth = 0, textureHeight = 0;
    bool scaleOnCpu = false;
    std::optional<PictureScaler> scaler;
    const PresentationMode presentation;
    bool coversDisplay = false;
    SDL_Rect windowed{};  // where the window was before it covered the display
    bool focused = true;
    bool insertOn = false;  // SDL does not keep Insert's toggle
};
