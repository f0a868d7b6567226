// A whole run in the window, for any window system: from the keyboard,
// perhaps recorded, or from a script; and the state at its end, when asked
// for.
#pragma once

#include "platform/window/game_window.h"
#include "platform/window/window_options.h"

// runWindowGame with the windows that `open` opens.
int runWindowGameIn(const WindowOptions& options, const WindowOpener& open);
