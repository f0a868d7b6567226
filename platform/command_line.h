// The command line of the desktop game: its options, read and checked.
//
// The game itself takes no settings; these options only choose and drive
// the host: a window (the default), or a headless run played from a script.
#pragma once

#include <optional>
#include <string>

extern const char* const usage;

struct CommandLine {
    bool help = false, version = false;
    bool headless = false, fullscreen = false, fast = false, mute = false, continueFlight = false;
    std::optional<int> scale, soundRate, soundBits;
    std::optional<std::string> script, record, stateOnExit, soundOut, continuePath;
    std::optional<double> clock;
};

// What is wrong with the command line, or nothing.
using Complaint = std::optional<std::string>;

struct ParsedCommandLine {
    CommandLine line;
    Complaint complaint;
};

ParsedCommandLine parseCommandLine(int argc, char** argv);
