// A whole headless run: read and check the script, then play the game with it.
#pragma once

#include <cstddef>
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
    int soundBits = 16;  // each sample of the file, 16 or 8
};

// How much of a script is read at most: no script of keys comes near, and
// a device without end (or a file that is no script) stops here.
struct ScriptLimits {
    std::size_t mostBytes = std::size_t{256} << 20;
    std::size_t longestLine = std::size_t{64} << 10;
};

// The text of the script at `path` ("-" for standard input), or why it
// cannot be read: `problem` is then the whole message.
struct ScriptText {
    std::string text;
    std::string problem;
};
ScriptText readScriptText(const std::string& path, const ScriptLimits& limits = {});

// The script at `path` ("-" for standard input), read and checked; when it
// cannot be read or is wrong, says why on standard error (exit status 2).
// A last line without its end of line (a file cut short) is left out, with
// a warning.
std::optional<Script> loadScript(const std::string& path);

// The exit status: 0 at the end of the script or of the game, 2 for a script
// that cannot be read or is wrong, 3 when the game stalls waiting for a key,
// 1 when a file (a picture, a state, the sound) cannot be written, 4 when
// the state differs from the one a recording ended in.
int runHeadlessGame(const HeadlessOptions& options);
