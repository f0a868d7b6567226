// Circles, ellipses and arcs.
#include <cmath>
#include <limits>
#include <vector>

#include "tests/test_support.h"

namespace {

class CircleTest : public GameTest {};

CircleOptions withAspect(double aspect) { return CircleOptions{std::nullopt, std::nullopt, aspect}; }

struct Pixel {
    int x, y;
};

std::vector<Pixel> pixelsOf(int colour) {
    std::vector<Pixel> found;
    for (int y = 0; y < framebuffer().height; ++y)
        for (int x = 0; x < framebuffer().width; ++x)
            if (pixelAt(x, y) == colour) found.push_back({x, y});
    return found;
}

// True when the 4-connected region of non-`colour` pixels around (x, y)
// stays off the screen's edge: the outline closes around the point.
bool enclosed(int x, int y, int colour) {
    const int w = framebuffer().width, h = framebuffer().height;
    std::vector<char> seen(static_cast<std::size_t>(w * h));
    std::vector<Pixel> stack{{x, y}};
    while (!stack.empty()) {
        const Pixel p = stack.back();
        stack.pop_back();
        if (p.x < 0 || p.y < 0 || p.x >= w || p.y >= h) return false;
        char& s = seen[static_cast<std::size_t>(p.y * w + p.x)];
        if (s || pixelAt(p.x, p.y) == colour) continue;
        s = 1;
        stack.insert(stack.end(), {{p.x + 1, p.y}, {p.x - 1, p.y}, {p.x, p.y + 1}, {p.x, p.y - 1}});
    }
    return true;
}

// True when every pixel of the colour is reachable from the first through
// its eight neighbours.
bool connected(int colour) {
    std::vector<Pixel> all = pixelsOf(colour);
    if (all.empty()) return true;
    std::vector<char> seen(static_cast<std::size_t>(framebuffer().width * framebuffer().height));
    std::vector<Pixel> stack{all.front()};
    std::size_t reached = 0;
    while (!stack.empty()) {
        const Pixel p = stack.back();
        stack.pop_back();
        if (p.x < 0 || p.y < 0 || p.x >= framebuffer().width || p.y >= framebuffer().height) continue;
        char& s = seen[static_cast<std::size_t>(p.y * framebuffer().width + p.x)];
        if (s || pixelAt(p.x, p.y) != colour) continue;
        s = 1;
        ++reached;
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx) stack.push_back({p.x + dx, p.y + dy});
    }
    return reached == all.size();
}

// How far (x, y) lies from the ellipse, in pixels along its normal roughly:
// the level of the implicit function scaled by the smaller radius.
double offOutline(int x, int y, double cx, double cy, double rx, double ry) {
    const double u = (x - cx) / rx, v = (y - cy) / ry;
    return std::fabs(std::sqrt(u * u + v * v) - 1) * std::min(rx, ry);
}

TEST_F(CircleTest, OutlinesAreClosedConnectedAndOnTheEllipse) {
    struct Case {
        double radius, aspect, rx, ry;
    };
    for (const Case& c : {Case{1, 1, 1, 1}, Case{2, 1, 2, 2}, Case{5, 1, 5, 5}, Case{17, 1, 17, 17},
                          Case{100, 1, 100, 100}, Case{60, 0.5, 60, 30}, Case{60, 3, 20, 60},
                          Case{80, 213.0 / 256, 80, 80 * 213.0 / 256}, Case{200, 0.1, 200, 20}}) {
        setScreenMode(ScreenMode::HiRes16);
        drawCircle(320, 240, c.radius, 11, withAspect(c.aspect));
        SCOPED_TRACE(::testing::Message() << "radius " << c.radius << " aspect " << c.aspect);
        EXPECT_TRUE(enclosed(320, 240, 11));
        EXPECT_TRUE(connected(11));
        for (const Pixel& p : pixelsOf(11)) ASSERT_LE(offOutline(p.x, p.y, 320, 240, c.rx, c.ry), 0.75) << p.x << "," << p.y;
        // The four extreme points.
        EXPECT_EQ(pixelAt(320 + static_cast<int>(std::nearbyint(c.rx)), 240), 11);
        EXPECT_EQ(pixelAt(320 - static_cast<int>(std::nearbyint(c.rx)), 240), 11);
        EXPECT_EQ(pixelAt(320, 240 - static_cast<int>(std::nearbyint(c.ry))), 11);
        EXPECT_EQ(pixelAt(320, 240 + static_cast<int>(std::nearbyint(c.ry))), 11);
        // One pixel wide: no 2 x 2 block of outline anywhere.
        for (const Pixel& p : pixelsOf(11))
            ASSERT_FALSE(pixelAt(p.x + 1, p.y) == 11 && pixelAt(p.x, p.y + 1) == 11 && pixelAt(p.x + 1, p.y + 1) == 11)
                << p.x << "," << p.y;
    }
}

