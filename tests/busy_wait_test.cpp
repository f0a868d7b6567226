#include "platform/busy_wait.h"

#include <gtest/gtest.h>

TEST(ClockWaitDetector, TheThirdReadingWithinATickIsAWait) {
    ClockWaitDetector detector;
    EXPECT_FALSE(detector.isWaiting(100.0f));
    EXPECT_FALSE(detector.isWaiting(100.0f));
    EXPECT_TRUE(detector.isWaiting(100.0f));
    EXPECT_TRUE(detector.isWaiting(100.0f));
    EXPECT_FALSE(detector.isWaiting(100.05f));  // the clock ticked
}

TEST(ClockWaitDetector, FramesWithTheDelayOffAreNeverSlowed) {
    // Each frame reads the clock twice; many frames fit in one tick.
    ClockWaitDetector detector;
    for (int frame = 0; frame < 50; ++frame) {
        detector.frameBegins();
        EXPECT_FALSE(detector.isWaiting(200.0f)) << frame;
        EXPECT_FALSE(detector.isWaiting(200.0f)) << frame;
    }
}

TEST(ClockWaitDetector, AFrameWaitingForItsDeadlineIsSeen) {
    ClockWaitDetector detector;
    detector.frameBegins();
    EXPECT_FALSE(detector.isWaiting(300.0f));  // the pacing test
    EXPECT_FALSE(detector.isWaiting(300.0f));  // the first reading of the wait loop
    EXPECT_TRUE(detector.isWaiting(300.0f));   // the loop goes on: sleep till the tick
}
