/*
 * Pins how the modifier and lock keys pack into one state byte: each key has one bit, and the
 * second argument, the focus, decides whether the low four bits of the held keys show.
 */
#include "platform/shift_state.h"

#include <gtest/gtest.h>

#include "display/services.h"

namespace {

TEST(ShiftState, EachModifierHasItsOwnBit) {
    struct Case {
        ModifierKeys keys;
        std::uint8_t byte;
    };
    // The last row holds three keys at once, so its byte, 11, is the OR of their bits.
    const Case cases[] = {
        {{}, 0},
        {{.rightShift = true}, shiftBits::rightShift},
        {{.leftShift = true}, shiftBits::leftShift},
        {{.ctrl = true}, shiftBits::ctrl},
        {{.alt = true}, shiftBits::alt},
        {{.scrollLock = true}, shiftBits::scrollLock},
        {{.numLock = true}, shiftBits::numLock},
        {{.capsLock = true}, shiftBits::capsLock},
        {{.insert = true}, shiftBits::insert},
        {{.rightShift = true, .leftShift = true, .alt = true}, 0b1011},
    };
    for (const auto& c : cases) EXPECT_EQ(shiftStateByte(c.keys, true), c.byte) << int(c.byte);
}

TEST(ShiftState, WithoutFocusHeldKeysReadAsReleasedButLocksShow) {
    const ModifierKeys all{true, true, true, true, true, true, true, true};
    EXPECT_EQ(shiftStateByte(all, true), 0xff);
    EXPECT_EQ(shiftStateByte(all, false), 0xf0);
}

}  // namespace
