// The game in an SDL2 window: the host a player uses.
#pragma once

struct WindowOptions {
    int scale = 0;  // 1..8; 0 picks the largest that fits the desktop
    bool fullscreen = false;
};

// Opens the window, installs the window host, runs the game, and returns the
// exit status (1 when no display can be opened).
int runWindowGame(const WindowOptions& options);
