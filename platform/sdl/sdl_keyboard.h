// SDL's key events in the terms of the PC keyboard (platform/key_translation.h
// and platform/shift_state.h).
#pragma once

#include <SDL.h>

#include <optional>

#include "platform/key_translation.h"
#include "platform/shift_state.h"

// The PC key at the key's position on a US keyboard, with the shift and lock
// state of the moment; nothing for a modifier or a key the PC lacks.
std::optional<PcKeyPress> pcKeyPress(SDL_Scancode scancode, Uint16 modifiers);

// The modifier keys as SDL's modifier state has them; Insert is kept by the
// host, which toggles it.
ModifierKeys modifierKeys(Uint16 modifiers, bool insert);
