// A whole headless run: read and check the script, then play the game with it.
#pragma once

#include <optional>
#include <string>

#include "platform/headless/script.h"
#include "sound/sound_options.h"

struct HeadlessOptions {
    std::string scriptPath;  // "-" for standard input
    double clockStart = 43200;
    // The sound of the run is written here as a WAV file (none when empty).
    std::string soundOutPath;
    SoundOptions sound;
};

// The script at `path` ("-" for standard input), read and checked; when it
// cannot be read or is wrong, says why on standard error (exit status 2).
std::optional<Script> loadScript(const std::string& path);

// The exit status: 0 at the end of the script or of the game, 2 for a script
// that cannot be read or is wrong, 3 when the game stalls waiting for a key,
// 1 when a file (a picture, a state, the sound) cannot be written.
int runHeadlessGame(const HeadlessOptions& options);
