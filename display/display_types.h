// The small value types of the display services: pixel coordinates, the
// viewport, the pen and the text cursor.
#pragma once

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <optional>

#include "display/framebuffer.h"

// A whole-pixel coordinate, or nothing for a point that cannot be drawn
// (infinite, NaN, or too far away for any drawing to reach the screen).
using PixelCoordinate = std::optional<std::int64_t>;

// The nearest whole number, halves to even, as the C library's nearbyint
// has it, for |value| up to 2^51: beside 1.5 x 2^52 a double has no
// fraction bits, so the addition itself rounds, and keeps the parity.
inline std::int64_t nearestWhole(double value) {
#if FLT_EVAL_METHOD == 0
    constexpr double noFraction = 0x1.8p52;
    return static_cast<std::int64_t>((value + noFraction) - noFraction);
#else
    return static_cast<std::int64_t>(std::nearbyint(value));
#endif
}


struct Viewport {
    int x1 = 0, y1 = 0, x2 = maxScreenWidth - 1, y2 = maxScreenHeight - 1;
    bool contains(std::int64_t x, std::int64_t y) const { return x >= x1 && x <= x2 && y >= y1 && y <= y2; }
};

// The pen in 1/256 pixel: the last point referenced, plus the fractions
// that turtle macros carry. It goes wherever a point or a move takes it,
// however far, and stays exact. Within `nearPenPixels` of the origin on
// both axes it is held in `x` and `y` alone. Farther out it is `far`:
// (`farX`, `farY`) is a whole pixel, held as a double (exactly, up to 2^53,
// and no macro text can come back from farther), and `x` and `y` are pen
// units from there, so the moves made from a far pen add up exactly too.
constexpr std::int64_t penUnit = 256;
constexpr double nearPenPixels = 0x1p48;
struct Pen {
    std::int64_t x = penUnit / 2, y = penUnit / 2;
    bool far = false;
    double farX = 0, farY = 0;
    // The pixel holding a near pen: a shift is the floor of the division.
    std::int64_t pixelX() const { return x >> 8; }
    std::int64_t pixelY() const { return y >> 8; }
};
static_assert(penUnit == 1 << 8);

// The same place held the way its distance asks: near or far.
Pen settledPen(const Pen& pen);

struct TextCursor {
    int row = 1;
    int column = 1;  // may stand one past the last column: a pending wrap
};

constexpr int maxTextRows = 30;     // the tallest text grid, HiRes16
constexpr int maxTextColumns = 80;  // the widest
