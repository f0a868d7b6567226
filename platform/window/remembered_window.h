// The window as the player left it: its size and full screen chosen from the
// command line and the remembered settings, and remembered again when the
// player changes them. Shared by the window systems.
#pragma once

#include <optional>

#include "platform/settings.h"
#include "platform/window/window_options.h"

struct WindowSize {
    int width = 0, height = 0;
};

// The scale asked for, else the remembered scale, else the remembered size
// if it still fits the desktop (when the desktop's usable size is known),
// else the largest scale that fits. A scale larger than the desktop is
// reduced to the largest that fits, with a note on standard error.
WindowSize chosenWindowSize(const WindowOptions& options, const Settings* remembered,
                            std::optional<WindowSize> desktop);
bool chosenFullscreen(const WindowOptions& options, const Settings* remembered);

// Full screen turned on or off by the player.
void rememberFullscreen(SettingsFile* remembered, bool fullscreen);
// The window resized by the player (or the window manager). Only a
// window's own size is remembered, not the desktop's in full screen.
void rememberWindowSize(SettingsFile* remembered, bool fullscreen, int width, int height);
