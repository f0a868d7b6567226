/*
 * Checks that a key press, given as a key, its unshifted character and the state of Shift, Caps
 * Lock and Num Lock, is turned into the string the program reads as that key. Three small builders
 * make the presses, and a table pairs each with its expected string for one parameterised test.
 * Two further tests go through the whole alphabet and the digit row, where a table would be long.
 * keyValue is called afresh for each press, and no state is set up between calls.
 */
#include "platform/key_translation.h"

#include <gtest/gtest.h>

#include "display/services.h"

namespace {

struct KeyCase {
    // Becomes part of the test's name, so it must be unique and hold only letters and digits.
    const char* name;
    PcKeyPress press;
    std::string value;
};

// The character is the one on the key without Shift: typed('1', true) must come out as "!", not be
// passed in as one.
PcKeyPress typed(char c, bool shift = false, bool capsLock = false) {
    return {.key = PcKey::Character, .character = c, .shift = shift, .capsLock = capsLock};
}
PcKeyPress pressed(PcKey key, bool shift = false) { return {.key = key, .shift = shift}; }
// Num Lock comes before Shift here, unlike the argument order of the other builders. Shift
// reverses Num Lock, so keypad('6', true, true) is the right arrow.
PcKeyPress keypad(char c, bool numLock, bool shift = false) {
    return {.key = PcKey::Keypad, .character = c, .shift = shift, .numLock = numLock};
}

// Shift and Caps Lock cancel each other on letters, while digits ignore Caps Lock. The strings for
// F10 and F12 are built from a list of characters because a literal would end at its leading zero
// character; 134 needs the cast since it does not fit a signed char.
const KeyCase keyCases[] = {
    {"letter", typed('y'), "y"},
    {"letterWithShift", typed('y', true), "Y"},
    {"letterWithCapsLock", typed('t', false, true), "T"},
    {"letterWithShiftAndCapsLock", typed('t', true, true), "t"},
    {"digit", typed('1'), "1"},
    {"digitWithShift", typed('1', true), "!"},
    {"zeroWithShift", typed('0', true), ")"},
    {"digitIgnoresCapsLock", typed('5', false, true), "5"},
    {"equals", typed('='), "="},
    {"equalsWithShift", typed('=', true), "+"},
    {"minusWithShift", typed('-', true), "_"},
    {"backslashWithShift", typed('\\', true), "|"},
    {"quoteWithShift", typed('\'', true), "\""},
    {"graveWithShift", typed('`', true), "~"},
    {"spaceWithShift", typed(' ', true), " "},
    {"enter", pressed(PcKey::Enter), keys::enter},
    {"enterWithShift", pressed(PcKey::Enter, true), keys::enter},
    {"escape", pressed(PcKey::Escape), keys::esc},
    {"f1", pressed(PcKey::F1), keys::F1},
    {"f2", pressed(PcKey::F2), keys::F2},
    {"f2WithShiftHeld", pressed(PcKey::F2, true), keys::F2},
    {"f5", pressed(PcKey::F5), keys::F5},
    {"f9", pressed(PcKey::F9), keys::F9},
    {"f10", pressed(PcKey::F10), std::string{'\0', 68}},
    {"f12", pressed(PcKey::F12), std::string{'\0', static_cast<char>(134)}},
    {"up", pressed(PcKey::Up), keys::up},
    {"down", pressed(PcKey::Down), keys::down},
    {"left", pressed(PcKey::Left), keys::left},
    {"right", pressed(PcKey::Right), keys::right},
    {"backspace", pressed(PcKey::Backspace), "\b"},
    {"keypadDigitWithNumLock", keypad('8', true), "8"},
    {"keypadDigitWithoutNumLock", keypad('8', false), keys::up},
    {"keypadShiftInvertsNumLock", keypad('6', true, true), keys::right},
    {"keypadFiveWithoutNumLock", keypad('5', false), ""},
    {"keypadPlus", keypad('+', false), "+"},
    {"keypadMinus", keypad('-', true), "-"},
    {"characterTheLayoutLacks", typed('\x7f'), ""},
    {"noCharacter", typed('\0'), ""},
};

class KeyTranslation : public ::testing::TestWithParam<KeyCase> {};

TEST_P(KeyTranslation, GivesThePcKeyValue) { EXPECT_EQ(keyValue(GetParam().press), GetParam().value); }

// The lambda names each case after its table entry, so a failure shows the key rather than an
// index.
INSTANTIATE_TEST_SUITE_P(UsLayout, KeyTranslation, ::testing::ValuesIn(keyCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Shift and Caps Lock each give the capital alone and the small letter together, which makes four
// presses for each letter.
TEST(KeyTranslation, EveryLetterFollowsShiftAndCapsLock) {
    for (char c = 'a'; c <= 'z'; ++c) {
        const std::string lower(1, c), upper(1, static_cast<char>(c - 'a' + 'A'));
        EXPECT_EQ(keyValue(typed(c)), lower);
        EXPECT_EQ(keyValue(typed(c, true)), upper);
        EXPECT_EQ(keyValue(typed(c, false, true)), upper);
        EXPECT_EQ(keyValue(typed(c, true, true)), lower);
    }
}

TEST(KeyTranslation, ShiftedDigitRowIsTheUsOne) {
    // The two strings are matched by position, so '1' pairs with '!' and '0', the last, with ')'.
    const std::string digits = "1234567890", shifted = "!@#$%^&*()";
    for (std::size_t i = 0; i < digits.size(); ++i) {
        EXPECT_EQ(keyValue(typed(digits[i], true)), std::string(1, shifted[i])) << digits[i];
    }
}

}  // namespace
