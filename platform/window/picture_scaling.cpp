/*
 * Turns a framebuffer of palette indices into 32-bit colour at another size. A scaler first works
 * out, for each output column and row, which source pixels it takes and in what proportion.
 * Drawing a range of rows then only looks up those tables, so one scaler can serve many pictures
 * of the same size. Nearest scaling copies a row that repeats the one before, while sharp scaling
 * keeps two stretched source rows and mixes them on edges. The free functions at the end build a
 * scaler for a single call.
 */
#include "platform/window/picture_scaling.h"

#include <algorithm>
#include <utility>
#include <vector>

Colours argbPalette(ScreenMode mode) {
    Colours colours;
    const auto& rgb = palette(mode);
    for (std::size_t i = 0; i < colours.size(); ++i) {
        // Red and green are widened to unsigned 32 bits before shifting, so the channels land in
        // separate bytes under a top byte of ff.
        colours[i] = 0xff000000u | std::uint32_t{rgb[i].r} << 16 | std::uint32_t{rgb[i].g} << 8 | rgb[i].b;
    }
    return colours;
}

std::vector<SharpTap> sharpTaps(int count, int sourceCount) {
    std::vector<SharpTap> taps(static_cast<std::size_t>(std::max(count, 0)));
    // An empty source would make the division below divide by zero, so it yields taps that are all
    // zero.
    if (sourceCount <= 0) return taps;
    // Rounded up, so the repeated source is never smaller than the output: 2 pixels over 5 repeat
    // 3 times, making 6. Where the output is an exact multiple, every weight comes out 0 and
    // nothing is blurred.
    const long long repeat = std::max(1, (count + sourceCount - 1) / sourceCount);
    const long long large = repeat * sourceCount;
    for (int i = 0; i < count; ++i) {
        // The centre of output pixel i on the repeated source, less half a
        // pixel, in 256ths: ((i + 1/2) * large / count - 1/2) * 256.
        const long long at = std::max(0LL, ((2LL * i + 1) * large - count) * 128 / count);
        const long long pixel = at / 256;
        // The last repeated pixel has no neighbour, so it is paired with itself and the index
        // stays inside the source.
        const long long next = std::min(pixel + 1, large - 1);
        SharpTap& tap = taps[static_cast<std::size_t>(i)];
        tap.first = static_cast<int>(pixel / repeat);
        tap.second = static_cast<int>(next / repeat);
        // Two repeats of one source pixel need no mixing. With 5 over 2, output pixel 2 has at =
        // 640, between repeats 2 and 3, which are source pixels 0 and 1, at weight 128.
        tap.weight = tap.first == tap.second ? 0 : static_cast<int>(at % 256);
    }
    return taps;
}

namespace {
// The source index under the centre of each of `count` output pixels, as
// taps that take nothing from a second pixel.
std::vector<SharpTap> nearestTaps(int count, int sourceCount) {
    std::vector<SharpTap> taps(static_cast<std::size_t>(std::max(count, 0)));
    for (int i = 0; i < count; ++i) {
        // The odd factor 2i + 1 stays below 2 * count, so the index stays below sourceCount. With
        // 5 over 2, pixel 1 gives 6 / 10 = 0 and pixel 2 gives 10 / 10 = 1.
        const int index = static_cast<int>((2LL * i + 1) * sourceCount / (2LL * count));
        taps[static_cast<std::size_t>(i)] = {index, index, 0};
    }
    return taps;
}

// Each channel (ca * (256 - weight) + cb * weight + 128) / 256, two
// channels at a time: a channel's sum stays below 65536, so none carries
// into the next.
std::uint32_t mix(std::uint32_t a, std::uint32_t b, int weight) {
    // Returns the colour untouched, its top byte included; any mixed colour gets ff there instead.
    if (weight == 0) return a;
    const auto w = static_cast<std::uint32_t>(weight), rest = 256 - w;
    // Red and blue sit 16 bits apart, which leaves each the room its product needs. Mixing 0 and
    // 255 at weight 128 gives (32640 + 128) / 256 = 128.
    const std::uint32_t redBlue = ((a & 0xff00ffu) * rest + (b & 0xff00ffu) * w + 0x800080u) >> 8 & 0xff00ffu;
    const std::uint32_t green = ((a & 0xff00u) * rest + (b & 0xff00u) * w + 0x8000u) >> 8 & 0xff00u;
    return 0xff000000u | redBlue | green;
}
}  // namespace

