// The short strokes of the turtle macros: a pad cross or a sprite outline
// is a handful of lines a few pixels long, nearly always wholly inside the
// viewport. Such a line needs none of the clipping arithmetic of a general
// line: it is stepped straight through the framebuffer.
#include <algorithm>
#include <cstdlib>
#include <utility>

#include "display/display_state.h"

namespace {

bool inside(std::int64_t x, std::int64_t y) {
    const Framebuffer& screen = display.screen;
    return display.viewport.contains(x, y) && x >= 0 && y >= 0 && x < screen.width && y < screen.height;
}

// Both ends inside: every pixel between them is too. The pixels are those of
// drawClippedLine: ordered and stepped along the longer axis from the lower
// end, at step i the pixel across is floor((2 i dy + dx) / (2 dx)) away.
void drawLineInside(std::int64_t x1, std::int64_t y1, std::int64_t x2, std::int64_t y2, int colour) {
    const bool steep = std::llabs(y2 - y1) > std::llabs(x2 - x1);
    if (steep) {
        std::swap(x1, y1);
        std::swap(x2, y2);
    }
    if (x2 < x1) {
        std::swap(x1, x2);
        std::swap(y1, y2);
    }
    Framebuffer& screen = display.screen;
    const std::int64_t width = screen.width;
    const std::int64_t dx = x2 - x1, dy = std::llabs(y2 - y1);
    const std::int64_t along = steep ? width : 1;
    const std::int64_t across = (steep ? 1 : width) * (y2 >= y1 ? 1 : -1);
    std::int64_t at = steep ? x1 * width + y1 : y1 * width + x1;
    // Level or upright, as the pad crosses are: a stretch of one row, or of
    // one column a row's width apart.
    if (dy == 0 && !steep) {
        std::fill_n(screen.pixels.begin() + at, dx + 1, static_cast<std::uint8_t>(colour));
        return;
    }
    if (dy == 0) {
        for (const std::int64_t end = at + dx * along; at <= end; at += along)
            screen.pixels[static_cast<std::size_t>(at)] = static_cast<std::uint8_t>(colour);
        return;
    }
    // The remainder of 2 i dy + dx over 2 dx, carried from step to step.
    const std::int64_t twoDx = 2 * dx, twoDy = 2 * dy;
    std::int64_t remainder = dx;
    for (std::int64_t i = 0; i <= dx; ++i) {
        screen.pixels[static_cast<std::size_t>(at)] = static_cast<std::uint8_t>(colour);
        at += along;
        remainder += twoDy;
        if (remainder >= twoDx) {
            remainder -= twoDx;
            at += across;
        }
    }
}

}  // namespace

void drawPenLine(std::int64_t x1, std::int64_t y1, std::int64_t x2, std::int64_t y2, int colour) {
    if (inside(x1, y1) && inside(x2, y2))
        drawLineInside(x1, y1, x2, y2, colour);
    else
        drawClippedLine(x1, y1, x2, y2, colour);
}
