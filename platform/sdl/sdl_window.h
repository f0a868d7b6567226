// The game's window drawn with SDL2, with nearest-neighbour scaling.
#pragma once

#include <SDL.h>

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
    explicit SdlWindow(const WindowOptions& options);  // throws WindowError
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

private:
    void fitTexture(int width, int height);
    void toggleFullscreen();
    void handle(const SDL_Event& event, WindowEvents& to);
    void keyDown(const SDL_KeyboardEvent& key, WindowEvents& to);

    SdlVideo video;
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    SDL_Texture* texture = nullptr;
    int textureWidth = 0, textureHeight = 0;
    bool scaleOnCpu = false;
    bool focused = true;
    bool insertOn = false;  // SDL does not keep Insert's toggle
};