// In each column of an outline's flatter part the pixel lies the rounded
// half chord r sqrt(1 - (d / r)^2) from the centre, for radii small and
// huge (the largest above those worked out in whole numbers).
TEST_F(CircleTest, FlatPartsLieTheRoundedHalfChordFromTheCentre) {
    for (const double r : {3.0, 17.0, 18.0, 40.0, 400.0, 480.0, 1780.0, 4000.0, 54000.0, 700001.0, 2000003.0}) {
        setScreenMode(ScreenMode::HiRes16);
        const double cy = r + 5;
        drawCircle(320, cy, r, 9);
        for (int x = 0; x < 640; ++x) {
            const double d = x - 320;
            if (std::fabs(d) > 0.6 * r) continue;
            const double q = d / r;
            const int top = static_cast<int>(cy - std::nearbyint(r * std::sqrt(1 - q * q)));
            int firstSet = 0;
            while (firstSet < 480 && pixelAt(x, firstSet) != 9) ++firstSet;
            ASSERT_EQ(firstSet, top) << "radius " << r << " column " << x;
        }
    }
}

TEST_F(CircleTest, RadiusRoundsAndTheModeGivesTheDefaultAspect) {
    drawCircle(100, 100, 10.5, 3);  // halves to even: 10
    EXPECT_EQ(pixelAt(110, 100), 3);
    EXPECT_EQ(pixelAt(100, 90), 3);
    EXPECT_EQ(countColour(3, 111, 0, 639, 479), 0);
    setScreenMode(ScreenMode::LowRes256);
    drawCircle(160, 100, 90, 40);  // vertical radius 90 x 213/256 = 74.9
    EXPECT_EQ(pixelAt(250, 100), 40);
    EXPECT_EQ(pixelAt(160, 25), 40);
    EXPECT_EQ(pixelAt(160, 175), 40);
    EXPECT_EQ(countColour(40, 0, 0, 319, 24), 0);
    EXPECT_EQ(display.pen.pixelX(), 160);
    EXPECT_EQ(display.pen.pixelY(), 100);
    EXPECT_EQ(display.drawingColour, 40);
}

TEST_F(CircleTest, ArcRunsCounterClockwiseWithBothEnds) {
    const double r = 50, start = 1.1, end = 3.1;
    drawCircle(300, 200, r, 14, CircleOptions{start, end, std::nullopt});
    EXPECT_EQ(pixelAt(static_cast<int>(std::nearbyint(300 + r * std::cos(start))),
                      static_cast<int>(std::nearbyint(200 - r * std::sin(start)))),
              14);
    EXPECT_EQ(pixelAt(static_cast<int>(std::nearbyint(300 + r * std::cos(end))),
                      static_cast<int>(std::nearbyint(200 - r * std::sin(end)))),
              14);
    EXPECT_EQ(pixelAt(300, 150), 14);  // straight up lies on the way
    EXPECT_TRUE(connected(14));
    // Only the upper-left part: nothing below the centre, nothing right of
    // the start point.
    EXPECT_EQ(countColour(14, 0, 201, 639, 479), 0);
    EXPECT_EQ(countColour(14, 300 + static_cast<int>(std::ceil(r * std::cos(start))) + 1, 0, 639, 479), 0);
    EXPECT_GT(countColour(14, 0, 0, 639, 479), 60);
}

