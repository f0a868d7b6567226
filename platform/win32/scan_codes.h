// Windows's key messages in the terms of the PC keyboard: a key message
// carries the key's scan code (set 1, with the flag of the keys that send
// 0xE0 first), which names its place on the keyboard whatever the layout,
// the way the other hosts go by the key's position on a US keyboard.
#pragma once

#include <optional>

#include "platform/key_translation.h"

struct Win32KeyState {
    bool shift = false;
    bool capsLock = false;
    bool numLock = false;
};

// The PC key at the place of `scanCode` (`extended` for the 0xE0 keys), or
// nothing for a modifier, a lock or a key the PC lacks.
std::optional<PcKeyPress> pcKeyPressOfScanCode(int scanCode, bool extended, const Win32KeyState& state);
