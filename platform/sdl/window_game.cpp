// A whole run in the window: from the keyboard (and the pad), perhaps going
// on from a recorded flight, kept and perhaps recorded; or from a script;
// and the state at its end, when asked for.
#include <SDL.h>

#include <cstdio>
#include <ctime>
#include <fstream>
#include <memory>
#include <optional>
#include <sstream>
#include <vector>

#include "core/main_loop.h"
#include "platform/headless/continuing_host.h"
#include "platform/headless/headless_game.h"
#include "platform/headless/recording_host.h"
#include "platform/headless/state_fields.h"
#include "platform/kept_flights.h"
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

// One stream written into several: the recording asked for and the kept flight.
class TeeBuffer : public std::streambuf {
public:
    void add(std::ostream& out) { outs.push_back(&out); }
    bool empty() const { return outs.empty(); }

protected:
    int overflow(int c) override {
        if (c == traits_type::eof()) return traits_type::not_eof(c);
        for (std::ostream* out : outs) out->put(static_cast<char>(c));
        return c;
    }
    std::streamsize xsputn(const char* text, std::streamsize n) override {
        for (std::ostream* out : outs) out->write(text, n);
        return n;
    }
    int sync() override {
        for (std::ostream* out : outs) out->flush();
        return 0;
    }

private:
    std::vector<std::ostream*> outs;
};

// A recorded flight to go on from: its text and its script.
struct Continued {
    std::string path, text;
    Script script;
};

// What the run in the window is played from and written to.
struct Run {
    const WindowOptions& options;
    SettingsFile& settings;
    std::optional<Script> script;
    std::optional<Continued> continued;
    std::ostream* recording = nullptr;  // nullptr when the run is not recorded
    bool windowOpened = false;
};

int finishWatched(RecordingHost& watched, int status, const WindowOptions& options) {
    watched.finish();
    if (!options.stateOnExitPath.empty() && !writeStateOnExit(options.stateOnExitPath) && status == 0) status = 1;
    return status;
}

// Plays `host`, watched by a recording host when the run is recorded or its
// state wanted at the end.
int playWatched(Host& host, const Run& run) {
    if (!run.recording && run.options.stateOnExitPath.empty()) return runGameWith(host);
    std::optional<ScriptRecorder> recorder;
    if (run.recording) recorder.emplace(*run.recording, localSecondsSinceMidnight(), realSeconds());
    RecordingHost watched(host, recorder ? &*recorder : nullptr, realSeconds);
    return finishWatched(watched, runGameWith(watched), run.options);
}

// The recorded flight replayed as fast as it goes, then the keyboard from
// where it ended; the recording holds the flight's lines and then the new ones.
int playContinued(WindowHost& player, Run& run) {
    Continued& continued = *run.continued;
    if (run.recording) {
        *run.recording << continued.text;
        if (!continued.text.empty() && continued.text.back() != '\n') *run.recording << '\n';
    }
    std::optional<ScriptRecorder> recorder;
    RecordingHost* watching = nullptr;
    ContinuingHost host(std::move(continued.script), continued.path, 43200, player,
                        [&](const ContinuingHost::HandOver& handOver) {
                            if (!run.recording) return;
                            recorder.emplace(*run.recording,
                                             ScriptRecorder::Continuation{handOver.atFrameStart, handOver.shiftByte},
                                             localSecondsSinceMidnight(), realSeconds());
                            watching->recordFromHere(&*recorder, handOver.pendingKeys);
                        });
    RecordingHost watched(host, nullptr, realSeconds);
    watching = &watched;
    return finishWatched(watched, runGameWith(watched), run.options);
}

int playInWindow(GameWindow& window, Run& run) {
    if (run.script) {
        ScriptWindowHost host(std::move(*run.script), run.options.scriptPath, run.options.clockStart, window,
                              run.options.fast);
        return playWatched(host, run);
    }
    WindowHost host(window, run.settings.settings().pad);
    if (run.continued) return playContinued(host, run);
    return playWatched(host, run);
}

// The window and the run in it, with the script or recordings already open.
int runInWindow(Run& run) {
    try {
        SdlVideo video;
        GameWindow window(run.options, &run.settings);
        run.windowOpened = true;
        return playInWindow(window, run);
    } catch (const WindowError& error) {
        std::fprintf(stderr, "kestraval: cannot open a window: %s; use --headless to run without a display\n",
                     error.what());
        return 1;
    }
}

std::optional<std::string> readWhole(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::stringstream text;
    text << in.rdbuf();
    if (in.bad()) return std::nullopt;
    return text.str();
}

// The flight to go on from, or the exit status when there is none.
std::optional<int> loadContinued(const WindowOptions& options, Run& run) {
    std::string path = options.continuePath;
    if (path.empty()) {
        recoverFlights(flightsFolder());  // a run that went down is the latest to go on from
        const auto latest = latestFlight(flightsFolder());
        if (!latest) {
            std::fprintf(stderr, "kestraval: no kept flight to continue in %s\n", flightsFolder().c_str());
            return 1;
        }
        path = *latest;
    }
    auto script = loadScript(path);
    const auto text = script ? readWhole(path) : std::nullopt;
    if (!text) return 2;
    run.continued = Continued{path, *text, std::move(*script)};
    return std::nullopt;
}

void reportUnwritable(const std::string& path) {
    std::fprintf(stderr, "kestraval: cannot write the recording %s\n", path.c_str());
}

}  // namespace

int runWindowGame(const WindowOptions& options) {
    SettingsFile settings(settingsPath());
    Run run{options, settings, std::nullopt, std::nullopt, nullptr};
    if (!options.scriptPath.empty()) {
        run.script = loadScript(options.scriptPath);
        if (!run.script) return 2;
    }
    if (options.continueFlight)
        if (const auto status = loadContinued(options, run)) return *status;

    TeeBuffer tee;
    std::ofstream recordFile;
    if (!options.recordPath.empty()) {
        recordFile.open(options.recordPath, std::ios::binary);
        if (!recordFile) {
            reportUnwritable(options.recordPath);
            return 1;
        }
        tee.add(recordFile);
    }
    std::optional<KeptFlight> kept;
    if (!run.script && settings.settings().keepFlights) {
        kept.emplace(flightsFolder(), std::time(nullptr));
        if (kept->open())
            tee.add(kept->stream());
        else
            std::fprintf(stderr, "kestraval: the flight is not kept: %s\n", kept->problem().c_str());
    }
    std::ostream recording(&tee);
    if (!tee.empty()) run.recording = &recording;

    int status = runInWindow(run);
    if (kept && !run.windowOpened) kept->discard();
    if (kept && kept->open() && kept->finish().empty())
        std::fprintf(stderr, "kestraval: %s\n", kept->problem().c_str());
    if (!options.recordPath.empty()) {
        recordFile.close();
        if (!recordFile) {
            reportUnwritable(options.recordPath);
            if (status == 0) status = 1;
        }
    }
    return status;
}
