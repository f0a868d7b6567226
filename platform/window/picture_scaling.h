// The framebuffer in true colour, scaled to any size by repeating pixels
// (nearest neighbour), for renderers that would otherwise scale it slowly
// themselves; or sharply: pixels repeated a whole number of times, then one
// smooth step to the size asked for.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "display/framebuffer.h"

// 0xAARRGGBB of each palette index, opaque.
std::array<std::uint32_t, 256> argbPalette(ScreenMode mode);

// Writes the picture scaled to width x height into `out`, whose rows are
// `pitch` pixels apart. Each output pixel shows the source pixel under its
// centre.
void scalePicture(const Framebuffer& screen, int width, int height, std::uint32_t* out, int pitch);

// One output pixel along an axis of the sharp scaling: the two source pixels
// it lies between and how much of the second it takes, in 256ths.
struct SharpTap {
    int first = 0, second = 0, weight = 0;
    bool operator==(const SharpTap&) const = default;
};

// `count` output pixels over `sourceCount` source pixels: the source
// repeated by the smallest whole number that reaches `count`, then sampled
// linearly at each output pixel's centre.
std::vector<SharpTap> sharpTaps(int count, int sourceCount);

// As scalePicture, sharply: only the output pixels on a boundary between two
// screen pixels mix their colours.
void scalePictureSharp(const Framebuffer& screen, int width, int height, std::uint32_t* out, int pitch);
