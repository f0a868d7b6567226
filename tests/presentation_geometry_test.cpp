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

TEST(DefaultWindowScale, LargestWholeMultipleThatFits) {
    EXPECT_EQ(defaultWindowScale(1920, 1080), 2);
    EXPECT_EQ(defaultWindowScale(1280, 1024), 2);
    EXPECT_EQ(defaultWindowScale(1279, 1024), 1);
    EXPECT_EQ(defaultWindowScale(3840, 2160), 4);
    EXPECT_EQ(defaultWindowScale(800, 400), 1);     // too small: still 1
    EXPECT_EQ(defaultWindowScale(15360, 8640), 8);  // beyond the largest scale
}

}  // namespace
