// The program's entry: the command line chooses the host that runs the game.
#include <cstdio>
#include <string>

#include "platform/command_line.h"
#include "platform/headless/headless_game.h"
#include "platform/host.h"
#include "platform/safe_file.h"
#include "sound/sound_options.h"
#ifdef KESTRAVAL_WINDOW
#include "platform/window/window_options.h"
#endif
#ifdef _WIN32
#include "platform/win32/console.h"
#endif

namespace {

// The files the run will write can be written, before anything is played.
FileProblem unwritableOutput(const CommandLine& line) {
    if (line.help || line.version) return std::nullopt;
    // The first path with a problem ends the check, so one complaint is reported even if several
    // paths are bad.
    for (const auto* path : {&line.record, &line.stateOnExit, &line.soundOut})
        if (*path)
            if (FileProblem problem = whyCannotWrite(**path)) return problem;
    return std::nullopt;
}

int runWindow(const CommandLine& line) {
#ifdef KESTRAVAL_WINDOW
    WindowOptions options;
    options.scale = line.scale.value_or(0);
    // A scale of 0 stands for none asked for; the separate flag tells the window host whether the
    // command line gave one.
    options.scaleGiven = line.scale.has_value();
    options.fullscreen = line.fullscreen;
    // The option can only turn full screen on, so being given and being true are the same thing
    // here.
    options.fullscreenGiven = line.fullscreen;
    options.scriptPath = line.script.value_or("");
    options.clockStart = line.clock.value_or(43200);
    options.fast = line.fast;
    options.recordPath = line.record.value_or("");
    options.stateOnExitPath = line.stateOnExit.value_or("");
    options.sound.on = !line.mute;
    options.continueFlight = line.continueFlight;
    options.continuePath = line.continuePath.value_or("");
    return runWindowGame(options);
#else
    (void)line;
    std::fputs("kestraval: built without the window; use --headless --script FILE\n", stderr);
    return 1;
#endif
}

// The help or the version on standard output, which must take it.
int print(const std::string& text) {
    // Failing to write the text makes the exit status 1, so a caller does not take missing output
    // for success.
    const FileProblem problem = writeStandardOutput(text);
    if (problem) std::fprintf(stderr, "kestraval: %s\n", problem->c_str());
    return problem ? 1 : 0;
}

// The order sets the precedence: help wins over version, and both win over playing. Without
// --headless the window host gets the run.
int run(const CommandLine& line) {
    if (line.help) return print(usage);
    if (line.version) return print(std::string("kestraval ") + KESTRAVAL_VERSION + "\n");
    if (line.headless) {
        HeadlessOptions options;
        // A headless run must have its script by now, because the optional is dereferenced without
        // a test.
        options.scriptPath = *line.script;
        options.clockStart = line.clock.value_or(43200);
        options.soundOutPath = line.soundOut.value_or("");
        options.sound.sampleRate = line.soundRate.value_or(highestSampleRate);
        options.soundBits = line.soundBits.value_or(16);
        return runHeadlessGame(options);
    }
    return runWindow(line);
}

}  // namespace

int main(int argc, char** argv) {
    // The streams are set up before the parsing, since a complaint about the command line may be
    // the first thing printed.
    guardStandardStreams();
#ifdef _WIN32
    useBinaryStandardStreams();
#endif
    const ParsedCommandLine parsed = parseCommandLine(argc, argv);
    if (parsed.complaint) {
        std::fprintf(stderr, "kestraval: %s\n", parsed.complaint->c_str());
        std::fputs(usage, stderr);
        // Status 2 marks a command line that was not understood; an output that cannot be written
        // gives 1.
        return 2;
    }
    if (const FileProblem problem = unwritableOutput(parsed.line)) {
        std::fprintf(stderr, "kestraval: %s\n", problem->c_str());
        return 1;
    }
    try {
        return run(parsed.line);
    } catch (const RunEnded& ended) {
        // A run can end from deep inside by throwing RunEnded. Catching it here unwinds the stack,
        // so destructors run before the program leaves with the status it carries.
        return ended.status;
    }
}
