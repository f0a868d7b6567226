// Windows's scan codes as the game's key values: the Windows window host
// hands each key message over by the key's place on the keyboard, and the
// shared translation does the rest.
#include <gtest/gtest.h>

#include <string>

#include "display/services.h"
#include "platform/key_translation.h"
#include "platform/win32/scan_codes.h"

namespace {

struct ScanCase {
    int scanCode;
    bool extended;
    Win32KeyState state;
    std::string value;
};

// Chains the two steps from scan code to key press to key value. No key press becomes an empty
// string, so a row that wrongly gives no key fails as an ordinary mismatch.
std::string valueOf(int scanCode, bool extended, const Win32KeyState& state) {
    const auto press = pcKeyPressOfScanCode(scanCode, extended, state);
    return press ? keyValue(*press) : std::string{};
}

// Each state sets at most one flag and leaves the others at their defaults, so a failing row
// points at a single modifier or lock.
constexpr Win32KeyState plain{};
constexpr Win32KeyState shifted{.shift = true};
constexpr Win32KeyState capsOn{.capsLock = true};
constexpr Win32KeyState numOn{.numLock = true};

TEST(Win32ScanCodes, KeysGiveTheKeyValuesOfTheirPlaces) {
    // Several codes appear twice because the extended flag or a lock changes their meaning. 0x53
    // with Num Lock on is a full stop from the keypad, but Delete when extended; 0x47 is 7 with
    // Num Lock and Home without it. Caps Lock and Shift are tried separately on the same letter,
    // and each must give the capital.
    const ScanCase cases[] = {
        {0x3B, false, plain, keys::F1},
        {0x3C, false, plain, keys::F2},
        {0x3F, false, plain, keys::F5},
        {0x43, false, plain, keys::F9},
        {0x44, false, plain, std::string{'\0', 68}},   // F10
        {0x58, false, plain, std::string{'\0', '\x86'}},  // F12
        {0x4B, true, plain, keys::left},
        {0x4D, true, plain, keys::right},
        {0x48, true, plain, keys::up},
        {0x50, true, plain, keys::down},
        {0x53, true, numOn, std::string{'\0', 83}},  // Delete, whatever Num Lock says
        {0x01, false, plain, keys::esc},
        {0x1C, false, plain, keys::enter},
        {0x1C, true, plain, keys::enter},  // the keypad's Enter
        {0x0E, false, plain, "\b"},
        {0x1F, false, plain, "s"},
        {0x14, false, plain, "t"},
        {0x15, false, shifted, "Y"},
        {0x15, false, capsOn, "Y"},
        {0x10, false, plain, "q"},
        {0x32, false, plain, "m"},
        {0x02, false, plain, "1"},
        {0x0B, false, plain, "0"},
        {0x02, false, shifted, "!"},
        {0x0D, false, plain, "="},
        {0x0D, false, shifted, "+"},
        {0x0C, false, plain, "-"},
        {0x29, false, plain, "`"},
        {0x2B, false, plain, "\\"},
        {0x35, false, plain, "/"},
        {0x39, false, plain, " "},
        {0x47, false, numOn, "7"},
        {0x47, false, plain, std::string{'\0', 71}},  // Home without Num Lock
        {0x52, false, numOn, "0"},
        {0x53, false, numOn, "."},
        {0x4E, false, plain, "+"},
        {0x4A, false, plain, "-"},
        {0x37, false, plain, "*"},
        {0x35, true, plain, "/"},  // the keypad's slash
    };
    for (const auto& c : cases) {
        // The code is printed in hexadecimal so that a failure can be found in the table as
        // written.
        EXPECT_EQ(valueOf(c.scanCode, c.extended, c.state), c.value)
            << std::hex << c.scanCode << (c.extended ? " extended" : "");
    }
}

TEST(Win32ScanCodes, ModifiersLocksAndUnknownCodesGiveNoKey) {
    // Some of these codes do give a key with the other flag: 0x0E is Backspace, 0x10 is q and 0x37
    // is the keypad's star when not extended. The flag must therefore be part of the lookup and
    // cannot just be dropped. A negative code must also come back as no key.
    const std::pair<int, bool> none[] = {
        {0x2A, false}, {0x36, false}, {0x1D, false}, {0x1D, true}, {0x38, false}, {0x38, true},  // Shift, Ctrl, Alt
        {0x3A, false}, {0x45, false}, {0x46, false},                                             // the locks
        {0x5B, true},  {0x5D, true},  {0x37, true},  {0x56, false}, {0x59, false},               // Windows, menu, ...
        {0x00, false}, {0x0E, true},  {0x10, true},  {0x7F, false}, {-1, false},
    };
    for (const auto& [scanCode, extended] : none) {
        // Tests the optional itself, because valueOf would give the same empty string for no press
        // and for a press without a value.
        EXPECT_FALSE(pcKeyPressOfScanCode(scanCode, extended, plain).has_value())
            << std::hex << scanCode << (extended ? " extended" : "");
    }
}

}  // namespace
