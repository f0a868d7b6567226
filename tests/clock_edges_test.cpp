// Midnight, end to end through the headless host: the clock starts again
// from 0, and no wait of the game may then last until a deadline set on the
// day before.
#include <gtest/gtest.h>

#include <string>

#include "tests/headless_runner.h"

namespace {

double real(const StateDump& dump, const std::string& name) { return std::stod(dump.at(name)); }

// The seconds after midnight of the run's last deadline; the run must have
// ended normally.
double deadlineAfterMidnight(const std::string& script, double clock) {
    const HeadlessRun run = runHeadless(script, clock);
    EXPECT_EQ(run.status, 0) << run.err;
    const StateDump dump = parseStateDump(run.out);
    return dump.empty() ? -1 : real(dump, "nextFrameTime");
}

}  // namespace

TEST(ClockEdges, FrameWaitAcrossMidnightGoesOnInTheNewDay) {
    // 0.05 s before midnight: the first deadlines are set in the old day and
    // the wait that crosses midnight stops at the first small reading. In the
    // first second of the day frames do not wait; after it, one frame a tick.
    const HeadlessRun run = runHeadless(enterFlight() + "frames 3\nstate -\nwait 1.5\nframes 36\nstate -\n", 86399.95);
    ASSERT_EQ(run.status, 0) << run.err;
    const std::size_t second = run.out.find("\ncomMod.x ");
    ASSERT_NE(second, std::string::npos);
    const double justAfter = real(parseStateDump(run.out.substr(0, second + 1)), "nextFrameTime");
    const double later = real(parseStateDump(run.out.substr(second + 1)), "nextFrameTime");
    EXPECT_LT(justAfter, 1.0);
    // 36 frames of about 55 ms after 1.5 s of the new day.
    EXPECT_GT(later, 3.0);
    EXPECT_LT(later, 4.0);
}

TEST(ClockEdges, AccomplishedWaitAcrossMidnightEndsOnlyOnEsc) {
    // The wait begins 5 s before midnight; its 10 s would end 5 s after it,
    // but the clock reads from 0 again and never gets there: 30 s later the
    // game still waits, and Esc ends the wait into a new game.
    const std::string script =
        enterFlight() + "frames 1\nset flightPhase 6\nwait 30\nkey Esc\n" + enterFlight() + "frames 1\nstate -\n";
    const HeadlessRun run = runHeadless(script, 86395);
    ASSERT_EQ(run.status, 0) << run.err;
    const StateDump dump = parseStateDump(run.out);
    EXPECT_EQ(dump.at("flightPhase"), "0");
    EXPECT_EQ(dump.at("comModFuel"), "250");
    EXPECT_GT(real(dump, "nextFrameTime"), 25.0);
    EXPECT_LT(real(dump, "nextFrameTime"), 30.0);
}

// A page or a prompt open across midnight leaves the deadline of the frame
// before it far ahead of the new day's clock; the frames after it start at
// once, one a tick, instead of waiting for that deadline a day later.
struct OpenAcrossMidnight {
    const char* what;
    const char* open;
    const char* close;
};

class ClockEdgesOpenPage : public ::testing::TestWithParam<OpenAcrossMidnight> {};

TEST_P(ClockEdgesOpenPage, FramesAfterItStartAtOnce) {
    const OpenAcrossMidnight& page = GetParam();
    const std::string script =
        enterFlight() + "frames 5\nkey " + page.open + "\nwait 20\nkey " + page.close + "\nframes 20\nstate -\n";
    const double deadline = deadlineAfterMidnight(script, 86390);
    // Closed about 10 s after midnight; 20 frames take about a second more.
    EXPECT_GT(deadline, 9.0);
    EXPECT_LT(deadline, 13.0);
}

INSTANTIATE_TEST_SUITE_P(PagesAndPrompts, ClockEdgesOpenPage,
                         ::testing::Values(OpenAcrossMidnight{"HelpPages", "F1", "F2"},
                                           OpenAcrossMidnight{"RestartPrompt", "F2", "n"},
                                           OpenAcrossMidnight{"EndPrompt", "Esc", "n"}),
                         [](const auto& info) { return std::string(info.param.what); });
