// The PC's time of day and the virtual clock of headless runs.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/headless/virtual_clock.h"
#include "platform/pc_clock.h"

TEST(PcClock, ReadingsChangeOnlyAtTimerTicks) {
    for (const long long tick : {1LL, 18LL, 786432LL, 1572000LL}) {
        const double at = static_cast<double>(tick) * timerTickSeconds;
        const float reading = pcClockReading(at + 1e-6);
        EXPECT_EQ(pcClockReading(at + timerTickSeconds * 0.5), reading) << tick;
        EXPECT_EQ(pcClockReading(at + timerTickSeconds - 1e-6), reading) << tick;
        EXPECT_LT(pcClockReading(at - 1e-6), reading) << tick;
        // Seconds with hundredths, no later than the tick itself.
        EXPECT_LE(reading, at);
        EXPECT_GT(reading, at - 0.0101);
    }
}

TEST(PcClock, ReadsHundredthsInSinglePrecision) {
    const float reading = pcClockReading(43200.5);
    EXPECT_EQ(reading, static_cast<float>(std::floor(reading * 100.0 + 0.5) / 100.0));
    // Ticks are 0.0549 s apart: successive readings differ by 5 or 6 hundredths.
    const float next = pcClockReading(43200.5 + timerTickSeconds);
    const double step = std::round((static_cast<double>(next) - reading) * 100);
    EXPECT_TRUE(step == 5 || step == 6) << step;
}

TEST(PcClock, StartsAgainFromZeroAtMidnight) {
    EXPECT_GT(pcClockReading(86399.999), 86399.9f);
    EXPECT_EQ(pcClockReading(86400.001), 0.0f);
    EXPECT_EQ(pcClockReading(0.0), 0.0f);
    EXPECT_EQ(pcClockReading(86400.0 + 0.06), 0.05f);
    EXPECT_EQ(pcClockReading(2 * 86400.0 + 10.0), pcClockReading(10.0));
}

TEST(VirtualClock, MovesOneMillisecondAtATimeAndPassesMidnight) {
    VirtualClock clock(86399.9);
    EXPECT_EQ(clock.reading(), pcClockReading(86399.9));
    for (int i = 0; i < 150; ++i) clock.advanceOneMillisecond();
    EXPECT_EQ(clock.elapsedMilliseconds(), 150);
    EXPECT_DOUBLE_EQ(clock.seconds(), 86400.05);
    EXPECT_EQ(clock.reading(), 0.0f);
    // A million steps are exactly 1000 s, with no drift from adding up 0.001.
    VirtualClock noon(43200);
    for (int i = 0; i < 1'000'000; ++i) noon.advanceOneMillisecond();
    EXPECT_EQ(noon.seconds(), 44200.0);
}
