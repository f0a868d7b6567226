// Whether anything manages the game's window. On an X display with no
// window manager, nobody answers a request for full screen: the window keeps
// its size while SDL takes it for the whole display.
#pragma once

#include <SDL.h>

// True only on X11 when no window manager has announced itself on the
// window's screen.
bool unmanagedX11Window(SDL_Window* window);
