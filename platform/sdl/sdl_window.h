// The game's window: shows the framebuffer as a VGA monitor would, in a 4:3
// area of the window, with nearest-neighbour scaling.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <stdexcept>
#include <string>

#include "display/framebuffer.h"
#include "platform/settings.h"
#include "platform/sdl/window_host.h"

// A window that could not be opened (no display, no renderer, ...).
struct WindowError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// SDL's video subsystem for as long as it lives.
class SdlVideo {
public:
    SdlVideo();  // throws WindowError
    ~SdlVideo();
    SdlVideo(const SdlVideo&) = delete;
    SdlVideo& operator=(const SdlVideo&) = delete;
};

class GameWindow {
public:
    // The settings file, when given, opens the window as it was left (where
    // the command line is silent) and remembers full screen and the size.
    GameWindow(const WindowOptions& options, SettingsFile* remembered);  // throws WindowError
    ~GameWindow();
    GameWindow(const GameWindow&) = delete;
    GameWindow& operator=(const GameWindow&) = delete;

    // Draws the picture into the window and shows it.
    void present(const Framebuffer& screen);
    void toggleFullscreen();
    // The window was resized by the player (or the window manager).
    void resized(int width, int height);
    void setTitle(const std::string& title);
    // Milliseconds between two refreshes of the display the window is on.
    Uint32 refreshMilliseconds() const;

private:
    void fitTexture(int width, int height);

    bool isFullscreen() const;

    SettingsFile* remembered;
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    SDL_Texture* texture = nullptr;
    int textureWidth = 0, textureHeight = 0;
    bool scaleOnCpu = false;
};
