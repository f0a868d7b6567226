// The window's own nearest-neighbour scaling; needs no display.
#ifdef KESTRAVAL_WINDOW

#include "platform/window/picture_scaling.h"

#include <gtest/gtest.h>

#include <map>
#include <vector>

namespace {

// A black picture of the mode's size.
Framebuffer pictureOf(ScreenMode mode, int width, int height) {
    Framebuffer screen;
    screen.mode = mode;
    screen.width = width;
    screen.height = height;
    return screen;
}

TEST(PictureScaling, WholeMultipleRepeatsEachPixelEqually) {
    Framebuffer screen = pictureOf(ScreenMode::HiRes16, 640, 480);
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
    Framebuffer screen = pictureOf(ScreenMode::LowRes256, 320, 200);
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

}  // namespace

#endif
