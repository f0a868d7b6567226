// A whole run in the window: from the keyboard, perhaps recorded, or from a
// script; and the state at its end, when asked for.
#include <SDL.h>

#include <cstdio>
#include <optional>

#include "core/main_loop.h"
#include "platform/headless/headless_game.h"
#include "platform/headless/recording_file.h"
#include "platform/headless/recording_host.h"
#include "platform/headless/state_fields.h"
#include "platform/safe_file.h"
#include "platform/sdl/local_time.h"
#include "platform/sdl/script_window_host.h"
#include "platform/sdl/sdl_host.h"
#include "platform/sdl/window_host.h"

namespace {

double realSeconds() { return static_cast<double>(SDL_GetTicks64()) / 1000.0; }

bool writeStateOnExit(const std::string& path) {
    const FileProblem failed = writeWholeFile(path, stateDumpText());
    if (failed) std::fprintf(stderr, "kestraval: %s\n", failed->c_str());
    return !failed;
}

// Plays `host`, watched by a recording host when the run is recorded or its
// state wanted at the end.
int playWatched(Host& host, const WindowOptions& options, RecordingSink* recording) {
    if (!recording && options.stateOnExitPath.empty()) return runGameWith(host);
    std::optional<ScriptRecorder> recorder;
    if (recording) recorder.emplace(*recording, localSecondsSinceMidnight(), realSeconds());
    RecordingHost watched(host, recorder ? &*recorder : nullptr, realSeconds);
    int status = runGameWith(watched);
    watched.finish();
    if (!options.stateOnExitPath.empty() && !writeStateOnExit(options.stateOnExitPath) && status == 0) status = 1;
    return status;
}

// The player hears at once of a recording that cannot be written, on
// standard error and in the window's title; the game goes on.
int playRecorded(GameWindow& window, Host& host, const WindowOptions& options) {
    RecordingFile recording(options.recordPath, [&window](const std::string& problem) {
        std::fprintf(stderr, "kestraval: %s\n", problem.c_str());
        window.setTitle("Kestraval: " + problem);
    });
    int status = playWatched(host, options, &recording);
    if (!recording.finish() && status == 0) status = 1;
    if (!recording.started())
        std::fprintf(stderr, "kestraval: no key was played; %s is left as it was\n", options.recordPath.c_str());
    return status;
}

int playFromKeyboard(GameWindow& window, const WindowOptions& options) {
    WindowHost host(window);
    if (options.recordPath.empty()) return playWatched(host, options, nullptr);
    return playRecorded(window, host, options);
}

int playScript(GameWindow& window, Script script, const WindowOptions& options) {
    ScriptWindowHost host(std::move(script), options.scriptPath, options.clockStart, window, options.fast);
    return playWatched(host, options, nullptr);
}

}  // namespace

int runWindowGame(const WindowOptions& options) {
    std::optional<Script> script;
    if (!options.scriptPath.empty()) {
        script = loadScript(options.scriptPath);
        if (!script) return 2;
    }
    try {
        SdlVideo video;
        GameWindow window(options);
        if (script) return playScript(window, std::move(*script), options);
        return playFromKeyboard(window, options);
    } catch (const WindowError& error) {
        std::fprintf(stderr, "kestraval: cannot open a window: %s; use --headless to run without a display\n",
                     error.what());
        return 1;
    }
}
