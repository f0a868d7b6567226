// The PC keyboard's shift-state byte, built from what a host knows of the
// modifier keys.
#pragma once

#include <cstdint>

struct ModifierKeys {
    bool rightShift = false;
    bool leftShift = false;
    bool ctrl = false;
    bool alt = false;
    bool scrollLock = false;
    bool numLock = false;
    bool capsLock = false;
    bool insert = false;
};

// The byte the game reads. Without the keyboard focus no key reaches the
// game, so held modifiers read as released; the locks still show.
std::uint8_t shiftStateByte(const ModifierKeys& keys, bool hasFocus);
