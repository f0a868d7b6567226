// The pictures made for packaging and the README: the picture tool that cuts
// and scales the game's screens, the icon it makes from the ship's sprite, and
// the README's pictures, which scripts/screenshots must make again exactly.
#include <gtest/gtest.h>
#include <png.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "display/framebuffer.h"
#include "display/services.h"
#include "display/viewscreens.h"
#include "tests/golden_image.h"
#include "tests/headless_runner.h"
#include "tests/test_support.h"

namespace fs = std::filesystem;

namespace {
const fs::path buildDir = fs::path(KESTRAVAL_BINARY).parent_path();
const fs::path sourceDir = fs::path(KESTRAVAL_TEST_DATA).parent_path().parent_path();

int runCommand(const std::string& command) {
    const int raw = std::system(command.c_str());
    return WIFEXITED(raw) ? WEXITSTATUS(raw) : 128 + WTERMSIG(raw);
}

int runPictureTool(const std::string& arguments) {
    return runCommand("'" + (buildDir / "kestraval_picture").string() + "' " + arguments + " 2>/dev/null");
}

// Pixels that differ between two pictures of the same size, or -1 when the
// sizes differ.
long differingPixels(const RgbImage& a, const RgbImage& b) {
    if (a.width != b.width || a.height != b.height) return -1;
    long count = 0;
    for (int y = 0; y < a.height; ++y)
        for (int x = 0; x < a.width; ++x) {
            const Rgb &p = a.at(x, y), &q = b.at(x, y);
            if (p.r != q.r || p.g != q.g || p.b != q.b) ++count;
        }
    return count;
}

TEST(PictureTool, CutsAndScalesPixelForPixelInTheSameColours) {
    const std::string in = testDataPath("golden/title.png");  // 256 colours
    const std::string out = testOutputDirectory() + "/title_cut.png";
    ASSERT_EQ(runPictureTool("'" + in + "' '" + out + "' --crop 10 20 100 50 --scale 3"), 0);
    const std::optional<RgbImage> source = readPng(in), result = readPng(out);
    ASSERT_TRUE(source && result);
    ASSERT_EQ(result->width, 300);
    ASSERT_EQ(result->height, 150);
    RgbImage expected{300, 150, {}};
    for (int y = 0; y < 150; ++y)
        for (int x = 0; x < 300; ++x) expected.pixels.push_back(source->at(10 + x / 3, 20 + y / 3));
    EXPECT_EQ(differingPixels(*result, expected), 0);
}

TEST(PictureTool, RefusesARectangleOutsideThePictureAndBadArguments) {
    const std::string in = "'" + testDataPath("golden/title.png") + "' ";
    const std::string out = "'" + testOutputDirectory() + "/refused.png' ";
    EXPECT_EQ(runPictureTool(in + out + "--crop 300 0 21 10"), 2);
    EXPECT_EQ(runPictureTool(in + out + "--crop -1 0 10 10"), 2);
    EXPECT_EQ(runPictureTool(in + out + "--crop 2000000000 0 2000000000 10"), 2);
    EXPECT_EQ(runPictureTool(in + out + "--scale 17"), 2);
    EXPECT_EQ(runPictureTool(in + out + "--scale 0"), 2);
    EXPECT_EQ(runPictureTool(in + out + "--crop 1 2 3"), 2);
    EXPECT_EQ(runPictureTool("'" + testOutputDirectory() + "/no such.png' " + out), 1);
    EXPECT_FALSE(fs::exists(testOutputDirectory() + "/refused.png"));
}

// A PNG as RGBA, for the icon's transparency.
std::vector<png_byte> readRgba(const std::string& path, int& width, int& height) {
    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&png, path.c_str())) return {};
    png.format = PNG_FORMAT_RGBA;
    std::vector<png_byte> bytes(PNG_IMAGE_SIZE(png));
    if (!png_image_finish_read(&png, nullptr, bytes.data(), 0, nullptr)) bytes.clear();
    width = static_cast<int>(png.width);
    height = static_cast<int>(png.height);
    png_image_free(&png);
    return bytes;
}

class IconTest : public GameTest {};

// The icon is the docked ship at heading 45 with its flame, as the close-up
// viewscreen draws it, on a transparent sky, at every size.
TEST_F(IconTest, IsTheShipSpriteOnAClearSky) {
    setViewport(closeUpView.x1, closeUpView.y1, closeUpView.x2, closeUpView.y2, viewFrameColour);
    drawCraftSprite(45, 1);
    constexpr int left = 136, top = 113;
    // The square holds the whole sprite: nothing is drawn in the viewscreen outside it.
    const int viewArea = (closeUpView.x2 - closeUpView.x1 + 1) * (closeUpView.y2 - closeUpView.y1 + 1);
    const int drawnInView = viewArea - countColour(0, closeUpView.x1, closeUpView.y1, closeUpView.x2, closeUpView.y2);
    const int drawnInSquare = 32 * 32 - countColour(0, left, top, left + 31, top + 31);
    EXPECT_GT(drawnInSquare, 200);
    EXPECT_EQ(drawnInSquare, drawnInView);
    for (int size : {32, 64, 128, 256}) {
        int width = 0, height = 0;
        const std::vector<png_byte> icon =
            readRgba((buildDir / "icon" / ("kestraval-" + std::to_string(size) + ".png")).string(), width, height);
        ASSERT_EQ(width, size);
        ASSERT_EQ(height, size);
        const int scale = size / 32;
        long wrong = 0;
        for (int y = 0; y < size; ++y)
            for (int x = 0; x < size; ++x) {
                const int index = pixelAt(left + x / scale, top + y / scale);
                const Rgb& colour = palette(ScreenMode::HiRes16)[static_cast<std::size_t>(index)];
                const png_byte* p = &icon[static_cast<std::size_t>((y * size + x) * 4)];
                const bool right = index == 0 ? p[3] == 0
                                              : p[3] == 255 && p[0] == colour.r && p[1] == colour.g && p[2] == colour.b;
                if (!right) ++wrong;
            }
        EXPECT_EQ(wrong, 0) << size << " x " << size;
    }
}

std::set<std::string> picturesIn(const fs::path& folder) {
    std::set<std::string> names;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder))
        if (entry.path().extension() == ".png") names.insert(entry.path().filename().string());
    return names;
}

// scripts/screenshots makes every picture of docs/ again, and nothing else,
// pixel for pixel the same; all but the picture of the web page, which a
// browser draws (scripts/browser-screenshot).
TEST(ReadmePictures, ScreenshotsMakeTheCommittedPicturesAgain) {
    const fs::path out = fs::path(testOutputDirectory()) / "readme_pictures";
    const std::string command = "KESTRAVAL_BUILD_DIR='" + buildDir.string() + "' '" +
                                (sourceDir / "scripts" / "screenshots").string() + "' --no-build '" + out.string() + "'";
    ASSERT_EQ(runCommand(command), 0) << command;
    std::set<std::string> committed = picturesIn(sourceDir / "docs");
    ASSERT_EQ(committed.erase("browser_page.png"), 1u);
    EXPECT_EQ(committed.size(), 6u);
    EXPECT_EQ(picturesIn(out), committed);
    for (const std::string& name : committed) {
        const std::optional<RgbImage> made = readPng((out / name).string());
        const std::optional<RgbImage> kept = readPng((sourceDir / "docs" / name).string());
        ASSERT_TRUE(made && kept) << name;
        EXPECT_EQ(differingPixels(*made, *kept), 0) << name;
    }
}
}  // namespace
