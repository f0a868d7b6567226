// Fills done again over a remembered picture: whatever changed in between,
// a fill must leave exactly what a fresh fill leaves.
#include <algorithm>
#include <cstdint>
#include <vector>

#include "tests/test_support.h"

namespace {

class FloodFillMemoryTest : public GameTest {};

using Pixels = std::array<std::uint8_t, maxScreenWidth * maxScreenHeight>;

// The pixels of the clip reachable from (x, y) through their four
// neighbours without touching the border colour.
std::vector<char> reached(const Pixels& pixels, int x, int y, int border) {
    const Viewport clip = display.viewport;
    const int width = display.screen.width;
    std::vector<char> seen(pixels.size());
    std::vector<std::pair<int, int>> stack{{x, y}};
    while (!stack.empty()) {
        auto [px, py] = stack.back();
        stack.pop_back();
        const std::size_t i = static_cast<std::size_t>(py * width + px);
        if (!clip.contains(px, py) || seen[i] || pixels[i] == border) continue;
        seen[i] = 1;
        stack.insert(stack.end(), {{px + 1, py}, {px - 1, py}, {px, py + 1}, {px, py - 1}});
    }
    return seen;
}

// The plain boundary fill on a copy of the screen.
Pixels plainFill(Pixels pixels, int x, int y, int fill, int border) {
    const std::vector<char> seen = reached(pixels, x, y, border);
    for (std::size_t i = 0; i < pixels.size(); ++i)
        if (seen[i]) pixels[i] = static_cast<std::uint8_t>(fill);
    return pixels;
}

// The border pixels beside the reached ones, where an opening lets a fill
// further; with `outermost`, only those beyond the reached pixels' bounding
// box, the last a fill's reach depends on.
std::vector<std::size_t> bordersBeside(const std::vector<char>& seen, const Pixels& pixels, int border,
                                       bool outermost) {
    const int width = display.screen.width, height = display.screen.height;
    auto wasReached = [&](int x, int y) {
        return x >= 0 && x < width && y >= 0 && y < height && seen[static_cast<std::size_t>(y * width + x)];
    };
    const Viewport clip = display.viewport;
    const int left = std::max(0, clip.x1 - 1), right = std::min(width - 1, clip.x2 + 1);
    const int top = std::max(0, clip.y1 - 1), bottom = std::min(height - 1, clip.y2 + 1);
    Viewport box{width, height, -1, -1};
    for (int y = clip.y1; y <= clip.y2; ++y)
        for (int x = clip.x1; x <= clip.x2; ++x)
            if (wasReached(x, y))
                box = Viewport{std::min(box.x1, x), std::min(box.y1, y), std::max(box.x2, x), std::max(box.y2, y)};
    std::vector<std::size_t> found;
    for (int y = top; y <= bottom; ++y)
        for (int x = left; x <= right; ++x) {
            const std::size_t i = static_cast<std::size_t>(y * width + x);
            const bool beside =
                wasReached(x - 1, y) || wasReached(x + 1, y) || wasReached(x, y - 1) || wasReached(x, y + 1);
            if (pixels[i] == border && beside && (!outermost || !box.contains(x, y))) found.push_back(i);
        }
    return found;
}

// Whether the latest fill wrote what the memory held for the one before it:
// then the same remembered fill was used again, and nothing new remembered.
struct ReplayWatch {
    std::uint64_t uses = shortcuts.fills.uses;
    std::size_t latest = latestFill();
    static std::size_t latestFill() {
        const auto& fills = shortcuts.fills.fills;
        return static_cast<std::size_t>(
            std::max_element(fills.begin(), fills.end(),
                             [](const RememberedFill& a, const RememberedFill& b) { return a.lastUse < b.lastUse; }) -
            fills.begin());
    }
    bool replayed() const { return shortcuts.fills.uses == uses + 1 && latestFill() == latest; }
};

bool marksClear() {
    const auto& visited = display.fillScratch.visited;
    return std::all_of(visited.begin(), visited.end(), [](std::uint64_t word) { return word == 0; });
}

// A fill checked against the plain one, with the pen, the drawing colour
// and the change count it must leave (none from outside the viewport).
// Returns whether it was a replay.
bool checkedFill(int x, int y, int fill, int border, const std::string& what) {
    const Pixels expected = plainFill(framebuffer().pixels, x, y, fill, border);
    const std::uint64_t changes = framebuffer().changeCount + (display.viewport.contains(x, y) ? 1 : 0);
    const ReplayWatch watch;
    floodFill(x, y, fill, border);
    EXPECT_EQ(framebuffer().pixels, expected) << what;
    EXPECT_EQ(display.pen.pixelX(), x) << what;
    EXPECT_EQ(display.pen.pixelY(), y) << what;
    EXPECT_EQ(display.drawingColour, fill) << what;
    EXPECT_EQ(framebuffer().changeCount, changes) << what;
    EXPECT_TRUE(marksClear()) << what;
    return watch.replayed();
}

// A box outlined in colour 7 from (140, 110) to (160, 130), filled from
// (150, 120): its spans cover 141..159 x 111..129, so the fill reads the
// box itself, and nothing outside it.
TEST_F(FloodFillMemoryTest, RepeatedFillMeetsEachKindOfChange) {
    struct Case {
        const char* what;
        void (*change)();
        int fill = 15;
        bool replays = false;
    };
    const Case cases[] = {
        {"nothing changed", [] {}, 15, true},
        {"opened on the right edge", [] { setPixel(160, 120, 0); }},
        {"opened on the left edge", [] { setPixel(140, 125, 0); }},
        {"opened on the top edge", [] { setPixel(145, 110, 0); }},
        {"opened on the bottom edge", [] { setPixel(155, 130, 0); }},
        {"outline pixel moved inwards", [] {
             setPixel(160, 115, 0);
             setPixel(159, 115, 7);
         }},
        {"wall across the inside", [] { drawLine(141, 118, 159, 118, 7); }},
        {"another colour inside", [] { setPixel(150, 112, 4); }},
        {"border colour just right of the box", [] { setPixel(161, 120, 7); }, 15, true},
        {"another colour just above the box", [] { setPixel(150, 109, 4); }, 15, true},
        {"corner pixel taken out", [] { setPixel(140, 110, 0); }},
        {"fill colour", [] {}, 14},
        {"fill colour the border colour", [] {}, 7},
        {"viewport narrowed into the box", [] { display.viewport.x2 = 155; }},
        {"viewport widened", [] { display.viewport.x1 = 99; }},
        {"viewport to the box's inside", [] { display.viewport = Viewport{141, 111, 159, 129}; }},
    };
    for (const Case& c : cases) {
        resetDisplayServices();
        setScreenMode(ScreenMode::HiRes16);
        setViewport(100, 80, 199, 159, 8);
        drawLine(140, 110, 160, 110, 7);
        drawLine(160, 110, 160, 130, 7);
        drawLine(160, 130, 140, 130, 7);
        drawLine(140, 130, 140, 110, 7);
        drawLine(145, 125, 155, 115, 0);
        setPixel(150, 120, 3);
        const Pixels picture = framebuffer().pixels;
        checkedFill(150, 120, 15, 7, c.what);
        display.screen.pixels = picture;
        c.change();
        EXPECT_EQ(checkedFill(150, 120, c.fill, 7, c.what), c.replays) << c.what;
    }
}

TEST_F(FloodFillMemoryTest, ReplayKeepsToTheModeOfTheScreen) {
    for (const ScreenMode mode : {ScreenMode::HiRes16, ScreenMode::LowRes256, ScreenMode::HiRes16}) {
        setScreenMode(mode);
        drawCircle(40, 30, 6, 7);
        const Pixels picture = framebuffer().pixels;
        checkedFill(40, 30, 15, 7, "first");
        display.screen.pixels = picture;
        EXPECT_TRUE(checkedFill(40, 30, 15, 7, "again"));
    }
}

// Random shapes filled, then mostly put back as they were, changed in a few
// pixels, the fill colour, the viewport or the start, and filled again.
TEST_F(FloodFillMemoryTest, RandomRepeatedFillsMatchThePlainFill) {
    std::uint32_t seed = 12345;
    auto roll = [&seed](int n) {
        seed = seed * 1664525u + 1013904223u;
        return static_cast<int>((seed >> 8) % static_cast<std::uint32_t>(n));
    };
    int replays = 0;
    constexpr int shapes = 600;
    for (int shape = 0; shape < shapes; ++shape) {
        resetDisplayServices();
        setScreenMode(roll(4) == 0 ? ScreenMode::LowRes256 : ScreenMode::HiRes16);
        const int w = framebuffer().width, h = framebuffer().height;
        const int x1 = roll(w - 4), y1 = roll(h - 4);
        const Viewport clip{x1, y1, std::min(w - 1, x1 + 3 + roll(38)), std::min(h - 1, y1 + 3 + roll(38))};
        const int borderShare = 15 + roll(35);
        auto randomPixel = [&] {  // within the clip grown by two
            const int x = std::clamp(clip.x1 - 2 + roll(clip.x2 - clip.x1 + 5), 0, w - 1);
            const int y = std::clamp(clip.y1 - 2 + roll(clip.y2 - clip.y1 + 5), 0, h - 1);
            display.screen.pixels[static_cast<std::size_t>(y * w + x)] =
                static_cast<std::uint8_t>(roll(100) < borderShare ? 3 : roll(3));
        };
        for (int i = 0; i < (clip.x2 - clip.x1 + 5) * (clip.y2 - clip.y1 + 5) * 2; ++i) randomPixel();
        display.viewport = clip;
        int x = clip.x1 + roll(clip.x2 - clip.x1 + 1), y = clip.y1 + roll(clip.y2 - clip.y1 + 1);
        int fill = roll(5);
        const Pixels picture = framebuffer().pixels;
        const std::string what = "shape " + std::to_string(shape);
        checkedFill(x, y, fill, 3, what);
        if (roll(4) != 0) display.screen.pixels = picture;
        const std::vector<std::size_t> openings = bordersBeside(reached(picture, x, y, 3), picture, 3, roll(2));
        if (!openings.empty() && roll(2) == 0)
            display.screen.pixels[openings[static_cast<std::size_t>(roll(static_cast<int>(openings.size())))]] =
                static_cast<std::uint8_t>(roll(3));
        for (int changes = roll(4) == 0 ? roll(4) : 0; changes > 0; --changes) randomPixel();
        switch (roll(12)) {
        case 0: fill = roll(5); break;
        case 1: display.viewport.x2 = std::max(clip.x1, clip.x2 - 1); break;
        case 2: display.viewport.y1 = std::max(0, clip.y1 - 1); break;
        case 3: x = clip.x1 + roll(clip.x2 - clip.x1 + 1); break;
        default: break;
        }
        replays += checkedFill(x, y, fill, 3, what + " again");
    }
    EXPECT_GT(replays, shapes / 5);
}

}  // namespace
