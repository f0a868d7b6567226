// The screen as a PNG picture, in the colours of its mode's palette.
#pragma once

#include <string>

#include "display/framebuffer.h"

// Writes the screen's pixels (640 x 480 or 320 x 200) as a palette PNG.
// False if the file cannot be written.
bool writePng(const std::string& path, const Framebuffer& screen);
