// The framebuffer in true colour, scaled to any size by repeating pixels
// (nearest neighbour), for renderers that would otherwise scale it slowly
// themselves; or sharply: pixels repeated a whole number of times, then one
// smooth step to the size asked for.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "display/framebuffer.h"

// The true colour of each palette index, 8 bits a channel, in whatever
// order the output wants; the top byte is written as it stands.
using Colours = std::array<std::uint32_t, 256>;

// 0xAARRGGBB of each palette index, opaque.
Colours argbPalette(ScreenMode mode);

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

// One scaling of a source size to an output size, its tables made once.
// Nearest: each output pixel shows the source pixel under its centre, and
// only the `first` of each tap is used. Sharp: only the output pixels on a
// boundary between two screen pixels mix their colours.
class PictureScaler {
public:
    PictureScaler(int sourceWidth, int sourceHeight, int width, int height, bool sharp);

    bool scales(int fromWidth, int fromHeight, int toWidth, int toHeight, bool sharpOnes) const {
        return fromWidth == sourceWidth && fromHeight == sourceHeight && toWidth == width && toHeight == height &&
               sharpOnes == sharp;
    }
    int outputWidth() const { return width; }
    int outputHeight() const { return height; }
    // The source rows output row y shows (the same twice where it shows one).
    const SharpTap& sourceRows(int y) const { return rows[static_cast<std::size_t>(y)]; }

    // Writes output rows first .. last - 1 of the picture into `out` (the
    // output's top left), whose rows are `pitch` pixels apart.
    void scaleRows(const Framebuffer& screen, const Colours& colours, int first, int last, std::uint32_t* out,
                   int pitch) const;

private:
    void nearestRows(const Framebuffer& screen, const Colours& colours, int first, int last, std::uint32_t* out,
                     int pitch) const;
    void sharpRows(const Framebuffer& screen, const Colours& colours, int first, int last, std::uint32_t* out,
                   int pitch) const;

    int sourceWidth, sourceHeight, width, height;
    bool sharp;
    std::vector<SharpTap> columns, rows;
};

// Writes the picture scaled to width x height into `out`, whose rows are
// `pitch` pixels apart. Each output pixel shows the source pixel under its
// centre.
void scalePicture(const Framebuffer& screen, int width, int height, std::uint32_t* out, int pitch);

// As scalePicture, sharply: only the output pixels on a boundary between two
// screen pixels mix their colours.
void scalePictureSharp(const Framebuffer& screen, int width, int height, std::uint32_t* out, int pitch);