PictureScaler::PictureScaler(int sourceWidth, int sourceHeight, int width, int height, bool sharp)
    : sourceWidth(sourceWidth),
      sourceHeight(sourceHeight),
      width(std::max(width, 0)),
      height(std::max(height, 0)),
      sharp(sharp),
      columns(sharp ? sharpTaps(width, sourceWidth) : nearestTaps(width, sourceWidth)),
      rows(sharp ? sharpTaps(height, sourceHeight) : nearestTaps(height, sourceHeight)) {}

void PictureScaler::scaleRows(const Framebuffer& screen, const Colours& colours, int first, int last,
                              std::uint32_t* out, int pitch) const {
    // The range is cut to the output, but `out` still means row 0, so a partial draw lands at its
    // proper height. The screen must have the source size given to the constructor, since the
    // tables index its pixels unchecked.
    first = std::max(first, 0);
    last = std::min(last, height);
    if (first >= last || width == 0) return;
    if (sharp) {
        sharpRows(screen, colours, first, last, out, pitch);
    } else {
        nearestRows(screen, colours, first, last, out, pitch);
    }
}

void PictureScaler::nearestRows(const Framebuffer& screen, const Colours& colours, int first, int last,
                                std::uint32_t* out, int pitch) const {
    const std::uint32_t* previous = nullptr;
    // No source row is -1, so the first row drawn is scaled afresh even when the range begins amid
    // repeats.
    int previousRow = -1;
    for (int y = first; y < last; ++y) {
        std::uint32_t* line = out + static_cast<std::ptrdiff_t>(y) * pitch;
        const int row = rows[static_cast<std::size_t>(y)].first;
        if (row == previousRow) {
            // Rows repeated by the scaling are copied whole.
            std::copy(previous, previous + width, line);
            continue;
        }
        const std::uint8_t* source = &screen.pixels[static_cast<std::size_t>(row * screen.width)];
        for (int x = 0; x < width; ++x) line[x] = colours[source[columns[static_cast<std::size_t>(x)].first]];
        previous = line;
        previousRow = row;
    }
}

// Each source row is scaled across once for the output rows that share it;
// only the rows and columns on an edge mix two.
void PictureScaler::sharpRows(const Framebuffer& screen, const Colours& colours, int first, int last,
                              std::uint32_t* out, int pitch) const {
    std::vector<std::uint32_t> upper(static_cast<std::size_t>(width)), lower(upper.size());
    int upperRow = -1, lowerRow = -1;
    const auto across = [&](int row, std::vector<std::uint32_t>& line) {
        const std::uint8_t* source = &screen.pixels[static_cast<std::size_t>(row * screen.width)];
        for (std::size_t x = 0; x < line.size(); ++x) {
            const SharpTap& column = columns[x];
            line[x] = mix(colours[source[column.first]], colours[source[column.second]], column.weight);
        }
    };
    for (int y = first; y < last; ++y) {
        const SharpTap& row = rows[static_cast<std::size_t>(y)];
        // Going down the picture, the lower row of an edge becomes the upper row of what follows.
        // Swapping the buffers along with their row numbers reuses it without scaling it again.
        if (row.first != upperRow && row.first == lowerRow) {
            std::swap(upper, lower);
            std::swap(upperRow, lowerRow);
        }
        if (row.first != upperRow) {
            across(row.first, upper);
            upperRow = row.first;
        }
        std::uint32_t* line = out + static_cast<std::ptrdiff_t>(y) * pitch;
        // Away from an edge one source row is enough, so the lower buffer is neither filled nor
        // read.
        if (row.weight == 0) {
            std::copy(upper.begin(), upper.end(), line);
            continue;
        }
        if (row.second != lowerRow) {
            across(row.second, lower);
            lowerRow = row.second;
        }
        for (std::size_t x = 0; x < upper.size(); ++x) line[x] = mix(upper[x], lower[x], row.weight);
    }
}

void scalePicture(const Framebuffer& screen, int width, int height, std::uint32_t* out, int pitch) {
    const PictureScaler scaler(screen.width, screen.height, width, height, false);
    scaler.scaleRows(screen, argbPalette(screen.mode), 0, height, out, pitch);
}

void scalePictureSharp(const Framebuffer& screen, int width, int height, std::uint32_t* out, int pitch) {
    const PictureScaler scaler(screen.width, screen.height, width, height, true);
    scaler.scaleRows(screen, argbPalette(screen.mode), 0, height, out, pitch);
}
