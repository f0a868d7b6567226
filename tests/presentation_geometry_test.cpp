#include "platform/presentation_geometry.h"

#include <gtest/gtest.h>

namespace {

TEST(PresentationRect, FillsFourByThreeAreaCentred) {
    struct Case {
        int width, height;
        PixelRect rect;
    };
    const Case cases[] = {
        {640, 480, {0, 0, 640, 480}},
        {1280, 960, {0, 0, 1280, 960}},
        {1920, 1080, {240, 0, 1440, 1080}},  // wide: bars left and right
        {640, 800, {0, 160, 640, 480}},      // tall: bars above and below
        {1000, 700, {33, 0, 933, 700}},      // odd shape: rounded down, still inside
        {1, 1, {0, 0, 1, 0}},
        {0, 480, {0, 0, 0, 0}},
        {640, -1, {0, 0, 0, 0}},
    };
    for (const auto& c : cases) {
        const PixelRect r = presentationRect(c.width, c.height);
        EXPECT_EQ(r, c.rect) << c.width << " x " << c.height << " gave " << r.x << "," << r.y << " " << r.width << " x "
                             << r.height;
        EXPECT_LE(r.x + r.width, std::max(c.width, 0));
        EXPECT_LE(r.y + r.height, std::max(c.height, 0));
    }
}

TEST(PresentationMode, Named) {
    EXPECT_EQ(presentationModeNamed("whole"), PresentationMode::whole);
    EXPECT_EQ(presentationModeNamed("sharp"), PresentationMode::sharp);
    for (const char* name : {"", "Sharp", "sharp ", "linear", "integer"}) {
        EXPECT_FALSE(presentationModeNamed(name)) << '"' << name << '"';
    }
}

TEST(DefaultWindowScale, LargestWholeMultipleThatFits) {
    EXPECT_EQ(defaultWindowScale(1920, 1080), 2);
    EXPECT_EQ(defaultWindowScale(1280, 1024), 2);
    EXPECT_EQ(defaultWindowScale(1279, 1024), 1);
    EXPECT_EQ(defaultWindowScale(3840, 2160), 4);
    EXPECT_EQ(defaultWindowScale(800, 400), 1);     // too small: still 1
    EXPECT_EQ(defaultWindowScale(15360, 8640), 8);  // beyond the largest scale
}

TEST(FittingWindowScale, ReducedToTheUsableArea) {
    struct Case {
        int requested, usableWidth, usableHeight, scale;
    };
    const Case cases[] = {
        {8, 1024, 768, 1},   // a small screen: only 640 x 480 fits
        {8, 1920, 1050, 2},  // a panel takes 30 rows: 1280 x 960 still fits
        {3, 1920, 1440, 3},  // exactly the usable area
        {3, 1919, 1440, 2},  // one column short
        {2, 3840, 2160, 2},  // a smaller scale than fits is kept
        {4, 600, 400, 1},    // nothing fits: the smallest window still opens
        {8, 5120, 3840, 8},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(fittingWindowScale(c.requested, c.usableWidth, c.usableHeight), c.scale)
            << "--scale " << c.requested << " on " << c.usableWidth << " x " << c.usableHeight;
    }
}

TEST(WholeScale, EveryScreenPixelTheSameSizeCentred) {
    struct Case {
        int width, height, windowWidth, windowHeight;
        PixelRect rect;
    };
    const Case cases[] = {
        {640, 480, 640, 480, {0, 0, 640, 480}},
        {640, 480, 1279, 959, {319, 239, 640, 480}},  // one short of twice: once, in the middle
        {640, 480, 1281, 961, {0, 0, 1280, 960}},     // odd sizes: the spare pixel right and below
        {640, 480, 1921, 1081, {320, 60, 1280, 960}},
        {640, 480, 2561, 1441, {320, 0, 1920, 1440}},
        {640, 480, 1999, 1001, {359, 20, 1280, 960}},
        // 320 x 200 with pixels 1.2 times taller than wide, in whole numbers.
        {320, 200, 640, 480, {0, 40, 640, 400}},      // 2:2
        {320, 200, 961, 801, {0, 0, 960, 800}},       // 3:4
        {320, 200, 1280, 960, {0, 80, 1280, 800}},    // 4:5 is too tall, 4:4 fits
        {320, 200, 1600, 1200, {0, 0, 1600, 1200}},   // 5:6, exactly 4:3
        {320, 200, 1920, 1080, {320, 40, 1280, 1000}},  // 5:6 is too tall, 4:5 fits
        // Smaller than the picture: shrunk into the 4:3 area.
        {640, 480, 320, 240, {0, 0, 320, 240}},
        {640, 480, 639, 480, {0, 0, 639, 479}},
    };
    for (const auto& c : cases) {
        const PixelRect r = wholeScaleRect(c.width, c.height, c.windowWidth, c.windowHeight);
        EXPECT_EQ(r, c.rect) << c.width << " x " << c.height << " in " << c.windowWidth << " x " << c.windowHeight
                             << " gave " << r.x << "," << r.y << " " << r.width << " x " << r.height;
    }
}

TEST(WholeScale, NoneFitsASmallerWindow) {
    EXPECT_EQ(wholeScaleThatFits(640, 480, 639, 2000), (WholeScale{0, 0}));
    EXPECT_EQ(wholeScaleThatFits(640, 480, 2000, 479), (WholeScale{0, 0}));
    EXPECT_EQ(wholeScaleThatFits(320, 200, 320, 200), (WholeScale{1, 1}));
    EXPECT_EQ(wholeScaleThatFits(0, 480, 640, 480), (WholeScale{0, 0}));
}

TEST(SharpIntermediateScale, SmallestWholeScaleCoveringTheArea) {
    struct Case {
        int width, height;
        PixelRect area;
        WholeScale scale;
    };
    const Case cases[] = {
        {640, 480, {240, 0, 1440, 1080}, {3, 3}},  // 1920 x 1440, then down to 1440 x 1080
        {640, 480, {0, 0, 1280, 960}, {2, 2}},     // exactly twice: the smooth step changes nothing
        {640, 480, {0, 0, 1281, 960}, {3, 2}},
        {320, 200, {240, 0, 1440, 1080}, {5, 6}},  // 1600 x 1200
        {320, 200, {0, 0, 640, 480}, {2, 3}},
        {640, 480, {0, 0, 320, 240}, {1, 1}},      // smaller than the picture: never below 1
    };
    for (const auto& c : cases) {
        const WholeScale s = sharpIntermediateScale(c.width, c.height, c.area);
        EXPECT_EQ(s, c.scale) << c.width << " x " << c.height << " over " << c.area.width << " x " << c.area.height
                              << " gave " << s.x << " x " << s.y;
        EXPECT_GE(c.width * s.x, c.area.width);
        EXPECT_GE(c.height * s.y, c.area.height);
    }
}

}  // namespace
