// The program's entry: the command line chooses the host that runs the game.
#include <cstdio>

#include "platform/command_line.h"
#include "platform/headless/headless_game.h"
#include "platform/host.h"
#ifdef KESTRAVAL_WINDOW
#include "platform/window/window_options.h"
#endif
#ifdef _WIN32
#include "platform/win32/console.h"
#endif

namespace {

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
#ifdef _WIN32
    useBinaryStandardStreams();
#endif
    const ParsedCommandLine parsed = parseCommandLine(argc, argv);
    if (parsed.complaint) {
        std::fprintf(stderr, "kestraval: %s\n", parsed.complaint->c_str());
        std::fputs(usage, stderr);
        return 2;
    }
    try {
        return run(parsed.line);
    } catch (const RunEnded& ended) {
        return ended.status;
    }
}
