// The program's flow and frame pacing, end to end through the headless host.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "core/world.h"
#include "platform/pc_clock.h"
#include "tests/headless_runner.h"

namespace {

double real(const StateDump& dump, const std::string& name) { return std::stod(dump.at(name)); }

// The clock tick whose reading is `reading`, or -1 when no tick reads so.
long long tickOf(double reading) {
    const auto near = static_cast<long long>(reading / timerTickSeconds);
    for (long long k = near - 2; k <= near + 2; ++k)
        if (pcClockReading((static_cast<double>(k) + 0.5) * timerTickSeconds) == static_cast<float>(reading)) return k;
    return -1;
}

// The tick from which a frame's deadline was set.
long long deadlineTick(const StateDump& dump) {
    return tickOf(real(dump, "nextFrameTime") - real(dump, "realTimeDelay"));
}

std::string repeat(const std::string& text, int times) {
    std::string all;
    for (int i = 0; i < times; ++i) all += text;
    return all;
}

int linesOf(const std::string& text) { return static_cast<int>(std::count(text.begin(), text.end(), '\n')); }

}  // namespace

TEST(NewGame, FirstFrameShowsTheNewGameValues) {
    const HeadlessRun run = runHeadless(enterFlight() + "frames 1\nstate -\n");
    ASSERT_EQ(run.status, 0) << run.err;
    const StateDump dump = parseStateDump(run.out);
    EXPECT_EQ(dump.at("comModFuel"), "250");
    EXPECT_EQ(dump.at("landerFuel"), "120");
    EXPECT_EQ(real(dump, "throttle"), single(0.003));
    EXPECT_EQ(dump.at("zoomLevel"), "3");
    EXPECT_EQ(dump.at("tracerOn"), "1");
    EXPECT_EQ(real(dump, "realTimeDelay"), single(0.01));
    EXPECT_EQ(real(dump, "earthGravity"), 2.5);
    EXPECT_EQ(real(dump, "moonGravity"), single(0.45));
    EXPECT_EQ(dump.at("flightPhase"), "0");
    EXPECT_EQ(dump.at("infoMode"), "0");
    EXPECT_EQ(dump.at("lander.x"), "0");
    EXPECT_EQ(dump.at("FlightPathTrail[0].x"), "0");
    // The first frame does not wait; its deadline is one delay after a tick
    // shortly after the start of the run.
    const double nextFrame = real(dump, "nextFrameTime");
    EXPECT_GT(nextFrame, 43199.9);
    EXPECT_LT(nextFrame, 43201.0);
    EXPECT_NE(deadlineTick(dump), -1) << dump.at("nextFrameTime");
}

TEST(FramePacing, OneFramePerClockTickWithTheDelayOn) {
    const HeadlessRun run = runHeadless(enterFlight() + "frames 1\n" + repeat("frames 1\nstate -\n", 12));
    ASSERT_EQ(run.status, 0) << run.err;
    const auto dumps = parseStateDumps(run.out);
    ASSERT_EQ(dumps.size(), 12u);
    for (std::size_t i = 1; i < dumps.size(); ++i)
        EXPECT_EQ(deadlineTick(dumps[i]), deadlineTick(dumps[i - 1]) + 1) << "frame " << i;
}

TEST(FramePacing, NoFrameWaitsWithTheDelayOff) {
    const HeadlessRun run =
        runHeadless(enterFlight() + "frames 1\nset realTimeDelay 0\nframes 1\nstate -\nframes 100\nstate -\n");
    ASSERT_EQ(run.status, 0) << run.err;
    const auto dumps = parseStateDumps(run.out);
    ASSERT_EQ(dumps.size(), 2u);
    // A frame of the game that waits for nothing costs a few milliseconds of
    // the virtual clock: 100 of them pass in a handful of ticks, not 100.
    const long long ticks = deadlineTick(dumps[1]) - deadlineTick(dumps[0]);
    EXPECT_GE(ticks, 1);
    EXPECT_LT(ticks, 20);
    EXPECT_EQ(dumps[1].at("realTimeDelay"), "0");
}

TEST(FramePacing, DelayTurnedBackOnPacesFromTheNextDeadline) {
    const HeadlessRun run = runHeadless(enterFlight() + "frames 1\nset realTimeDelay 0\nframes 20\n" +
                                        "set realTimeDelay 0.0099999997764825821\nframes 1\n" +
                                        repeat("frames 1\nstate -\n", 4));
    ASSERT_EQ(run.status, 0) << run.err;
    const auto dumps = parseStateDumps(run.out);
    ASSERT_EQ(dumps.size(), 4u);
    for (std::size_t i = 1; i < dumps.size(); ++i) EXPECT_EQ(deadlineTick(dumps[i]), deadlineTick(dumps[i - 1]) + 1);
}