TEST_F(CircleTest, ArcsRunFromStartToEndCounterClockwise) {
    struct Case {
        double start, end;
        Pixel on, off;  // of the circle of radius 40 about (300, 200)
    };
    for (const Case& c : {Case{5.5, 0.5, {340, 200}, {300, 160}},  // past angle 0
                          Case{0.5, 5.5, {300, 160}, {340, 200}},  // the long way round
                          Case{0, 6.28318, {260, 200}, {0, 0}},    // all but a sliver
                          Case{3.14159, 6.28318, {300, 240}, {300, 160}}, Case{1.5, 1.6, {300, 160}, {260, 200}}}) {
        setScreenMode(ScreenMode::HiRes16);
        drawCircle(300, 200, 40, 6, CircleOptions{c.start, c.end, std::nullopt});
        EXPECT_EQ(pixelAt(c.on.x, c.on.y), 6) << c.start << " to " << c.end;
        EXPECT_EQ(pixelAt(c.off.x, c.off.y), 0) << c.start << " to " << c.end;
        EXPECT_TRUE(connected(6)) << c.start << " to " << c.end;
    }
}

// Drawing inside a small viewport gives exactly the full-screen pixels there,
// for circles near, crossing and far from the clip.
TEST_F(CircleTest, ClippedCirclesMatchTheirUnclippedPixels) {
    struct Case {
        double x, y, radius, aspect;
        std::optional<double> start, end;
    };
    const Case cases[] = {
        {320, 240, 100, 1, {}, {}},       {250, 200, 60, 1, {}, {}},         {430, 300, 150, 0.5, {}, {}},
        {320, 240, 180, 1, {}, {}},       {-1500, 240, 1780, 1, {}, {}},     {320, 4290, 4000, 1, {}, {}},
        {900, -200, 600, 1, {}, {}},      {320, 240, 70, 2.5, {}, {}},       {320, 240, 150, 1, 1.1, 3.1},
        {200, 330, 130, 0.8, 5.0, 1.0},   {320, 240, 3, 1, {}, {}},          {320, 240, 0, 1, {}, {}},
        {-50000, 240, 50270, 1, {}, {}},  {330, 250, 120, 213.0 / 256, {}, {}},
        // crossing one corner, from the corner, stretched far across, a far arc
        {700, 480, 300, 1, {}, {}},       {161, 119, 200, 1, {}, {}},        {320, -3800, 4000, 2.5, {}, {}},
        {-2500, -2500, 3900, 1, 5.0, 0.3},
    };
    for (const Case& c : cases) {
        const CircleOptions options{c.start, c.end, c.aspect};
        setScreenMode(ScreenMode::HiRes16);
        drawCircle(c.x, c.y, c.radius, 9, options);
        const auto whole = framebuffer().pixels;
        setScreenMode(ScreenMode::HiRes16);
        setViewport(161, 119, 478, 360, 0);  // 318 x 242
        drawCircle(c.x, c.y, c.radius, 9, options);
        int visible = 0;
        for (int y = 119; y <= 360; ++y)
            for (int x = 161; x <= 478; ++x) {
                const int expected = whole[static_cast<std::size_t>(y * 640 + x)];
                visible += expected == 9;
                ASSERT_EQ(pixelAt(x, y), expected) << c.x << "," << c.y << " r " << c.radius << " at " << x << "," << y;
            }
        EXPECT_EQ(countColour(9, 0, 0, 639, 118) + countColour(9, 0, 361, 639, 479), 0);
        EXPECT_GT(visible, 0) << c.x << "," << c.y << " r " << c.radius;
    }
}

