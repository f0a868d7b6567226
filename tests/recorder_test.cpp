// Recording a run and replaying the recording. The run is played here by the
// headless host in place of a player at the window: the recording host
// watches it as it watches the window host, and the recording must replay,
// in a headless run of its own, to the state the run was left in.
#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>
#include <variant>
#include <vector>

#include "core/main_loop.h"
#include "display/display_state.h"
#include "display/services.h"
#include "platform/headless/headless_host.h"
#include "platform/headless/recording_host.h"
#include "platform/headless/script_recorder.h"
#include "platform/headless/state_fields.h"
#include "platform/key_translation.h"
#include "platform/pc_clock.h"
#include "tests/headless_runner.h"

namespace {

// The headless host as the player: its virtual time is the recorder's real time.
class Player : public HeadlessHost {
public:
    using HeadlessHost::HeadlessHost;
    double seconds() const { return static_cast<double>(virtualMilliseconds()) / 1000.0; }
};

struct Recorded {
    std::string script;  // the recording
    std::string state;   // the state dump the run was left in
};

Recorded record(const std::string& played, double clock) {
    resetDisplay();
    game = GameState{};
    auto parsed = parseScript(played);
    if (auto* error = std::get_if<ScriptError>(&parsed)) ADD_FAILURE() << error->line << ": " << error->message;
    Player player(std::move(std::get<Script>(parsed)), "played", clock);
    TextRecording out;
    ScriptRecorder recorder(out, clock, 0);
    RecordingHost watched(player, &recorder, [&player] { return player.seconds(); });
    runGameWith(watched);
    watched.finish();
    return {out.text, stateDumpText()};
}

StateDump replayed(const std::string& recording) {
    const HeadlessRun run = runHeadless(recording + "state -\n");
    EXPECT_EQ(run.status, 0) << run.err;
    return parseStateDump(run.out);
}

struct RecordedRun {
    const char* name;
    std::string played;  // after the keys into the first flight frame
    double clock;
};

void PrintTo(const RecordedRun& run, std::ostream* out) { *out << run.name; }

const std::string launch =
    "frames 1\nhold lshift\nframes 20\nhold alt\nframes 6\nrelease alt\nkey 5\nframes 10\nrelease lshift\n";

class RecordAndReplay : public testing::TestWithParam<RecordedRun> {};

TEST_P(RecordAndReplay, TheRecordingReplaysToTheStateTheRunLeft) {
    const Recorded run = record(enterFlight() + GetParam().played, GetParam().clock);
    const StateDump left = parseStateDump(run.state);
    ASSERT_EQ(left.count("comMod.x"), 1u);
    EXPECT_EQ(replayed(run.script), left) << run.script;
}

INSTANTIATE_TEST_SUITE_P(
    Runs, RecordAndReplay,
    testing::Values(
        RecordedRun{"LaunchTurnPowerSnapshotCrashRestore",
                    launch + "key F9\nframes 100\nkey F5\nframes 3\nkey Enter\nframes 5\n", 30000},
        // F1 read by a frame, the rest typed ahead with it and taken by the
        // help pages (x is dropped there), then the flight goes on.
        RecordedRun{"HelpPagesWithKeysTypedAheadInAFrame", launch + "key F1 Right x Right Left F2\nframes 4\n", 50000},
        // A restart refused, then one confirmed: the title drops q, and a
        // second game with its own pads, Shift still held across it.
        RecordedRun{"RestartIntoASecondGame",
                    "frames 2\nhold lshift\nframes 10\nkey F2 n\nframes 3\nkey F2 y\nwait 0.3\nkey q F2\nwait 0.2\n"
                    "key F2\nframes 5\nrelease lshift\nframes 2\n",
                    43200},
        // A frame that comes late (the clock jumps ahead in it), then frames
        // without the real-time delay, several to a tick, then with it again.
        RecordedRun{"LateFramesAndNoDelay",
                    launch + "frames 2\nclock 20010.5\nframes 3\nkey y\nframes 30\nkey y\nframes 10\n", 20000},
        // Pages and a restart from frames without the delay, whose clock
        // the recording holds still: the pages must get it running again.
        RecordedRun{"PagesAndARestartWithTheDelayOff",
                    launch + "key y\nframes 20\nkey F1 Right F2\nframes 10\nkey F2 y\nwait 0.3\nkey F2\n"
                             "wait 0.2\nkey F2\nframes 5\n",
                    40000},
        // Ended in the middle of a frame that had read a key: the replay
        // ends at the start of that frame, where the state was kept.
        RecordedRun{"EndedWithinAFrame", launch + "frames 3\nkey F9\nwait 0.03\n", 43200},
        // Ended from the flight: the question, then a key on the credits.
        RecordedRun{"EndThroughTheCredits", "frames 3\nkey Esc y\nwait 0.3\nkey a\nwait 0.3\n", 43200}),
    [](const testing::TestParamInfo<RecordedRun>& info) { return std::string(info.param.name); });

TEST(Recording, NeverChangesTheGame) {
    const std::string played = enterFlight() + launch + "key F9\nframes 30\nkey F1 F2\nframes 3\n";
    const Recorded run = record(played, 43200);
    EXPECT_EQ(parseStateDump(run.state), parseStateDump(runHeadless(played + "state -\n").out));
}

TEST(Recording, WritesKeysShiftAndFramesAndTheClockThatPlacesThePads) {
    const Recorded run = record(enterFlight() + launch + "key F9\nframes 2\n", 30000);
    for (const char* line : {"\nkey F2\n", "\nhold lshift\n", "\nhold alt\n", "\nrelease alt\n", "\nkey 5\n",
                             "\nrelease lshift\n", "\nkey F9\n"})
        EXPECT_NE(run.script.find(line), std::string::npos) << line << " in\n" << run.script;
    // Without its clock lines the replay would seed other pads, and the
    // recording's last line finds it out.
    std::string unclocked, unchecked;
    std::istringstream lines(run.script);
    for (std::string line; std::getline(lines, line);) {
        if (line.rfind("clock ", 0) == 0) continue;
        unclocked += line + "\n";
        if (line.rfind("expect ", 0) != 0) unchecked += line + "\n";
    }
    EXPECT_NE(replayed(unchecked).at("launchPad.angle"), parseStateDump(run.state).at("launchPad.angle"));
    const HeadlessRun checked = runHeadless(unclocked);
    EXPECT_EQ(checked.status, 4);
    EXPECT_NE(checked.err.find("the replay ends in another state than the recorded run: "), std::string::npos)
        << checked.err;
}

// The places of a recording where a key name or a frame count is written.
std::vector<std::size_t> keyAndFramePlaces(const std::string& script) {
    std::vector<std::size_t> places;
    for (std::size_t start = 0; start < script.size(); start = script.find('\n', start) + 1) {
        const std::size_t end = script.find('\n', start);
        for (const std::string verb : {"key ", "frames "})
            if (script.compare(start, verb.size(), verb) == 0)
                for (std::size_t at = start + verb.size(); at < end; ++at) places.push_back(at);
    }
    return places;
}

// A recording checks its replay: with one bit flipped in a key name or a
// frame count it no longer reads (2), stalls (3) or ends elsewhere (4);
// should it still end the run with 0, the flight is the very one recorded.
TEST(Recording, ABitFlippedInAKeyOrAFrameCountIsNoticed) {
    const Recorded run = record(enterFlight() + launch + "key F9\nframes 20\nkey t\nframes 5\n", 43200);
    ASSERT_EQ(runHeadless(run.script).status, 0);
    const std::vector<std::size_t> places = keyAndFramePlaces(run.script);
    ASSERT_GE(places.size(), 10u) << run.script;
    for (const std::size_t place : places)
        for (int bit = 0; bit < 8; ++bit) {
            std::string flipped = run.script;
            flipped[place] = static_cast<char>(flipped[place] ^ (1 << bit));
            const HeadlessRun replay = runHeadless(flipped + "state -\n");
            const std::string where = "bit " + std::to_string(bit) + " of byte " + std::to_string(place);
            if (replay.status == 0)
                EXPECT_EQ(parseStateDump(replay.out), parseStateDump(run.state)) << where;
            else
                EXPECT_TRUE(replay.status == 2 || replay.status == 3 || replay.status == 4) << where << replay.err;
        }
}

TEST(Recording, TheReplaysCheckNamesTheFirstFieldThatDiffers) {
    const Recorded run = record(enterFlight() + launch, 43200);
    // The last frames line one frame short: the craft is elsewhere.
    const std::size_t last = run.script.rfind("\nframes ");
    ASSERT_NE(last, std::string::npos);
    std::string shorter = run.script;
    const std::size_t end = shorter.find('\n', last + 1);
    const long long frames = std::stoll(shorter.substr(last + 8, end - last - 8));
    shorter.replace(last + 8, end - last - 8, std::to_string(frames - 1));
    const HeadlessRun replay = runHeadless(shorter);
    EXPECT_EQ(replay.status, 4);
    EXPECT_NE(replay.err.find(": the replay ends in another state than the recorded run: comMod.x (now "),
              std::string::npos)
        << replay.err;
    // A hash alone still finds the difference, without a field to name.
    std::string hashOnly = shorter.substr(0, shorter.rfind("\nexpect ") + 24) + "\n";
    const HeadlessRun unnamed = runHeadless(hashOnly);
    EXPECT_EQ(unnamed.status, 4);
    EXPECT_NE(unnamed.err.find("recorded run: the state differs\n"), std::string::npos) << unnamed.err;
}

// A game that ends on its own before the script's end (the credits) is
// checked where it ends.
TEST(Recording, TheCheckIsMadeWhenTheGameEndsBeforeIt) {
    const Recorded run = record("key Esc\nwait 0.3\nkey a\nwait 0.3\n", 43200);
    const std::string ending = "key Esc\nwait 0.3\nkey a\nwait 0.3\nframes 1\n";
    EXPECT_EQ(runHeadless(run.script).status, 0) << run.script;
    const std::string expectLine = run.script.substr(run.script.rfind("expect "));
    EXPECT_EQ(runHeadless(ending + expectLine).status, 0);
    const HeadlessRun wrong = runHeadless(ending + "expect 0123456789abcdef\n");
    EXPECT_EQ(wrong.status, 4);
    EXPECT_NE(wrong.err.find(":6: the replay ends in another state than the recorded run: the state differs\n"),
              std::string::npos)
        << wrong.err;
}

TEST(Recording, TheTickOfAReadingStartsWithinAHundredthAfterIt) {
    for (const double seconds : {0.0, 0.06, 1.0, 3600.25, 43200.0, 86399.9}) {
        const float reading = pcClockReading(seconds);
        const double start = tickStartOfReading(reading);
        EXPECT_EQ(pcClockReading(start), reading) << seconds;
        EXPECT_EQ(pcClockReading(start + 0.05), reading) << seconds;  // most of the tick is left
        EXPECT_GE(start, reading);
        EXPECT_LT(start, reading + 0.01 + 0.001);
    }
}

// Every key value a host can hand the game has a script name that types it
// again; otherwise a recording would lose that key.
TEST(RecordedKeys, EveryKeyAHostGivesHasANameThatTypesIt) {
    std::vector<PcKeyPress> presses;
    for (int key = static_cast<int>(PcKey::Character); key <= static_cast<int>(PcKey::Right); ++key)
        for (const char c : std::string("abcxyz0123456789`-=[]\\;',./ .*/+"))
            for (const int flags : {0, 1, 2, 3, 4, 5, 6, 7})
                presses.push_back({static_cast<PcKey>(key), c, (flags & 1) != 0, (flags & 2) != 0, (flags & 4) != 0});
    int named = 0;
    for (const PcKeyPress& press : presses) {
        const std::string value = keyValue(press);
        if (value.empty()) continue;
        const std::string name = keyNameOfValue(value);
        ASSERT_FALSE(name.empty()) << "no name for the key value of PcKey " << static_cast<int>(press.key);
        EXPECT_EQ(keyValueOfName(name), value) << name;
        ++named;
    }
    EXPECT_GT(named, 1000);
    EXPECT_EQ(keyNameOfValue("#"), "Hash");  // a # word would begin a comment
    EXPECT_EQ(keyNameOfValue(" "), "Space");
    EXPECT_EQ(keyNameOfValue(std::string{'\0', 99}), "");
}

TEST(RecordedKeys, TheClockCommandAndTheLockModifiersParse) {
    const auto script = parseScript("clock 3600.5\nhold numlock capslock\nrelease scrolllock insert lshift\n");
    ASSERT_TRUE(std::holds_alternative<Script>(script));
    const auto& commands = std::get<Script>(script).commands;
    EXPECT_EQ(commands[0].kind, CommandKind::Clock);
    EXPECT_EQ(commands[0].seconds, 3600.5);
    EXPECT_EQ(commands[1].shiftBits, shiftBits::numLock | shiftBits::capsLock);
    EXPECT_EQ(commands[2].shiftBits, shiftBits::scrollLock | shiftBits::insert | shiftBits::leftShift);
    EXPECT_FALSE(commands[0].clockStands);
    for (const char* bad : {"clock\n", "clock 86400\n", "clock -1\n", "clock noon\n", "clock 1 2\n",
                            "clock 1 still 2\n", "hold shiftlock\n"})
        EXPECT_TRUE(std::holds_alternative<ScriptError>(parseScript(bad))) << bad;
    // The clock reads the time set, then runs on from it, or stands there.
    const auto dumps = parseStateDumps(
        runHeadless(enterFlight() +
                    "frames 1\nclock 3600\nframes 2\nstate -\nkey y\nclock 7200 still\nframes 50\nstate -\n")
            .out);
    ASSERT_EQ(dumps.size(), 2u);
    EXPECT_GT(std::stod(dumps[0].at("nextFrameTime")), 3600);
    EXPECT_LT(std::stod(dumps[0].at("nextFrameTime")), 3600.5);
    // No delay, and the clock has not moved from 7200 s in 50 frames.
    EXPECT_EQ(std::stod(dumps[1].at("nextFrameTime")), static_cast<double>(pcClockReading(7200)));
}

}  // namespace
