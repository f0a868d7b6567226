// The type-ahead queue of the headless host: keys typed faster than the game
// reads them wait in order; when the queue is full the newest are lost, and
// nothing ever blocks.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "core/world.h"
#include "tests/headless_runner.h"

namespace {

int count(const std::string& text, const std::string& part) {
    int n = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
    return n;
}

}  // namespace

TEST(TypeAhead, FullQueueLosesOnlyTheNewestKeys) {
    // 19 keys at once while the game waits for the end of a frame: 14 tracer toggles
    // and power 1 fill the queue, powers 2 to 5 come too late.
    std::string keys;
    for (int i = 0; i < 14; ++i) keys += " t";
    keys += " 1 2 3 4 5";
    const HeadlessRun run =
        runHeadless(enterFlight() + "frames 1\nwait 0.03\nkey" + keys + "\nwait 5\nframes 30\nstate -\n");
    ASSERT_EQ(run.status, 0) << run.err;
    const StateDump dump = parseStateDump(run.out);
    EXPECT_EQ(dump.at("tracerOn"), "1");  // 14 toggles from on
    EXPECT_EQ(std::stod(dump.at("throttle")), world.powerSettings[0]);
    EXPECT_EQ(count(run.err, "type-ahead queue full"), 1) << run.err;
    EXPECT_NE(run.err.find(":6: type-ahead queue full (15 keys): 4 keys lost\n"), std::string::npos) << run.err;
}

TEST(TypeAhead, KeysTypedIntoAFullQueueDuringAPageDoNotBlockIt) {
    // The help pages are open; 40 keys arrive at once, F2 among the first 15
    // and among the lost ones. The pages close on the first F2, the frames
    // go on, and the keys still queued are read one a frame.
    std::string keys = " Right Left";
    for (int i = 0; i < 12; ++i) keys += " x";
    keys += " F2";  // the 15th
    for (int i = 0; i < 25; ++i) keys += " F2";
    const HeadlessRun run =
        runHeadless(enterFlight() + "frames 1\nkey F1\nwait 1\nkey" + keys + "\nframes 50\nstate -\n");
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(count(run.err, "type-ahead queue full"), 1) << run.err;
    EXPECT_NE(run.err.find(":7: type-ahead queue full (15 keys): 25 keys lost\n"), std::string::npos) << run.err;
    const StateDump dump = parseStateDump(run.out);
    EXPECT_EQ(dump.at("flightPhase"), "0");
    EXPECT_EQ(dump.at("key"), "-");
}
