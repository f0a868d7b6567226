// The framebuffer in true colour, scaled to any size by repeating pixels
// (nearest neighbour), for renderers that would otherwise scale it slowly
// themselves.
#pragma once

#include <array>
#include <cstdint>

#include "display/framebuffer.h"

// 0xAARRGGBB of each palette index, opaque.
std::array<std::uint32_t, 256> argbPalette(ScreenMode mode);

// Writes the picture scaled to width x height into `out`, whose rows are
// `pitch` pixels apart. Each output pixel shows the source pixel under its
// centre.
void scalePicture(const Framebuffer& screen, int width, int height, std::uint32_t* out, int pitch);
