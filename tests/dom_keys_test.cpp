// The browser's key codes as the game's key values: the web host hands each
// DOM `code` over in PC keyboard terms, and the shared translation does the
// rest.
#include <gtest/gtest.h>

#include <string>

#include "display/services.h"
#include "platform/key_translation.h"
#include "platform/web/dom_keys.h"

namespace {

struct DomCase {
    const char* code;
    DomKeyState state;
    std::string value;
};

// A code without a key press becomes the empty string, which differs from the values in the table
// below. An empty value from keyValue would look the same, so the last test asks the optional
// itself.
std::string valueOf(const char* code, const DomKeyState& state) {
    const auto press = pcKeyPressOfDomCode(code, state);
    return press ? keyValue(*press) : std::string{};
}

constexpr DomKeyState plain{};
// Each of these names one member of the state and leaves the others at their defaults, so a case
// tests one modifier or lock at a time.
constexpr DomKeyState shifted{.shift = true};
constexpr DomKeyState capsOn{.capsLock = true};
constexpr DomKeyState numOn{.numLock = true};

TEST(DomKeys, GameKeysGiveTheirKeyValues) {
    // The value for Numpad7 without Num Lock has two characters, a zero byte and then 71. Its
    // braces matter: round brackets would ask for zero copies of one character and give an empty
    // string.
    const DomCase cases[] = {
        {"F1", plain, keys::F1},
        {"F2", plain, keys::F2},
        {"F5", plain, keys::F5},
        {"F9", plain, keys::F9},
        {"ArrowLeft", plain, keys::left},
        {"ArrowRight", plain, keys::right},
        {"ArrowUp", plain, keys::up},
        {"ArrowDown", plain, keys::down},
        {"Escape", plain, keys::esc},
        {"Enter", plain, keys::enter},
        {"NumpadEnter", plain, keys::enter},
        {"KeyS", plain, "s"},
        {"KeyT", plain, "t"},
        {"KeyY", shifted, "Y"},
        {"KeyY", capsOn, "Y"},
        {"Digit1", plain, "1"},
        {"Digit0", plain, "0"},
        {"Digit1", shifted, "!"},
        {"Digit0", shifted, ")"},
        {"Equal", plain, "="},
        {"Equal", shifted, "+"},
        {"Minus", plain, "-"},
        {"Minus", shifted, "_"},
        {"Space", plain, " "},
        {"Numpad7", numOn, "7"},
        {"Numpad7", plain, std::string{'\0', 71}},  // Home without Num Lock
        {"NumpadAdd", plain, "+"},
    };
    // The strings are compared by length and content, so a value that starts with a zero byte is
    // compared in full.
    for (const auto& c : cases) EXPECT_EQ(valueOf(c.code, c.state), c.value) << c.code;
}

TEST(DomKeys, ModifiersLocksAndUnknownCodesGiveNoKey) {
    // Besides keys that type nothing, the list holds near misses of valid codes: a bare prefix
    // such as Key, a wrong case such as Keya, and one character too many such as Digit10. A match
    // on the prefix alone would let these through.
    for (const char* code : {"ShiftLeft", "ShiftRight", "ControlLeft", "AltLeft", "AltRight", "MetaLeft", "CapsLock",
                             "NumLock", "ScrollLock", "ContextMenu", "IntlBackslash", "F13", "", "Key", "Keya",
                             "KeyAB", "Digit", "Digit10", "Numpad", "NumpadEqual"}) {
        EXPECT_FALSE(pcKeyPressOfDomCode(code, plain).has_value()) << code;
    }
}

}  // namespace
