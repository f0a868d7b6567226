// A recorded run continued: replayed as fast as it goes, handed over to
// another player where the recording ends, and recorded on after the old
// lines. The player here is a headless host, as in the recorder's tests;
// the state at the hand-over must be the one the first run was left in,
// and the whole new recording must replay to the state the second run left.
#include <gtest/gtest.h>

#include <optional>
#include <sstream>
#include <string>
#include <variant>

#include "core/main_loop.h"
#include "display/display_state.h"
#include "platform/headless/continuing_host.h"
#include "platform/headless/recording_host.h"
#include "platform/headless/script_recorder.h"
#include "platform/headless/state_fields.h"
#include "tests/headless_runner.h"

namespace {

class Player : public HeadlessHost {
public:
    using HeadlessHost::HeadlessHost;
    double seconds() const { return static_cast<double>(virtualMilliseconds()) / 1000.0; }
    double timeOfDay() const { return virtualSeconds(); }
};

Script scriptOf(const std::string& text) {
    auto parsed = parseScript(text);
    if (auto* error = std::get_if<ScriptError>(&parsed)) ADD_FAILURE() << error->line << ": " << error->message;
    return std::get<Script>(std::move(parsed));
}

struct PlayedRun {
    std::string recording;
    std::string state;
    std::string stateAtHandOver;  // continued runs
    ContinuingHost::HandOver handOver;
};

void freshGame() {
    display = DisplayState{};
    game = GameState{};
}

PlayedRun firstRun(const std::string& played, double clock) {
    freshGame();
    Player player(scriptOf(played), "first", clock);
    TextRecording out;
    ScriptRecorder recorder(out, clock, 0);
    RecordingHost watched(player, &recorder, [&player] { return player.seconds(); });
    runGameWith(watched);
    watched.finish();
    return {out.text, stateDumpText(), {}, {}};
}

// As the window does it: the old lines first, then the new recorder's.
PlayedRun continuedRun(const std::string& recording, const std::string& played, double clock) {
    freshGame();
    Player player(scriptOf(played), "second", clock);
    TextRecording out;
    out.text = recording;
    PlayedRun run;
    std::optional<ScriptRecorder> recorder;
    RecordingHost* watching = nullptr;
    ContinuingHost continuing(scriptOf(recording), "recording", 43200, player,
                              [&](const ContinuingHost::HandOver& handOver) {
                                  run.stateAtHandOver = stateDumpText();
                                  run.handOver = handOver;
                                  recorder.emplace(out, ScriptRecorder::Continuation{handOver.atFrameStart,
                                                                                     handOver.shiftByte},
                                                   player.timeOfDay(), player.seconds());
                                  watching->recordFromHere(&*recorder, handOver.pendingKeys);
                              });
    RecordingHost watched(continuing, nullptr, [&player] { return player.seconds(); });
    watching = &watched;
    runGameWith(watched);
    watched.finish();
    run.recording = out.text;
    run.state = stateDumpText();
    return run;
}

struct Continuation {
    const char* name;
    std::string first;   // played after entering the flight
    std::string second;  // played by the player it is handed to
    bool atFrameStart;
    std::size_t pendingKeys;
};
void PrintTo(const Continuation& c, std::ostream* out) { *out << c.name; }

const std::string launch = "frames 1\nhold lshift\nframes 20\nhold alt\nframes 6\nrelease alt\nkey 5\nframes 10\n";

class Continue : public testing::TestWithParam<Continuation> {};

TEST_P(Continue, HandsOverWhereTheRecordingEndsAndRecordsOn) {
    const Continuation& c = GetParam();
    const PlayedRun first = firstRun(c.first.empty() ? "wait 1\n" : enterFlight() + c.first, 30000);
    const PlayedRun second = continuedRun(first.recording, c.second, 50000);
    EXPECT_EQ(parseStateDump(second.stateAtHandOver), parseStateDump(first.state));
    EXPECT_EQ(second.handOver.atFrameStart, c.atFrameStart);
    EXPECT_EQ(second.handOver.pendingKeys, c.pendingKeys);
    ASSERT_TRUE(second.recording.starts_with(first.recording));
    const HeadlessRun replay = runHeadless(second.recording + "state -\n");
    ASSERT_EQ(replay.status, 0) << replay.err;
    EXPECT_EQ(parseStateDump(replay.out), parseStateDump(second.state)) << second.recording;
    // The second player's keys did something the first run had not done.
    EXPECT_NE(parseStateDump(second.state), parseStateDump(first.state));
}

INSTANTIATE_TEST_SUITE_P(
    Runs, Continue,
    testing::Values(
        // Closed in flight with the engine burning; the player lets go of
        // Shift, turns and saves.
        Continuation{"InFlightWithTheEngineOn", launch, "frames 3\nhold ctrl\nframes 4\nrelease ctrl\nkey F9\nframes 5\n",
                     true, 0},
        // The last frame had read a key: it comes to that frame again.
        Continuation{"InAFrameThatReadAKey", launch + "release lshift\nframes 3\nkey t\nwait 0.03\n",
                     "frames 2\nkey Enter\nframes 6\n", true, 1},
        // Closed while the restart question waited: the frame that read F2
        // comes again, and the player answers the question.
        Continuation{"AtTheRestartQuestion", launch + "key F2\nwait 0.5\n", "wait 0.4\nkey y\nwait 0.4\nkey F2\n"
                     "wait 0.3\nkey F2\nframes 4\n", true, 1},
        // Closed on a help page that had just turned: the page takes the key
        // again, and the player leaves the help into the flight.
        Continuation{"OnAHelpPage", launch + "key F1\nwait 0.3\nkey Right\nwait 0.3\n",
                     "wait 0.3\nkey Left\nwait 0.3\nkey F2\nframes 5\n", false, 1},
        // Closed on the title before any key.
        Continuation{"OnTheTitle", "", "wait 0.3\nkey F2\nwait 0.3\nkey F2\nframes 3\nhold lshift\nframes 5\n", false,
                     0}),
    [](const testing::TestParamInfo<Continuation>& info) { return std::string(info.param.name); });

}  // namespace