// The same for circles and arcs of every size, here and far away, in clips
// of every shape: nothing lands outside the clip, and inside it the pixels
// are those of the full-screen drawing.
TEST_F(CircleTest, RandomCirclesInRandomClipsMatchTheFullScreenDrawing) {
    std::uint32_t seed = 12345;
    int shown = 0;  // cases with outline pixels inside the clip
    auto uniform = [&seed] {
        seed = seed * 1664525u + 1013904223u;
        return (seed >> 8) / 16777216.0;
    };
    for (int i = 0; i < 400; ++i) {
        const double left = uniform() * 640, top = uniform() * 480, right = uniform() * 640, bottom = uniform() * 480;
        const double scale = std::pow(10.0, uniform() * 4.7);
        const double x = 320 + (uniform() - 0.5) * 2 * scale, y = 240 + (uniform() - 0.5) * 2 * scale;
        // Mostly through a point of the clip, so that most cases show.
        const double towardX = left + (right - left) * uniform() - x, towardY = top + (bottom - top) * uniform() - y;
        const double radius = i % 4 == 0 ? uniform() * scale * 1.5 : std::hypot(towardX, towardY) * (0.99 + uniform() / 50);
        CircleOptions options{std::nullopt, std::nullopt, i % 3 == 1 ? std::optional<double>(uniform() * 3) : std::nullopt};
        if (i % 5 == 2) options = CircleOptions{uniform() * 7, uniform() * 7, std::nullopt};
        setScreenMode(ScreenMode::HiRes16);
        drawCircle(x, y, radius, 9, options);
        const auto whole = framebuffer().pixels;
        setScreenMode(ScreenMode::HiRes16);
        setViewport(left, top, right, bottom, 0);
        const Viewport clip = display.viewport;
        drawCircle(x, y, radius, 9, options);
        const auto& clipped = framebuffer().pixels;
        for (int py = 0; py < 480; ++py)
            for (int px = 0; px < 640; ++px) {
                const std::size_t at = static_cast<std::size_t>(py * 640 + px);
                if (clip.contains(px, py))
                    ASSERT_EQ(clipped[at], whole[at]) << x << "," << y << " r " << radius << " at " << px << "," << py;
                else
                    ASSERT_NE(clipped[at], 9) << x << "," << y << " r " << radius << " at " << px << "," << py;
            }
        shown += countColour(9, clip.x1, clip.y1, clip.x2, clip.y2) > 0;
    }
    EXPECT_GT(shown, 200) << shown;
}

// A half chord of exactly half a pixel more than a whole rounds to the even
// neighbour: radius 5 at aspect 0.5 is 2.5 high (top row 2 up), radius 7
// at aspect 0.5 is 3.5 high (top row 4 up).
TEST_F(CircleTest, HalfPixelChordsRoundToEven) {
    struct Case {
        double radius;
        int top;
    };
    for (const Case& c : {Case{5, 2}, Case{7, 4}, Case{9, 4}, Case{11, 6}}) {
        setScreenMode(ScreenMode::HiRes16);
        drawCircle(320, 240, c.radius, 9, withAspect(0.5));
        EXPECT_EQ(pixelAt(320, 240 - c.top), 9) << c.radius;
        EXPECT_EQ(pixelAt(320, 240 + c.top), 9) << c.radius;
        EXPECT_EQ(countColour(9, 0, 0, 639, 239 - c.top) + countColour(9, 0, 241 + c.top, 639, 479), 0) << c.radius;
    }
}

