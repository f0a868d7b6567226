// The window host's reading of SDL key events; needs no display.
#ifdef KESTRAVAL_WINDOW

#include "platform/sdl/sdl_keyboard.h"

#include <gtest/gtest.h>

#include "display/services.h"

namespace {

// Checks how SDL scancodes and modifier masks become PC key values and the shift state byte, by
// calling the translating functions directly, without events or a window. This helper joins the
// two steps from scancode to key press to value, and turns a missing key press into a readable
// text, so that a failed comparison shows it instead of reading an empty optional.
std::string valueOf(SDL_Scancode scancode, Uint16 modifiers = KMOD_NONE) {
    const auto press = pcKeyPress(scancode, modifiers);
    return press ? keyValue(*press) : "(no key)";
}

TEST(SdlKeyboard, KeysGiveTheirPcKeyValues) {
    struct Case {
        SDL_Scancode scancode;
        Uint16 modifiers;
        std::string value;
    };
    // Scancodes stand for key positions, and the expected characters are those of a US keyboard:
    // Shift with 1 gives "!", with the equals key "+". Ctrl with S still gives a plain "s", and
    // Shift leaves F5 as it is. Keypad 4 is a digit with Num Lock and the left arrow without it,
    // while keypad plus needs no lock.
    const Case cases[] = {
        {SDL_SCANCODE_Y, KMOD_NONE, "y"},
        {SDL_SCANCODE_Y, KMOD_LSHIFT, "Y"},
        {SDL_SCANCODE_Y, KMOD_RSHIFT, "Y"},
        {SDL_SCANCODE_T, KMOD_CAPS, "T"},
        {SDL_SCANCODE_1, KMOD_NONE, "1"},
        {SDL_SCANCODE_1, KMOD_LSHIFT, "!"},
        {SDL_SCANCODE_0, KMOD_NONE, "0"},
        {SDL_SCANCODE_EQUALS, KMOD_RSHIFT, "+"},
        {SDL_SCANCODE_MINUS, KMOD_LSHIFT, "_"},
        {SDL_SCANCODE_S, KMOD_LCTRL, "s"},
        {SDL_SCANCODE_RETURN, KMOD_NONE, keys::enter},
        {SDL_SCANCODE_KP_ENTER, KMOD_NONE, keys::enter},
        {SDL_SCANCODE_ESCAPE, KMOD_NONE, keys::esc},
        {SDL_SCANCODE_F1, KMOD_NONE, keys::F1},
        {SDL_SCANCODE_F2, KMOD_NONE, keys::F2},
        {SDL_SCANCODE_F5, KMOD_LSHIFT, keys::F5},
        {SDL_SCANCODE_F9, KMOD_NONE, keys::F9},
        {SDL_SCANCODE_UP, KMOD_NONE, keys::up},
        {SDL_SCANCODE_DOWN, KMOD_NONE, keys::down},
        {SDL_SCANCODE_LEFT, KMOD_NONE, keys::left},
        {SDL_SCANCODE_RIGHT, KMOD_NONE, keys::right},
        {SDL_SCANCODE_KP_PLUS, KMOD_NONE, "+"},
        {SDL_SCANCODE_KP_4, KMOD_NUM, "4"},
        {SDL_SCANCODE_KP_4, KMOD_NONE, keys::left},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(valueOf(c.scancode, c.modifiers), c.value)
            << SDL_GetScancodeName(c.scancode) << " with " << c.modifiers;
    }
}

TEST(SdlKeyboard, ModifiersAndLocksAloneGiveNoKey) {
    // Shift is passed as held with each of these keys, and must not turn one of them into a key
    // press.
    for (const SDL_Scancode scancode : {SDL_SCANCODE_LSHIFT, SDL_SCANCODE_RSHIFT, SDL_SCANCODE_LCTRL,
                                        SDL_SCANCODE_RCTRL, SDL_SCANCODE_LALT, SDL_SCANCODE_RALT, SDL_SCANCODE_LGUI,
                                        SDL_SCANCODE_CAPSLOCK, SDL_SCANCODE_NUMLOCKCLEAR, SDL_SCANCODE_SCROLLLOCK}) {
        EXPECT_FALSE(pcKeyPress(scancode, KMOD_LSHIFT).has_value()) << SDL_GetScancodeName(scancode);
    }
}

TEST(SdlKeyboard, ModifierStateGivesTheShiftStateBits) {
    struct Case {
        Uint16 modifiers;
        std::uint8_t byte;
    };
    // Left and right Ctrl share one bit, as do left and right Alt, but the two Shifts have a bit
    // each. In the last row the Shifts and Ctrl fill the low three bits and Caps Lock adds 64: 64
    // + 4 + 2 + 1 = 71.
    const Case cases[] = {
        {KMOD_NONE, 0},
        {KMOD_RSHIFT, shiftBits::rightShift},
        {KMOD_LSHIFT, shiftBits::leftShift},
        {KMOD_LCTRL, shiftBits::ctrl},
        {KMOD_RCTRL, shiftBits::ctrl},
        {KMOD_LALT, shiftBits::alt},
        {KMOD_RALT, shiftBits::alt},
        {KMOD_SCROLL, shiftBits::scrollLock},
        {KMOD_NUM, shiftBits::numLock},
        {KMOD_CAPS, shiftBits::capsLock},
        {KMOD_LSHIFT | KMOD_RSHIFT | KMOD_LCTRL | KMOD_CAPS, 0b0100'0111},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(shiftStateByte(modifierKeys(c.modifiers, false), true), c.byte) << c.modifiers;
    }
    // SDL's modifier mask has no bit for Insert, so its state comes in as a separate argument.
    EXPECT_EQ(shiftStateByte(modifierKeys(KMOD_NONE, true), true), shiftBits::insert);
}

}  // namespace

#endif
