// The script of a headless run: what to type, what to hold, how long to let
// the game run, and what to record. Checked as a whole before the game starts.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/headless/state_check.h"
#include "platform/headless/state_fields.h"

enum class CommandKind {
    Key,      // keys into the type-ahead queue
    Hold,     // shift-state bits set
    Release,  // shift-state bits cleared
    Frames,   // run until a number of flight frames have run
    Wait,     // run for an amount of virtual time
    Png,      // the screen into a PNG file
    State,    // the game state as text, into a file or standard output
    Set,      // one field of the game state
    Clock,    // the virtual clock set to a time of day
    Quit,     // end of the run
    Expect,   // the game state compared with the one a recording ended in
};

struct ScriptCommand {
    CommandKind kind = CommandKind::Quit;
    int line = 0;
    std::vector<std::string> keys;   // Key: key values, in order
    std::uint8_t shiftBits = 0;      // Hold, Release
    long long frames = 0;            // Frames
    long long milliseconds = 0;      // Wait
    double seconds = 0;              // Clock: seconds after midnight
    bool clockStands = false;        // Clock: stays at that time
    std::string path;                // Png, State ("-" for standard output)
    const StateField* field = nullptr;  // Set
    FieldValue value;                   // Set
    StateExpectation expected;          // Expect
};

struct Script {
    std::vector<ScriptCommand> commands;
};

struct ScriptError {
    int line = 0;
    std::string message;
};

// The script in `text`, or the first line that is wrong and why.
std::variant<Script, ScriptError> parseScript(std::string_view text);

// `text` fit to show on a terminal: bytes that are not printable ASCII as
// \xNN, and at most `most` bytes of it shown, the cut marked with "...".
// Text shown so once is shown the same again.
std::string printable(std::string_view text, std::size_t most = 64);

// The key value of a key name of the script ("F2", "Esc", "s"), or empty.
std::string keyValueOfName(std::string_view name);
// The script's name of a key value, or empty for a value no key gives.
std::string keyNameOfValue(std::string_view value);
// The script's name of each bit of the shift-state byte, bit 0 first.
extern const std::string_view shiftBitNames[8];
