// Values that no game produces, written into the state from a script, are
// met without undefined behaviour: the trail ring starts again at row 1 and
// a restored code is held to its 16-bit range.
#include <gtest/gtest.h>

#include "tests/headless_runner.h"

namespace {
StateDump finalState(const std::string& setUp) {
    const HeadlessRun run = runHeadless(enterFlight() + setUp + "state -\n");
    EXPECT_EQ(run.status, 0) << run.err;
    return parseStateDump(run.out);
}
}  // namespace

TEST(OutsideValues, ATrailRowOutsideTheRingStartsItAgainAtRowOne) {
    for (const char* index : {"-7", "201", "1e300", "-1e300"}) {
        const StateDump dump =
            finalState(std::string("frames 1\nset trailFrameCount 100\nset trailIndex ") + index + "\nframes 1\n");
        EXPECT_EQ(dump.at("trailIndex"), "1") << index;
        EXPECT_EQ(dump.at("FlightPathTrail[1].x"), dump.at("comMod.x")) << index;
    }
}

TEST(OutsideValues, RestoredCodesAreHeldToTheirRange) {
    const StateDump dump = finalState(
        "frames 1\nset Snapshot[9] 1e300\nset Snapshot[13] -1e300\nset Snapshot[15] 1e12\nkey F5\nframes 1\n");
    EXPECT_EQ(dump.at("separationStage"), "-32768");
    EXPECT_EQ(dump.at("tracerOn"), "32767");
}
