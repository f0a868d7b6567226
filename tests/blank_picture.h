// A black framebuffer of a mode and size, for the window's scaling tests.
#pragma once

#include "display/framebuffer.h"

inline Framebuffer blankPicture(ScreenMode mode, int width, int height) {
    Framebuffer screen;
    screen.mode = mode;
    screen.width = width;
    screen.height = height;
    return screen;
}
