// Runs the game binary in its headless scripted host, for end-to-end tests.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

struct HeadlessRun {
    int status = -1;
    std::string out;  // standard output
    std::string err;  // standard error
};

// Runs the game binary with `arguments` (shell words) and `input` on its
// standard input.
HeadlessRun runBinary(const std::string& arguments, const std::string& input = "");

// The same, with every file the game writes limited to `fileSizeLimit`
// bytes (a write past it fails; the signal it would raise is ignored).
HeadlessRun runBinaryWithFileLimit(const std::string& arguments, long long fileSizeLimit);

// Runs a shell command (the game's path is KESTRAVAL_BINARY) with the file-size
// limit (none for 0), and gives its exit status.
int runShell(const std::string& command, long long fileSizeLimit = 0);

// Runs `kestraval --headless --script FILE [--clock SECONDS]` with the script
// text written to a temporary file.
HeadlessRun runHeadless(const std::string& script, std::optional<double> clock = std::nullopt);

// The keys that lead from the start of the program into the first flight
// frame (tests/data/enter_flight.script): every flight test starts with it.
std::string enterFlight();

// A state dump ("name value" lines) as a map.
using StateDump = std::map<std::string, std::string>;
StateDump parseStateDump(const std::string& text);

// The dumps of a run that wrote several `state -`, in order.
std::vector<StateDump> parseStateDumps(const std::string& out);

// The whole content of a file (empty when it cannot be read).
std::string readTextFile(const std::string& path);

// The width of a PNG file, from its header (0 for no PNG).
int pngWidth(const std::string& path);

// A temporary directory of the test run, created on first use.
std::string testOutputDirectory();

// The path of a file in tests/data.
std::string testDataPath(const std::string& name);
