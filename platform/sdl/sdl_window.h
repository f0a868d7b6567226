// The game's window drawn with SDL2, with nearest-neighbour scaling.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <optional>

#include "platform/sdl/sdl_gamepad.h"
#include "platform/type_ahead_queue.h"
#include "platform/window/game_window.h"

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
    void fitTexture(int width, int height);
    bool isFullscreen() const;
    void toggleFullscreen();
    void windowEvent(const SDL_WindowEvent& event, WindowEvents& to);
    void padEvent(const SDL_Event& event, WindowEvents& to);
    void handle(const SDL_Event& event, WindowEvents& to);
    void keyDown(const SDL_KeyboardEvent& key, WindowEvents& to);

    SdlVideo video;
    SettingsFile* remembered;
    std::optional<SdlGamepad> pad;
    TypeAheadQueue padKeys;  // what the pad typed, on its way to the game
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    SDL_Texture* texture = nullptr;
    int textureWidth = 0, textureHeight = 0;
    bool scaleOnCpu = false;
    bool focused = true;
    bool insertOn = false;  // SDL does not keep Insert's toggle
};
