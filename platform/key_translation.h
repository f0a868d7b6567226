// From a key pressed on a PC keyboard with the US layout to the key value
// the game reads (empty, one character, or NUL and a scan code).
//
// Hosts describe a key press in these terms, whatever their own key codes;
// the window host and any later host share the translation.
#pragma once

#include <string>

// The keys that give the game a key value. Shift, Ctrl, Alt and the locks
// are not among them: they only change the shift state.
enum class PcKey {
    Character,  // a key of the main block that types a character
    Keypad,     // a key of the numeric keypad that types a character
    Enter,
    Escape,
    Backspace,
    Tab,
    F1,
    F2,
    F3,
    F4,
    F5,
    F6,
    F7,
    F8,
    F9,
    F10,
    F11,
    F12,
    Insert,
    Delete,
    Home,
    End,
    PageUp,
    PageDown,
    Up,
    Down,
    Left,
    Right,
};

struct PcKeyPress {
    PcKey key = PcKey::Character;
    // For Character: what the key types unshifted on a US layout ('a', '1',
    // '=', ' ', ...). For Keypad: '0'..'9', '.', '/', '*', '-' or '+'.
    char character = 0;
    bool shift = false;
    bool capsLock = false;
    bool numLock = false;
};

// The key value of the press: one character, or NUL followed by the PC's
// scan code of the key. Keys a PC keyboard would not send give nothing.
std::string keyValue(const PcKeyPress& press);
