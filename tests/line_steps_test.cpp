// Lines step pixel for pixel as their rule says, whether they lie wholly
// inside the viewport, as the macros' short strokes mostly do, or cross
// out of it, near or far.
#include <cstdlib>
#include <random>
#include <utility>

#include "tests/test_support.h"

namespace {

class LineStepsTest : public GameTest {};

// The rule, one pixel at a time: ordered and stepped along the longer axis
// from the lower end; at step i the pixel across lies
// floor((2 i dy + dx) / (2 dx)) from the start; only pixels inside the
// viewport are set.
void referenceLine(Framebuffer& screen, const Viewport& clip, std::int64_t x1, std::int64_t y1, std::int64_t x2,
                   std::int64_t y2, int colour) {
    const bool steep = std::llabs(y2 - y1) > std::llabs(x2 - x1);
    if (steep) {
        std::swap(x1, y1);
        std::swap(x2, y2);
    }
    if (x2 < x1) {
        std::swap(x1, x2);
        std::swap(y1, y2);
    }
    const std::int64_t dx = x2 - x1, dy = std::llabs(y2 - y1), sy = y2 >= y1 ? 1 : -1;
    for (std::int64_t i = 0; i <= dx; ++i) {
        const std::int64_t across = dx == 0 ? 0 : (2 * i * dy + dx) / (2 * dx);
        const std::int64_t a = x1 + i, b = y1 + sy * across;
        const std::int64_t x = steep ? b : a, y = steep ? a : b;
        if (clip.contains(x, y)) screen.pixels[static_cast<std::size_t>(y * screen.width + x)] = static_cast<std::uint8_t>(colour);
    }
}

TEST_F(LineStepsTest, LinesInsideAndCrossingFollowTheRule) {
    std::mt19937 random(11);
    auto between = [&](std::int64_t lo, std::int64_t hi) {
        return lo + static_cast<std::int64_t>(random() % static_cast<std::uint32_t>(hi - lo + 1));
    };
    Framebuffer expected;
    for (int i = 0; i < 10000; ++i) {
        if (i % 50 == 0) {
            if (i % 2000 == 0) setScreenMode(i % 4000 == 0 ? ScreenMode::HiRes16 : ScreenMode::LowRes256);
            const int width = display.screen.width, height = display.screen.height;
            setViewport(between(-5, width + 5), between(-5, height + 5), between(-5, width + 5),
                        between(-5, height + 5), 1);
            expected = display.screen;
        }
        const Viewport& v = display.viewport;
        // Mostly short strokes about the viewport, a few anywhere or far away.
        const std::int64_t reach = i % 10 == 0 ? 100000 : 25;
        const std::int64_t x1 = between(v.x1 - 3, v.x2 + 3), y1 = between(v.y1 - 3, v.y2 + 3);
        const std::int64_t x2 = x1 + between(-reach, reach), y2 = y1 + between(-reach, reach);
        const int colour = static_cast<int>(between(0, 255)) & (display.screen.mode == ScreenMode::HiRes16 ? 15 : 255);
        referenceLine(expected, v, x1, y1, x2, y2, colour);
        drawClippedLine(x1, y1, x2, y2, colour);
        ASSERT_TRUE(display.screen.pixels == expected.pixels)
            << "(" << x1 << ", " << y1 << ") to (" << x2 << ", " << y2 << ")";
    }
}

}  // namespace