// An outline drawn again is set from its shape as first worked out: the
// same pixels as drawn the long way on a fresh screen, at the first centre
// and at others, in both modes, and the long way again where it would not
// fit inside the clip.
TEST_F(CircleTest, OutlinesDrawnAgainMatchTheirFirstDrawing) {
    struct Case {
        ScreenMode mode;
        double radius, aspect;
    };
    const Case cases[] = {{ScreenMode::HiRes16, 18, 1},   {ScreenMode::HiRes16, 5, 1},    {ScreenMode::HiRes16, 40, 1},
                          {ScreenMode::HiRes16, 53, 1},   {ScreenMode::HiRes16, 4, 1},    {ScreenMode::HiRes16, 30, 0.5},
                          {ScreenMode::HiRes16, 25, 1.7}, {ScreenMode::LowRes256, 30, 213.0 / 256},
                          {ScreenMode::LowRes256, 12, 2}, {ScreenMode::HiRes16, 1, 1}};
    const Pixel centres[] = {{160, 120}, {100, 90}, {215, 190}, {131, 60}};
    auto drawn = [](const Case& c, Pixel centre, bool fresh) {
        if (fresh) resetDisplayServices();
        setScreenMode(c.mode);
        setViewport(20, 15, 300, 180, 0);
        drawCircle(centre.x, centre.y, c.radius, 9, withAspect(c.aspect));
        return framebuffer().pixels;
    };
    for (const Case& c : cases)
        for (const Pixel centre : centres) {
            const auto longWay = drawn(c, centre, true);
            const auto again = drawn(c, centre, false);
            EXPECT_TRUE(again == longWay) << c.radius << " aspect " << c.aspect << " at " << centre.x << "," << centre.y;
            for (const Pixel other : centres) {
                const auto fromShape = drawn(c, other, false);
                EXPECT_TRUE(fromShape == drawn(c, other, true)) << c.radius << " aspect " << c.aspect << " at " << other.x
                                                                << "," << other.y;
            }
        }
}

// Outlines of one horizontal radius and different heights, drawn one after
// another: each is an outline of its own, not the one drawn before it.
TEST_F(CircleTest, OutlinesOfOneWidthAndOtherHeightsAreTheirOwn) {
    const double aspects[] = {1, 0.5, 1, 1.5, 0.5, 213.0 / 256, 1.5};
    auto drawn = [](double aspect, bool fresh) {
        if (fresh) resetDisplayServices();
        setScreenMode(ScreenMode::HiRes16);
        clearScreen();
        setViewport(20, 15, 300, 180, 0);
        drawCircle(160, 100, 30, 9, withAspect(aspect));
        return framebuffer().pixels;
    };
    for (int round = 0; round < 2; ++round)
        for (const double aspect : aspects) {
            const auto afterOthers = drawn(aspect, false);
            EXPECT_TRUE(afterOthers == drawn(aspect, true)) << "aspect " << aspect << " round " << round;
        }
}

TEST_F(CircleTest, FarAndUnusableCirclesDrawNothing) {
    constexpr double inf = std::numeric_limits<double>::infinity();
    constexpr double nan = std::numeric_limits<double>::quiet_NaN();
    setViewport(1, 1, 318, 242, 0);
    struct Case {
        double x, y, radius, aspect;
    };
    for (const Case& c : {Case{54000, 100, 1780, 1}, Case{100, -54000, 4000, 1}, Case{160, 120, 54000, 1},
                          Case{160, 120, 5000, 0.5}, Case{160, 120, inf, 1}, Case{160, 120, nan, 1},
                          Case{160, 120, -5, 1}, Case{160, 120, 50, nan}, Case{inf, 120, 50, 1},
                          Case{1e30, 120, 50, 1}, Case{160, 120, 1e30, 1}}) {
        drawCircle(c.x, c.y, c.radius, 5, withAspect(c.aspect));
        EXPECT_EQ(countColour(5, 0, 0, 639, 479), 0) << c.x << "," << c.y << " r " << c.radius;
    }
    drawCircle(54000, -3000, 10, 5);
    EXPECT_EQ(display.pen.pixelX(), 54000);
    EXPECT_EQ(display.pen.pixelY(), -3000);
}

TEST_F(CircleTest, HugeCircleCrossingTheScreenShowsItsArc) {
    drawCircle(320, 240 + 54000, 54000, 7);
    EXPECT_EQ(pixelAt(320, 240), 7);
    EXPECT_EQ(countColour(7, 0, 0, 639, 479), 640);  // nearly flat: one pixel a column
    EXPECT_TRUE(connected(7));
}

}  // namespace
