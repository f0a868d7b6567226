// A whole run in the window, for any window system: from the keyboard (and
// the pad), perhaps going on from a recorded flight, kept and perhaps
// recorded; or from a script; and the state at its end, when asked for.
#pragma once

#include <functional>
#include <memory>

#include "platform/headless/listened_host.h"
#include "platform/window/game_window.h"
#include "platform/window/window_options.h"
#include "sound/sound_options.h"

// What a window system provides: its windows, and the sound device that
// hears the game (none: the game plays silently).
struct WindowSystem {
    WindowOpener open;
    std::function<std::unique_ptr<SoundListener>(const SoundOptions&)> hear;
};

// runWindowGame with the windows and the sound of `system`.
int runWindowGameIn(const WindowOptions& options, const WindowSystem& system);
