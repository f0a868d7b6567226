// Golden images: pictures checked in under tests/data/golden and compared
// pixel for pixel, by colour, with the screen or with a PNG a run wrote.
//
// When a picture differs from its golden image (or the golden image is
// missing), the comparison lists the differing pixels and writes the new
// picture beside the golden one as NAME.new.png, for review: if the change
// is right, the new file replaces the old.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "display/framebuffer.h"

struct RgbImage {
    int width = 0;
    int height = 0;
    std::vector<Rgb> pixels;  // row-major

    const Rgb& at(int x, int y) const { return pixels[static_cast<std::size_t>(y * width + x)]; }
};

// The screen as it is now, in the palette of its mode.
RgbImage imageOfScreen();

// Any PNG, as 8-bit colours; nothing if the file cannot be read.
std::optional<RgbImage> readPng(const std::string& path);

// Writes a palette PNG (at most 256 colours), compressed. Throws on failure.
void writePalettePng(const std::string& path, const RgbImage& image);

// The path of a golden image: tests/data/golden/NAME.png.
std::string goldenPath(const std::string& name);

// Compares the picture with the golden image NAME. On a difference, reports
// the number of differing pixels, their bounding box and the first of them,
// and writes NAME.new.png beside the golden image.
::testing::AssertionResult matchesGolden(const RgbImage& actual, const std::string& name);

// The same for a PNG that a run wrote.
::testing::AssertionResult pngMatchesGolden(const std::string& pngPath, const std::string& name);
