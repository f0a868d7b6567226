// The program's entry: the command line chooses the host that runs the game.
//
// The game itself takes no settings; these options only choose and drive
// the host: a window (the default), or a headless run played from a script.
#include <charconv>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/headless/headless_game.h"
#include "platform/host.h"
#ifdef KESTRAVAL_WINDOW
#include "platform/sdl/window_host.h"
#endif

namespace {

constexpr const char* usage =
    "usage: kestraval [--scale N] [--fullscreen] [--record FILE] [--state-on-exit FILE]\n"
    "       kestraval --script FILE [--clock SECONDS] [--fast] [--scale N] [--fullscreen]\n"
    "                 [--state-on-exit FILE]\n"
    "       kestraval --headless --script FILE [--clock SECONDS]\n"
    "       kestraval --help | --version\n"
    "Fly a command module with its lander from Earth to the Moon and back.\n"
    "\n"
    "In a window (the default):\n"
    "  --scale N          window pixels per screen pixel, 1 to 8\n"
    "                     (default: the largest that fits)\n"
    "  --fullscreen       fill the desktop\n"
    "  --record FILE      write the run down as a script while it is played\n"
    "  --state-on-exit FILE\n"
    "                     write the game state at the end of the run\n"
    "\n"
    "Played from a script on a virtual clock, in the window or headless:\n"
    "  --headless         no window: play the game from a script\n"
    "  --script FILE      the script of the run (- for standard input)\n"
    "  --clock SECONDS    seconds after midnight at the start of the run,\n"
    "                     0 to below 86400 (default 43200)\n"
    "  --fast             in the window, as fast as it can show the run\n"
    "                     (default: each clock tick lasts as long as a real one)\n"
    "\n"
    "  --help             print this help and exit\n"
    "  --version          print the version and exit\n";

struct CommandLine {
    bool help = false, version = false;
    bool headless = false, fullscreen = false, fast = false;
    std::optional<int> scale;
    std::optional<std::string> script, record, stateOnExit;
    std::optional<double> clock;
};

template <typename Number>
std::optional<Number> numberOf(std::string_view text) {
    Number value{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc{} || end != text.data() + text.size()) return std::nullopt;
    return value;
}

bool setOnce(bool& flag) {
    if (flag) return false;
    flag = true;
    return true;
}

// Reads one option and, for options that take one, its value; false when the
// option is unknown, its value missing or out of range, or given twice.
bool readOption(const std::vector<std::string_view>& args, std::size_t& i, CommandLine& line) {
    const std::string_view option = args[i];
    const bool hasValue = i + 1 < args.size();
    if (option == "--help") return setOnce(line.help);
    if (option == "--version") return setOnce(line.version);
    if (option == "--headless") return setOnce(line.headless);
    if (option == "--fullscreen") return setOnce(line.fullscreen);
    if (option == "--fast") return setOnce(line.fast);
    if (!hasValue) return false;
    const std::string_view value = args[++i];
    for (auto [name, path] : {std::pair{"--script", &line.script}, std::pair{"--record", &line.record},
                              std::pair{"--state-on-exit", &line.stateOnExit}}) {
        if (option != name) continue;
        if (*path) return false;
        *path = std::string(value);
        return true;
    }
    if (option == "--scale" && !line.scale) {
        line.scale = numberOf<int>(value);
        return line.scale && *line.scale >= 1 && *line.scale <= 8;
    }
    if (option == "--clock" && !line.clock) {
        line.clock = numberOf<double>(value);
        return line.clock && *line.clock >= 0 && *line.clock < 86400;
    }
    return false;
}

// The options fit together: a headless run has a script and no window
// options; a script in the window is not recorded; the clock and --fast
// drive a script.
bool consistent(const CommandLine& line) {
    if (line.help || line.version) return true;
    if (line.headless)
        return line.script && !line.scale && !line.fullscreen && !line.fast && !line.record && !line.stateOnExit;
    if (line.script) return !line.record;
    return !line.clock && !line.fast;
}

std::optional<CommandLine> parseCommandLine(int argc, char** argv) {
    const std::vector<std::string_view> args(argv + 1, argv + argc);
    CommandLine line;
    for (std::size_t i = 0; i < args.size(); ++i)
        if (!readOption(args, i, line)) return std::nullopt;
    if (!consistent(line)) return std::nullopt;
    return line;
}

int runWindow(const CommandLine& line) {
#ifdef KESTRAVAL_WINDOW
    WindowOptions options;
    options.scale = line.scale.value_or(0);
    options.fullscreen = line.fullscreen;
    options.scriptPath = line.script.value_or("");
    options.clockStart = line.clock.value_or(43200);
    options.fast = line.fast;
    options.recordPath = line.record.value_or("");
    options.stateOnExitPath = line.stateOnExit.value_or("");
    return runWindowGame(options);
#else
    (void)line;
    std::fputs("kestraval: built without the window; use --headless --script FILE\n", stderr);
    return 1;
#endif
}

int run(const CommandLine& line) {
    if (line.help) {
        std::fputs(usage, stdout);
        return 0;
    }
    if (line.version) {
        std::printf("kestraval %s\n", KESTRAVAL_VERSION);
        return 0;
    }
    if (line.headless) return runHeadlessGame({*line.script, line.clock.value_or(43200)});
    return runWindow(line);
}

}  // namespace

int main(int argc, char** argv) {
    const auto line = parseCommandLine(argc, argv);
    if (!line) {
        std::fputs(usage, stderr);
        return 2;
    }
    try {
        return run(*line);
    } catch (const RunEnded& ended) {
        return ended.status;
    }
}
