// A whole headless run: read and check the script, then play the game with it.
#pragma once

#include <string>

struct HeadlessOptions {
    std::string scriptPath;  // "-" for standard input
    double clockStart = 43200;
};

// The exit status: 0 at the end of the script or of the game, 2 for a script
// that cannot be read or is wrong, 3 when the game stalls waiting for a key,
// 1 when a file cannot be written.
int runHeadlessGame(const HeadlessOptions& options);
