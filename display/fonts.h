// The two character fonts of the screen modes, embedded at build time from
// the console's PSF fonts. Glyphs are indexed by character code (Latin-1);
// each row is one byte, the leftmost pixel in the top bit.
#pragma once

#include <array>
#include <cstdint>

struct Font {
    int height;
    std::array<std::array<std::uint8_t, 16>, 256> glyphs;
};

extern const Font font8x16;  // HiRes16
extern const Font font8x8;   // LowRes256
