// A whole run in the window: from the keyboard (and the pad), perhaps going
// on from a recorded flight, kept and perhaps recorded; or from a script;
// and the state at its end, when asked for.
#include <SDL.h>

#include <cstdio>
#include <ctime>
#include <fstream>
#include <optional>
#include <sstream>
#include <vector>

#include "core/main_loop.h"
#include "platform/headless/continuing_host.h"
#include "platform/headless/headless_game.h"
#include "platform/headless/listened_host.h"
#include "platform/headless/recording_file.h"
#include "platform/headless/recording_host.h"
#include "platform/headless/state_fields.h"
#include "platform/kept_flights.h"
#include "platform/safe_file.h"
#include "platform/sdl/local_time.h"
#include "platform/sdl/sdl_audio.h"
#include "platform/sdl/script_window_host.h"
#include "platform/sdl/sdl_host.h"
#include "platform/sdl/window_host.h"
#include "platform/settings.h"

namespace {

double realSeconds() { return static_cast<double>(SDL_GetTicks64()) / 1000.0; }

bool writeStateOnExit(const std::string& path) {
    const FileProblem failed = writeWholeFile(path, stateDumpText());
    if (failed) std::fprintf(stderr, "kestraval: %s\n", failed->c_str());
    return !failed;
}

// One recording written into several: the one asked for and the kept flight.
class BothRecordings : public RecordingSink {
public:
    void add(RecordingSink& sink) { sinks.push_back(&sink); }
    bool empty() const { return sinks.empty(); }
    void writeLine(const std::string& line) override {
        for (RecordingSink* sink : sinks) sink->writeLine(line);
    }
    void keyTaken() override {
        for (RecordingSink* sink : sinks) sink->keyTaken();
    }

private:
    std::vector<RecordingSink*> sinks;
};

// The kept flight's file, written as the recording goes.
class KeptFlightRecording : public RecordingSink {
public:
    explicit KeptFlightRecording(KeptFlight& kept) : kept(kept) {}
    void writeLine(const std::string& line) override { kept.stream() << line << std::flush; }

private:
    KeptFlight& kept;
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
    RecordingSink* recording = nullptr;  // nullptr when the run is not recorded
    GameWindow* window = nullptr;       // while it is open
    bool windowOpened = false;
};

// Plays `host`, heard by the sound unless it is off.
int playHeard(Host& host, const WindowOptions& options) {
    if (!options.sound.on) return runGameWith(host);
    SdlAudio audio(options.sound);
    ListenedHost heard(host, audio);
    return runGameWith(heard);
}

int finishWatched(RecordingHost& watched, int status, const WindowOptions& options) {
    watched.finish();
    if (!options.stateOnExitPath.empty() && !writeStateOnExit(options.stateOnExitPath) && status == 0) status = 1;
    return status;
}

// Plays `host`, watched by a recording host when the run is recorded or its
// state wanted at the end.
int playWatched(Host& host, const Run& run) {
    if (!run.recording && run.options.stateOnExitPath.empty()) return playHeard(host, run.options);
    std::optional<ScriptRecorder> recorder;
    if (run.recording) recorder.emplace(*run.recording, localSecondsSinceMidnight(), realSeconds());
    RecordingHost watched(host, recorder ? &*recorder : nullptr, realSeconds);
    return finishWatched(watched, playHeard(watched, run.options), run.options);
}

// The recorded flight replayed as fast as it goes, then the keyboard from
// where it ended; the recording holds the flight's lines and then the new ones.
int playContinued(WindowHost& player, Run& run) {
    Continued& continued = *run.continued;
    if (run.recording) {
        const bool whole = continued.text.empty() || continued.text.back() == '\n';
        run.recording->writeLine(whole ? continued.text : continued.text + "\n");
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
    return finishWatched(watched, playHeard(watched, run.options), run.options);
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
        run.window = &window;
        run.windowOpened = true;
        const int status = playInWindow(window, run);
        run.window = nullptr;
        return status;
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

// The sound as the command line and the settings have it.
SoundOptions soundOf(const WindowOptions& options, const Settings& settings) {
    SoundOptions sound = options.sound;
    sound.on = sound.on && settings.sound;
    sound.volumePercent = settings.volume;
    return sound;
}

}  // namespace

int runWindowGame(const WindowOptions& given) {
    SettingsFile settings(settingsPath());
    WindowOptions options = given;
    options.sound = soundOf(given, settings.settings());
    Run run{options, settings, std::nullopt, std::nullopt, nullptr, nullptr, false};
    if (!options.scriptPath.empty()) {
        run.script = loadScript(options.scriptPath);
        if (!run.script) return 2;
    }
    if (options.continueFlight)
        if (const auto status = loadContinued(options, run)) return *status;

    // The player hears at once of a recording that cannot be written, on
    // standard error and in the window's title; the game goes on.
    BothRecordings recordings;
    std::optional<RecordingFile> recordFile;
    if (!options.recordPath.empty()) {
        recordFile.emplace(options.recordPath, [&run](const std::string& problem) {
            std::fprintf(stderr, "kestraval: %s\n", problem.c_str());
            if (run.window) run.window->setTitle("Kestraval: " + problem);
        });
        recordings.add(*recordFile);
    }
    std::optional<KeptFlight> kept;
    std::optional<KeptFlightRecording> keptRecording;
    if (!run.script && settings.settings().keepFlights) {
        kept.emplace(flightsFolder(), std::time(nullptr));
        if (kept->open())
            recordings.add(keptRecording.emplace(*kept));
        else
            std::fprintf(stderr, "kestraval: the flight is not kept: %s\n", kept->problem().c_str());
    }
    if (!recordings.empty()) run.recording = &recordings;

    int status = runInWindow(run);
    if (keptRecording && !run.windowOpened)
        kept->discard();
    else if (keptRecording && kept->finish().empty())
        std::fprintf(stderr, "kestraval: %s\n", kept->problem().c_str());
    if (recordFile) {
        if (!recordFile->finish() && status == 0) status = 1;
        if (!recordFile->started())
            std::fprintf(stderr, "kestraval: no key was played; %s is left as it was\n", options.recordPath.c_str());
    }
    return status;
}
