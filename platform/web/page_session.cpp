#include "platform/web/page_session.h"

#include <emscripten.h>

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <utility>

#include "core/game_state.h"
#include "display/display_state.h"
#include "display/services.h"
#include "platform/headless/listened_host.h"
#include "platform/headless/recording_host.h"
#include "platform/headless/script_recorder.h"
#include "platform/headless/state_fields.h"
#include "platform/web/page_settings.h"
#include "platform/web/page_turns.h"
#include "platform/web/script_page_host.h"
#include "platform/web/web_host.h"
#include "platform/web/web_pad.h"
#include "platform/web/web_page.h"
#include "platform/web/web_sound.h"

namespace {

double realSeconds() { return emscripten_get_now() / 1000.0; }

// A saved flight: the script and the state its replay ends in.
struct SavedFlight {
    std::string script, state;
};

void handToPage(const SavedFlight& flight) { kestravalFlightSaved(flight.script.c_str(), flight.state.c_str()); }

// The lines of a recording, kept in memory.
class RecordedText final : public RecordingSink {
public:
    void writeLine(const std::string& line) override {
        text += line;
        text += '\n';
    }
    std::string text;
};

// One run of the game seen through the recorder.
class RecordedRun {
public:
    RecordedRun(Host& host, double clockStart, const std::function<double()>& playSeconds)
        : recorder(lines, clockStart, playSeconds()), watched(host, &recorder, playSeconds) {}

    Host& host() { return watched; }

    // The flight so far, ended where a replay of it ends, in the state kept
    // for that: the recorder's lines and those its end would add (the state
    // it ends in among them), which a copy of it writes and which are then
    // taken back, so that the recording goes on as before.
    SavedFlight soFar() {
        const std::size_t written = lines.text.size();
        const GameState now = game;
        game = watched.keptState();
        ScriptRecorder ending = recorder;
        ending.finish();
        SavedFlight flight{lines.text, stateDumpText()};
        game = now;
        lines.text.resize(written);
        return flight;
    }

private:
    RecordedText lines;
    ScriptRecorder recorder;
    RecordingHost watched;
};

// What saves the flight while it stands, however it is left.
class SaverSet {
public:
    explicit SaverSet(std::function<void()> save) { setFlightSaver(std::move(save)); }
    ~SaverSet() { setFlightSaver(nullptr); }
    SaverSet(const SaverSet&) = delete;
    SaverSet& operator=(const SaverSet&) = delete;
};

// The game and the display services as they are at the start of the
// program (the random generator, for one, starts from the same state).
void startAfresh() {
    resetAllVariables();
    resetDisplay();
    forgetPresentedPicture();
}

// The page's sound, which follows every run.
SoundListener& pageSound() {
    static WebSound sound{SoundOptions{}};
    return sound;
}

// A flight played fast is not heard: the sound would only cost it speed.
class QuietWhileFast final : public SoundListener {
public:
    QuietWhileFast(const ScriptPageHost& flight, SoundListener& sound) : flight(flight), sound(sound) {}
    void heard(HostCall call) override {
        if (!flight.playsFast()) sound.heard(call);
    }

private:
    const ScriptPageHost& flight;
    SoundListener& sound;
};

// Plays a whole run with `host` from a game as fresh as at the start of the
// program, heard by `sound` and saved whenever the player asks; its exit
// status goes to `status`. A flight opened meanwhile leaves it by FlightOpened.
SavedFlight playRecorded(Host& host, SoundListener& sound, double clockStart,
                         const std::function<double()>& playSeconds, int& status) {
    startAfresh();
    ListenedHost heard(host, sound);
    RecordedRun run(heard, clockStart, playSeconds);
    const SaverSet saver([&run] { handToPage(run.soFar()); });
    status = runGameWith(run.host());
    return run.soFar();
}

SavedFlight playFromKeyboard() {
    WebHost keyboard;
    kestravalShowRun(pageRunStates::keyboard, "");
    int status = 0;
    SavedFlight run = playRecorded(keyboard, pageSound(), kestravalSecondsSinceMidnight(), realSeconds, status);
    kestravalShowRun(pageRunStates::gameEnded, "");
    return run;
}

// A flight's own run leaves the game as the flight's end left it, for the
// page to read.
SavedFlight playFlight(FlightOpened flight) {
    ScriptPageHost script(std::move(flight.script));
    kestravalShowRun(pageRunStates::replaying, "");
    int status = 0;
    QuietWhileFast sound(script, pageSound());
    SavedFlight run = playRecorded(script, sound, ScriptPageHost::clockStart,
                                   [&script] { return script.playedSeconds(); }, status);
    kestravalShowRun(status == 0 ? pageRunStates::replayEnded : pageRunStates::replayFailed, "");
    return run;
}

bool keyTyped() {
    std::array<char, 32> code{};
    bool typed = false;
    while (kestravalNextKey(code.data(), static_cast<int>(code.size())) >= 0) typed = true;
    return typed;
}

// Whether the pad typed a key, as it would on a page of the game.
bool padTyped() {
    TypeAheadQueue typed;
    pagePad().poll(typed);
    return !typed.empty();
}

// After a run: the picture stays until a key is typed into it or the pad
// types one.
void waitForKeyOnPicture(const SavedFlight& lastRun) {
    const SaverSet saver([&lastRun] { handToPage(lastRun); });
    pagePad().keyAwaited();
    keyTyped();
    padTyped();
    while (!keyTyped() && !padTyped()) giveBrowserTurn(20);
}

}  // namespace

void runPageSession() {
    kestravalAttachPage(largestFlightBytes);
    pageSettings().begin();
    std::optional<FlightOpened> flight;
    for (;;) {
        try {
            SavedFlight lastRun;
            if (flight) {
                FlightOpened opened = std::move(*flight);
                flight.reset();
                lastRun = playFlight(std::move(opened));
            } else {
                lastRun = playFromKeyboard();
            }
            waitForKeyOnPicture(lastRun);
        } catch (FlightOpened& opened) {
            flight = std::move(opened);
        }
    }
}

const char* kestravalStateDump() {
    static std::string text;
    text = stateDumpText();
    return text.c_str();
}

const char* kestravalPhase() {
    static constexpr std::array<const char*, 7> names{"ReadyOnEarth", "ToMoon",        "LanderDescent", "LanderLanded",
                                                      "LanderAscent", "ReturnToEarth", "Accomplished"};
    const auto phase = static_cast<std::size_t>(game.flightPhase);
    return phase < names.size() ? names[phase] : "";
}
