/*
 * Pins down the random generator's exact sequence by driving randomUniform and seedRandom and
 * reading the 24-bit state they share, display.randomState. Each draw advances that state and
 * returns it divided by 2^24, so value and state can both be compared exactly. Seeding overwrites
 * only part of the state, which makes the sequence after it depend on what was there before.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <utility>

#include "display/services.h"
#include "tests/test_support.h"

namespace {

class RandomTest : public GameTest {};

TEST_F(RandomTest, StartsFromTheSameStateEveryRun) {
    EXPECT_EQ(display.randomState, 327680u);
    // The 100th, 500th and 1000th values from the start of the program.
    const std::pair<int, std::uint32_t> marks[] = {{100, 6548004}, {500, 8525620}, {1000, 7849384}};
    // Carries over from mark to mark: the second mark adds 400 draws to the first 100.
    int drawn = 0;
    for (const auto& [count, state] : marks) {
        float value = 0;
        while (drawn < count) {
            value = randomUniform();
            ++drawn;
        }
        EXPECT_EQ(value, static_cast<float>(state / 16777216.0)) << "value " << count;
        EXPECT_EQ(display.randomState, state) << "value " << count;
    }
}

TEST_F(RandomTest, FirstValuesFromProgramStart) {
    // 327680 * 16598013 + 12820163 modulo 2^24 is 11837123, and so on.
    EXPECT_EQ(randomUniform(), 11837123 / 16777216.0f);
    EXPECT_EQ(randomUniform(), 8949370 / 16777216.0f);
    EXPECT_EQ(randomUniform(), 9722709 / 16777216.0f);
}

TEST_F(RandomTest, ValuesStayBelowOne) {
    for (int i = 0; i < 100000; ++i) {
        const float r = randomUniform();
        ASSERT_GE(r, 0.0f);
        ASSERT_LT(r, 1.0f);
    }
}

struct SeedCase {
    double seed;
    std::uint32_t before, after;
};

// The low byte survives: 0x123456 keeps its 0x56 under the new 0x58F5.
TEST_F(RandomTest, SeedReplacesTheMiddleBitsOnly) {
    const SeedCase cases[] = {
        {43200.5, 0x123456, 0x58F556},  // 0x40E51810_00000000: 0x40E5 ^ 0x1810
        {1.0, 327680, 0x3FF000},        // 0x3FF00000_00000000
        {-2.0, 0xFFFFFF, 0xC000FF},     // 0xC0000000_00000000
        {0.0, 0xABCDEF, 0x0000EF},
    };
    for (const SeedCase& c : cases) {
        display.randomState = c.before;
        seedRandom(c.seed);
        EXPECT_EQ(display.randomState, c.after) << c.seed;
    }
}

TEST_F(RandomTest, SameSeedSameSequence) {
    seedRandom(43200.5);
    const float first = randomUniform(), second = randomUniform();
    // The two draws changed the low byte, which seeding keeps, so without this the same seed would
    // give another sequence.
    display.randomState = 327680;
    seedRandom(43200.5);
    EXPECT_EQ(randomUniform(), first);
    EXPECT_EQ(randomUniform(), second);
}

}  // namespace
