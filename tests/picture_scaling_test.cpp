// The window's own nearest-neighbour scaling; needs no display.
#ifdef KESTRAVAL_WINDOW

#include "platform/window/picture_scaling.h"

#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "tests/blank_picture.h"

namespace {

TEST(PictureScaling, WholeMultipleRepeatsEachPixelEqually) {
    Framebuffer screen = blankPicture(ScreenMode::HiRes16, 640, 480);
    screen.pixels[0] = 15;                // top left
    screen.pixels[479 * 640 + 639] = 12;  // bottom right
    screen.pixels[100 * 640 + 200] = 9;
    const int width = 1280, height = 960, pitch = 1300;
    std::vector<std::uint32_t> out(static_cast<std::size_t>(pitch * height), 0);
    scalePicture(screen, width, height, out.data(), pitch);
    const auto colours = argbPalette(ScreenMode::HiRes16);
    const auto at = [&](int x, int y) { return out[static_cast<std::size_t>(y * pitch + x)]; };
    for (const auto& [x, y] : {std::pair{0, 0}, {1, 0}, {0, 1}, {1, 1}}) EXPECT_EQ(at(x, y), colours[15]);
    EXPECT_EQ(at(2, 0), colours[0]);
    for (const auto& [x, y] : {std::pair{400, 200}, {401, 201}}) EXPECT_EQ(at(x, y), colours[9]);
    EXPECT_EQ(at(402, 200), colours[0]);
    EXPECT_EQ(at(1279, 959), colours[12]);
    EXPECT_EQ(at(1278, 958), colours[12]);
    EXPECT_EQ(at(1280, 959), 0u) << "wrote past the row into the pitch";
}

TEST(PictureScaling, LowResRowsAreAboutOnePointTwoTimesTallerThanWide) {
    // 320 x 200 into 640 x 480: columns twice, rows 2 or 3 times (2.4 on
    // average), every source row shown once, in order. The source rows
    // alternate blue and yellow, so each run of one colour is one source row.
    Framebuffer screen = blankPicture(ScreenMode::LowRes256, 320, 200);
    for (int y = 0; y < 200; ++y) screen.pixels[static_cast<std::size_t>(y * 320)] = y % 2 == 0 ? 1 : 14;
    const int width = 640, height = 480;
    std::vector<std::uint32_t> out(static_cast<std::size_t>(width * height));
    scalePicture(screen, width, height, out.data(), width);
    const auto colours = argbPalette(ScreenMode::LowRes256);
    std::vector<int> runs;
    for (int y = 0; y < height; ++y) {
        const std::uint32_t c = out[static_cast<std::size_t>(y * width)];
        EXPECT_EQ(out[static_cast<std::size_t>(y * width + 1)], c) << "column 0 is two pixels wide";
        EXPECT_EQ(out[static_cast<std::size_t>(y * width + 2)], colours[0]) << "column 1 is black";
        const bool sameRow = y > 0 && out[static_cast<std::size_t>((y - 1) * width)] == c;
        if (sameRow) {
            ++runs.back();
        } else {
            runs.push_back(1);
        }
    }
    ASSERT_EQ(runs.size(), 200u);
    EXPECT_EQ(out[0], colours[1]);
    for (std::size_t row = 0; row < runs.size(); ++row) EXPECT_TRUE(runs[row] == 2 || runs[row] == 3) << row;
}

// Sharp scaling along one axis, for sizes the window may have: whole
// multiples, odd sizes just above them, and the 4:3 areas of wide screens.
TEST(SharpTaps, EachSourcePixelTheSameSizeBlendedOnlyAtItsEdges) {
    struct Case {
        int count, sourceCount;
    };
    const Case cases[] = {{1440, 640}, {1000, 640}, {1281, 640}, {1280, 640}, {641, 640}, {640, 640},
                          {1080, 480}, {1200, 200}, {767, 200}, {2160, 480}};
    for (const auto& c : cases) {
        const std::vector<SharpTap> taps = sharpTaps(c.count, c.sourceCount);
        ASSERT_EQ(taps.size(), static_cast<std::size_t>(c.count));
        std::vector<long long> coverage(static_cast<std::size_t>(c.sourceCount), 0);
        std::map<int, int> blendsAtEdge;  // edge after source pixel n: outputs that mix across it
        for (std::size_t i = 0; i < taps.size(); ++i) {
            const SharpTap& t = taps[i];
            ASSERT_TRUE(t.second == t.first || t.second == t.first + 1) << c.count << "/" << c.sourceCount << " at " << i;
            ASSERT_TRUE(t.weight >= 0 && t.weight < 256);
            if (i > 0) {
                EXPECT_GE(t.first, taps[i - 1].first) << "out of order at " << i;
            }
            coverage[static_cast<std::size_t>(t.first)] += 256 - t.weight;
            coverage[static_cast<std::size_t>(t.second)] += t.weight;
            if (t.weight != 0) ++blendsAtEdge[t.first];
        }
        EXPECT_EQ(taps.front().first, 0);
        EXPECT_EQ(taps.back().second, c.sourceCount - 1);
        // Each source pixel covers count / sourceCount output pixels, to
        // within one, and no edge is smeared over more than one.
        const double each = 256.0 * c.count / c.sourceCount;
        for (int n = 0; n < c.sourceCount; ++n) {
            EXPECT_NEAR(static_cast<double>(coverage[static_cast<std::size_t>(n)]), each, 256.0)
                << c.count << "/" << c.sourceCount << ": source pixel " << n;
        }
        for (const auto& [edge, blends] : blendsAtEdge) EXPECT_EQ(blends, 1) << c.count << "/" << c.sourceCount << " edge " << edge;
        if (c.count % c.sourceCount == 0) {
            EXPECT_TRUE(blendsAtEdge.empty()) << "a whole multiple needs no smoothing";
        }
    }
}

TEST(PictureScaling, SharpMixesColoursOnlyOnTheEdge) {
    // White left half, black right half, into an odd 1000 x 750: every row
    // alike, white up to the edge at 500, one grey pixel there, black after.
    Framebuffer screen = blankPicture(ScreenMode::HiRes16, 640, 480);
    for (int y = 0; y < 480; ++y)
        for (int x = 0; x < 320; ++x) screen.pixels[static_cast<std::size_t>(y * 640 + x)] = 15;
    const int width = 1000, height = 750, pitch = 1010;
    std::vector<std::uint32_t> out(static_cast<std::size_t>(pitch * height), 0);
    scalePictureSharp(screen, width, height, out.data(), pitch);
    const auto colours = argbPalette(ScreenMode::HiRes16);
    int greys = 0;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const std::uint32_t c = out[static_cast<std::size_t>(y * pitch + x)];
            ASSERT_EQ(c, out[static_cast<std::size_t>(x)]) << "row " << y << " differs at " << x;
            if (y > 0) continue;
            if (x < 499) {
                EXPECT_EQ(c, colours[15]) << x;
            }
            if (x > 500) {
                EXPECT_EQ(c, colours[0]) << x;
            }
            if (c != colours[15] && c != colours[0]) {
                ++greys;
                EXPECT_EQ(c & 0xff, c >> 8 & 0xff) << "a grey, not a tint";
            }
        }
        EXPECT_EQ(out[static_cast<std::size_t>(y * pitch + width)], 0u) << "wrote past the row into the pitch";
    }
    EXPECT_LE(greys, 1);
}

}  // namespace

#endif
