// The game in an SDL2 window: the host a player uses.
#pragma once

#include <string>

struct WindowOptions {
    int scale = 0;  // 1..8; 0 picks the largest that fits the desktop
    bool fullscreen = false;
};

// Opens the window, installs the window host, runs the game, and returns the
// exit status (1 when no display can be opened).
int runWindowGame(const WindowOptions& options);

// Plays a headless script (platform/headless) in the window, on the headless
// host's virtual clock starting at `clockStart`, each tick of it held for a
// real one; the exit status as a headless run gives it (2 for a wrong script).
int runScriptedWindowGame(const WindowOptions& options, const std::string& scriptPath, double clockStart);
