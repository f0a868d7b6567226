// The game in an SDL2 window: the host a player uses, or a script played
// where a person can watch it.
#pragma once

#include <string>

#include "sound/sound_options.h"

struct WindowOptions {
    int scale = 0;  // 1..8; 0 picks the largest that fits the desktop
    bool fullscreen = false;
    // The remembered settings apply where the command line is silent.
    bool scaleGiven = false, fullscreenGiven = false;
    // Played from this script on the virtual clock instead of the keyboard.
    std::string scriptPath;
    double clockStart = 43200;
    bool fast = false;  // the script as fast as the window shows it, not in real time
    // The run written down as a script as it goes (played from the keyboard).
    std::string recordPath;
    // The run goes on from a recorded flight, replayed first as fast as it
    // goes: this file, or the latest kept flight when it is empty.
    bool continueFlight = false;
    std::string continuePath;
    // The game state written here at the end of the run: as it stood at the
    // start of the last flight frame, or at the last key a page took.
    std::string stateOnExitPath;
    // The sound; off, no audio device is opened.
    SoundOptions sound;
};

// Opens the window, installs the window host, runs the game, and returns the
// exit status (1 when no display can be opened or a file cannot be written,
// 2 for a script that cannot be read or is wrong, 4 when a recording's
// replay ends in another state than the recorded run).
int runWindowGame(const WindowOptions& options);
