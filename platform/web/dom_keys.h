// A browser's key events in the terms of a PC keyboard.
//
// The page hands over each key press by its DOM `code`: the key's place on
// the keyboard, named after the US layout whatever layout the player uses,
// the same way the window host goes by the key's scan code.
#pragma once

#include <optional>
#include <string_view>

#include "platform/key_translation.h"

struct DomKeyState {
    bool shift = false;
    bool capsLock = false;
    bool numLock = false;
};

// The PC key of a DOM `code` ("KeyA", "Digit1", "F2", "ArrowLeft",
// "Numpad7", ...), or nothing for keys that give the game no key value
// (the modifiers, the locks, and keys a PC keyboard does not have).
std::optional<PcKeyPress> pcKeyPressOfDomCode(std::string_view code, const DomKeyState& state);
