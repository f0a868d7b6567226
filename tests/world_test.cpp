// The fixed numbers of the world: fractions as single-precision values.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

#include "core/world.h"

TEST(WorldConstants, SingleIsTheNearestFloatOfTheDecimal) {
    EXPECT_EQ(single(0.1), 0.10000000149011612);
    EXPECT_EQ(single(0.0009), 0.0008999999845400453);
    // The decimal goes to a double first; that must not move it to another float.
    for (const char* decimal : {"0.0003", "0.003", "0.01", "0.45", "1.4", "1.5707", "1.570795", "3.14159", "4.712385",
                                "4.8", "4.805", "4.81", "4.82", "5.8", "6.28318", "17.73", "17.8", "17.85", "17.9",
                                "17.94"})
        EXPECT_EQ(single(std::strtod(decimal, nullptr)), static_cast<double>(std::strtof(decimal, nullptr))) << decimal;
}

TEST(WorldConstants, FuelBurnAtPowerThreeIsTwentyNineThousandths) {
    // floor(throttle * 100000 / 3) thousandths: 29 with the single-precision
    // setting, where the exact decimal would give 30.
    EXPECT_EQ(std::floor(world.powerSettings[2] * 100000 / 3), 29);
    EXPECT_EQ(std::floor(0.0009 * 100000 / 3), 30);
    EXPECT_EQ(std::floor(world.powerSettings[9] * 100000 / 3), 100);
}