TEST(FramePacing, MidnightDuringTheFrameWaitDoesNotStopTheGame) {
    const HeadlessRun run = runHeadless(enterFlight() + "frames 1\nstate -\nframes 8\nstate -\nwait 1.2\nframes 1\n" +
                                            repeat("frames 1\nstate -\n", 3),
                                        86399.9);
    ASSERT_EQ(run.status, 0) << run.err;
    const auto dumps = parseStateDumps(run.out);
    ASSERT_EQ(dumps.size(), 5u);
    EXPECT_GT(real(dumps[0], "nextFrameTime"), 86399.8);
    // After midnight the deadlines come from the small readings of the new
    // day; once the clock is past its first second, one frame per tick again.
    EXPECT_LT(real(dumps[1], "nextFrameTime"), 1.0);
    EXPECT_GT(real(dumps[2], "nextFrameTime"), 1.0);
    EXPECT_EQ(deadlineTick(dumps[3]), deadlineTick(dumps[2]) + 1);
    EXPECT_EQ(deadlineTick(dumps[4]), deadlineTick(dumps[3]) + 1);
}

TEST(FramePacing, InTheFirstSecondAfterMidnightFramesDoNotWait) {
    // Below one second the wait takes the clock to have just passed midnight.
    const HeadlessRun run = runHeadless(enterFlight() + "frames 100\nstate -\n", 0.1);
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_LT(real(parseStateDump(run.out), "nextFrameTime"), 1.0);
}

TEST(FramePacing, StaleDeadlineFromBeforeMidnightIsNotWaitedFor) {
    // A deadline set late in the day, seen at noon: a page was open across midnight.
    const HeadlessRun run = runHeadless(enterFlight() + "frames 1\nset nextFrameTime 86399.5\nframes 2\nstate -\n");
    ASSERT_EQ(run.status, 0) << run.err;
    const double nextFrame = real(parseStateDump(run.out), "nextFrameTime");
    EXPECT_GT(nextFrame, 43200.0);
    EXPECT_LT(nextFrame, 43201.0);
}

class AccomplishedWait : public ::testing::Test {
protected:
    // Forces the phase at the start of a frame, leaves an F9 save and a trail
    // point behind, and returns the dump of the first frame after the restart.
    StateDump runAccomplished(const std::string& duringTheWait, double& secondsAfterStart) {
        const std::string script = enterFlight() + "frames 1\nset Snapshot[1] 12345\nset FlightPathTrail[5].x 9\n" +
                                   "set flightPhase 6\n" + duringTheWait + enterFlight() + "frames 1\nstate -\n";
        const HeadlessRun run = runHeadless(script);
        EXPECT_EQ(run.status, 0) << run.err;
        const StateDump dump = parseStateDump(run.out);
        secondsAfterStart = real(dump, "nextFrameTime") - 43200;
        return dump;
    }
};

TEST_F(AccomplishedWait, EndsAfterTenSecondsInANewGame) {
    double seconds = 0;
    const StateDump dump = runAccomplished("wait 10.5\n", seconds);
    EXPECT_EQ(dump.at("flightPhase"), "0");
    EXPECT_EQ(dump.at("comModFuel"), "250");
    EXPECT_NE(dump.at("Snapshot[1]"), "12345");
    EXPECT_EQ(dump.at("FlightPathTrail[5].x"), "0");
    EXPECT_GE(seconds, 10.0);
    EXPECT_LT(seconds, 11.0);
}

TEST_F(AccomplishedWait, EndsAtOnceOnEsc) {
    double seconds = 0;
    const StateDump dump = runAccomplished("wait 2\nkey x Esc\nwait 0.5\n", seconds);
    EXPECT_EQ(dump.at("flightPhase"), "0");
    EXPECT_NE(dump.at("Snapshot[1]"), "12345");
    EXPECT_GE(seconds, 2.0);
    EXPECT_LT(seconds, 3.0);
}

TEST_F(AccomplishedWait, AcrossMidnightOnlyEscEndsItAndAScriptThatWaitsStalls) {
    const std::string script = enterFlight() + "frames 1\nset flightPhase 6\n# the wait\nframes 1\n";
    const HeadlessRun run = runHeadless(script, 86395);
    EXPECT_EQ(run.status, 3);
    const std::string line = std::to_string(linesOf(enterFlight()) + 4);
    EXPECT_NE(run.err.find(":" + line + ": no flight frame began within 600 s"), std::string::npos) << run.err;
}

TEST(LeavingAGame, ConfirmedF2StartsANewGameWithoutTheSnapshot) {
    const HeadlessRun run = runHeadless(enterFlight() +
                                        "frames 1\nset Snapshot[1] 12345\nset comModFuel 7\nkey F2 y\nwait 1\n" +
                                        enterFlight() + "frames 1\nstate -\n");
    ASSERT_EQ(run.status, 0) << run.err;
    const StateDump dump = parseStateDump(run.out);
    EXPECT_EQ(dump.at("comModFuel"), "250");
    EXPECT_EQ(dump.at("restartConfirmed"), "0");
    EXPECT_NE(dump.at("Snapshot[1]"), "12345");
    EXPECT_GT(real(dump, "nextFrameTime"), 43201.0);
}

TEST(LeavingAGame, ConfirmedEscEndsTheProgramThroughTheCredits) {
    const HeadlessRun run = runHeadless(enterFlight() + "frames 1\nkey Esc y Space\nframes 1\nstate -\n");
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_TRUE(run.out.empty());
}
