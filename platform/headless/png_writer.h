// The screen as a PNG picture, in the colours of its mode's palette.
#pragma once

#include <string>

#include "display/framebuffer.h"

// The bytes of a palette PNG of the screen's pixels (640 x 480 or
// 320 x 200); empty if the picture cannot be encoded.
std::string pngOfScreen(const Framebuffer& screen);
