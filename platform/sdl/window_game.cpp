// A whole run in the window: from the keyboard, perhaps recorded, or from a
// script; and the state at its end, when asked for.
#include <SDL.h>

#include <cstdio>
#include <fstream>
#include <memory>
#include <optional>

#include "core/main_loop.h"
#include "platform/headless/headless_game.h"
#include "platform/headless/recording_host.h"
#include "platform/headless/state_fields.h"
#include "platform/sdl/local_time.h"
#include "platform/sdl/script_window_host.h"
#include "platform/sdl/sdl_host.h"
#include "platform/sdl/window_host.h"
#include "platform/settings.h"

namespace {

double realSeconds() { return static_cast<double>(SDL_GetTicks64()) / 1000.0; }

bool writeStateOnExit(const std::string& path) {
    std::ofstream out(path, std::ios::binary);
    out << stateDumpText();
    out.close();
    if (out) return true;
    std::fprintf(stderr, "kestraval: cannot write the state to %s\n", path.c_str());
    return false;
}

// Plays `host`, watched by a recording host when the run is recorded or its
// state wanted at the end.
int playWatched(Host& host, const WindowOptions& options, std::ostream* recording) {
    if (!recording && options.stateOnExitPath.empty()) return runGameWith(host);
    std::optional<ScriptRecorder> recorder;
    if (recording) recorder.emplace(*recording, localSecondsSinceMidnight(), realSeconds());
    RecordingHost watched(host, recorder ? &*recorder : nullptr, realSeconds);
    int status = runGameWith(watched);
    watched.finish();
    if (!options.stateOnExitPath.empty() && !writeStateOnExit(options.stateOnExitPath) && status == 0) status = 1;
    return status;
}

int playFromKeyboard(GameWindow& window, const WindowOptions& options, std::ofstream* recording) {
    WindowHost host(window);
    return playWatched(host, options, recording);
}

int playScript(GameWindow& window, Script script, const WindowOptions& options) {
    ScriptWindowHost host(std::move(script), options.scriptPath, options.clockStart, window, options.fast);
    return playWatched(host, options, nullptr);
}

void reportUnwritable(const std::string& path) {
    std::fprintf(stderr, "kestraval: cannot write the recording %s\n", path.c_str());
}

// The window and the run in it, with the script or recording already open.
int runInWindow(const WindowOptions& options, std::optional<Script> script, std::ofstream* recording) {
    try {
        SdlVideo video;
        SettingsFile settings(settingsPath());
        GameWindow window(options, &settings);
        if (script) return playScript(window, std::move(*script), options);
        return playFromKeyboard(window, options, recording);
    } catch (const WindowError& error) {
        std::fprintf(stderr, "kestraval: cannot open a window: %s; use --headless to run without a display\n",
                     error.what());
        return 1;
    }
}

}  // namespace

int runWindowGame(const WindowOptions& options) {
    std::optional<Script> script;
    if (!options.scriptPath.empty()) {
        script = loadScript(options.scriptPath);
        if (!script) return 2;
    }
    if (options.recordPath.empty()) return runInWindow(options, std::move(script), nullptr);
    std::ofstream recording(options.recordPath, std::ios::binary);
    if (!recording) {
        reportUnwritable(options.recordPath);
        return 1;
    }
    int status = runInWindow(options, std::move(script), &recording);
    recording.close();
    if (!recording) {
        reportUnwritable(options.recordPath);
        if (status == 0) status = 1;
    }
    return status;
}
