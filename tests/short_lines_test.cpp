// The macros' strokes: every line drawn through the pen service has the
// pixels of the general clipped line, whether it lies inside the viewport
// or crosses out of it.
#include <cstring>
#include <random>

#include "tests/test_support.h"

namespace {

class ShortLinesTest : public GameTest {};

bool sameScreen(const Framebuffer& a, const Framebuffer& b) {
    return std::memcmp(a.pixels.data(), b.pixels.data(), static_cast<std::size_t>(a.width * a.height)) == 0;
}

TEST_F(ShortLinesTest, PenLinesHaveTheClippedLinesPixels) {
    std::mt19937 random(11);
    auto between = [&](std::int64_t lo, std::int64_t hi) {
        return lo + static_cast<std::int64_t>(random() % static_cast<std::uint32_t>(hi - lo + 1));
    };
    Framebuffer clipped;  // the same screen, drawn with clipped lines
    for (int i = 0; i < 10000; ++i) {
        if (i % 50 == 0) {
            if (i % 2000 == 0) setScreenMode(i % 4000 == 0 ? ScreenMode::HiRes16 : ScreenMode::LowRes256);
            const int width = display.screen.width, height = display.screen.height;
            setViewport(between(-5, width + 5), between(-5, height + 5), between(-5, width + 5),
                        between(-5, height + 5), 1);
            clipped = display.screen;
        }
        const Viewport& v = display.viewport;
        // Mostly short strokes about the viewport, a few anywhere or far away.
        const std::int64_t reach = i % 10 == 0 ? 100000 : 25;
        const std::int64_t x1 = between(v.x1 - 3, v.x2 + 3), y1 = between(v.y1 - 3, v.y2 + 3);
        const std::int64_t x2 = x1 + between(-reach, reach), y2 = y1 + between(-reach, reach);
        const int colour = static_cast<int>(between(0, 255));
        std::swap(clipped, display.screen);
        drawClippedLine(x1, y1, x2, y2, colour);
        std::swap(clipped, display.screen);
        drawPenLine(x1, y1, x2, y2, colour);
        ASSERT_TRUE(sameScreen(display.screen, clipped))
            << "(" << x1 << ", " << y1 << ") to (" << x2 << ", " << y2 << ")";
    }
}

}  // namespace
