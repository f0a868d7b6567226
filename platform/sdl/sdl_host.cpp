// STUB: the SDL2 window host (to be written).
#include <cstdio>

#include "platform/sdl/window_host.h"

int runWindowGame(const WindowOptions&) {
    std::fputs("kestraval: the window is not there yet; use --headless --script FILE\n", stderr);
    return 1;
}
