// Boundary fills.
#include <cstdint>
#include <vector>

#include "tests/test_support.h"

namespace {

class FloodFillTest : public GameTest {};

using Pixels = std::array<std::uint8_t, maxScreenWidth * maxScreenHeight>;

// The pixels a fill from (x, y) must reach: 4-connected, inside the clip,
// never through the border colour.
std::vector<char> reachable(int x, int y, int border, const Viewport& clip) {
    std::vector<char> seen(640 * 480);
    std::vector<std::pair<int, int>> stack{{x, y}};
    while (!stack.empty()) {
        auto [px, py] = stack.back();
        stack.pop_back();
        if (!clip.contains(px, py) || pixelAt(px, py) == border) continue;
        char& s = seen[static_cast<std::size_t>(py * 640 + px)];
        if (s) continue;
        s = 1;
        stack.insert(stack.end(), {{px + 1, py}, {px - 1, py}, {px, py + 1}, {px, py - 1}});
    }
    return seen;
}

// Scatters pixels of colours 0..3 over the clip, about `borderShare` percent
// of them in the border colour 3.
void scatter(const Viewport& clip, int borderShare, std::uint32_t seed) {
    for (int y = clip.y1; y <= clip.y2; ++y)
        for (int x = clip.x1; x <= clip.x2; ++x) {
            seed = seed * 1664525u + 1013904223u;
            const int roll = static_cast<int>((seed >> 8) % 100);
            setPixel(x, y, roll < borderShare ? 3 : roll % 3);
        }
}

TEST_F(FloodFillTest, FillsExactlyTheReachablePixelsOfScatteredShapes) {
    struct Case {
        int borderShare;
        std::uint32_t seed;
        int fill;  // also 3, the border colour, and 1, present inside
    };
    for (const Case& c : {Case{20, 1, 5}, Case{35, 2, 5}, Case{45, 3, 1}, Case{40, 4, 3}, Case{0, 5, 2}, Case{4, 6, 1}, Case{9, 7, 5}}) {
        setScreenMode(ScreenMode::HiRes16);
        setViewport(100, 80, 259, 199, 3);
        const Viewport clip = display.viewport;
        scatter(clip, c.borderShare, c.seed);
        setPixel(180, 140, 0);
        const Pixels before = framebuffer().pixels;
        const std::vector<char> expected = reachable(180, 140, 3, clip);
        floodFill(180, 140, c.fill, 3);
        for (int y = 0; y < 480; ++y)
            for (int x = 0; x < 640; ++x) {
                const std::size_t i = static_cast<std::size_t>(y * 640 + x);
                ASSERT_EQ(pixelAt(x, y), expected[i] ? c.fill : before[i]) << "case " << c.seed << " at " << x << "," << y;
            }
    }
}

TEST_F(FloodFillTest, FillColourOtherThanBorderFillsTheInsideSolid) {
    setViewport(10, 10, 100, 100, 0);
    drawCircle(50, 50, 30, 4);
    fillBox(45, 45, 55, 55, 2);  // already the fill colour: must be crossed
    drawLine(35, 50, 65, 50, 7);  // another colour: must be painted over
    floodFill(50, 40, 2, 4);
    EXPECT_EQ(pixelAt(50, 50), 2);
    EXPECT_EQ(pixelAt(50, 70), 2);
    EXPECT_EQ(pixelAt(35, 50), 2);
    EXPECT_EQ(countColour(7, 0, 0, 639, 479), 0);
    EXPECT_EQ(countColour(2, 0, 0, 19, 479) + countColour(2, 81, 0, 639, 479), 0);  // stays inside
    EXPECT_EQ(pixelAt(50, 20), 4);
    EXPECT_EQ(display.drawingColour, 2);
    EXPECT_EQ(display.pen.pixelX(), 50);
    EXPECT_EQ(display.pen.pixelY(), 40);
}

TEST_F(FloodFillTest, StartOnTheBorderOrOutsideTheViewportChangesNothing) {
    setViewport(200, 200, 300, 300, 6);
    drawCircle(250, 250, 20, 4);
    const Pixels before = framebuffer().pixels;
    floodFill(270, 250, 9, 4);  // on the outline
    EXPECT_EQ(framebuffer().pixels, before);
    floodFill(150, 150, 9, 4);  // outside the viewport
    floodFill(199, 250, 9, 4);  // on the frame, just outside
    EXPECT_EQ(framebuffer().pixels, before);
    EXPECT_EQ(display.pen.pixelX(), 199);
    EXPECT_EQ(display.pen.pixelY(), 250);
}

TEST_F(FloodFillTest, OpenAreaStopsAtTheViewport) {
    setViewport(300, 100, 339, 119, 8);
    floodFill(310, 110, 12, 4);
    EXPECT_EQ(countColour(12, 0, 0, 639, 479), 40 * 20);
    EXPECT_EQ(countColour(12, 300, 100, 339, 119), 40 * 20);
    EXPECT_EQ(countColour(8, 299, 99, 340, 120), 2 * 42 + 2 * 20);
}

// Each fill must leave no visited mark behind for the next one, whatever
// rows and mode it used.
TEST_F(FloodFillTest, FillsInTurnEachReachTheirWholeArea) {
    setViewport(10, 10, 49, 49, 0);
    for (int colour : {1, 2, 3, 4, 5}) {
        floodFill(20, 20, colour, 15);
        EXPECT_EQ(countColour(colour, 10, 10, 49, 49), 40 * 40) << colour;
    }
    resetViewport();
    floodFill(5, 5, 6, 5);  // round the filled box, to the screen's edges
    EXPECT_EQ(countColour(6, 0, 0, 639, 479), 640 * 480 - 40 * 40);
    setScreenMode(ScreenMode::LowRes256);
    floodFill(0, 0, 200, 7);
    EXPECT_EQ(countColour(200, 0, 0, 319, 199), 320 * 200);
    setScreenMode(ScreenMode::HiRes16);
    floodFill(639, 479, 9, 4);
    EXPECT_EQ(countColour(9, 0, 0, 639, 479), 640 * 480);
}

}  // namespace
