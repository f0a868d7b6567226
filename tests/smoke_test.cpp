/*
 * Checks that fractional constants keep float rounding when held as doubles.
 */
#include <gtest/gtest.h>

#include "core/world.h"

TEST(WorldConstants, FractionsAreSinglePrecisionValues) {
    EXPECT_EQ(single(0.1), 0.10000000149011612);
    EXPECT_EQ(world.powerSettings[2], 0.0008999999845400453);
}
