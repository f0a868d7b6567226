/*
 * Compares pictures with stored PNGs colour by colour. A picture comes either from the screen's
 * palette indices or from a PNG decoded to RGB, so both kinds meet as the same row-major colours.
 * The comparison builds a problem text, and an empty text means a match. A match deletes the
 * leftover new picture; a mismatch writes a fresh one as a palette PNG and names it in the
 * failure.
 */
#include "tests/golden_image.h"

#include <png.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <tuple>

namespace {
// Limits the pixels listed in a report; the count and the bounding box still cover all
// differences.
constexpr int listedPixels = 20;

bool sameColour(const Rgb& a, const Rgb& b) { return a.r == b.r && a.g == b.g && a.b == b.b; }
// Orders by red, then green, then blue. The binary searches need this strict order, and it must
// agree with sameColour on which colours are equal.
bool colourLess(const Rgb& a, const Rgb& b) { return std::tie(a.r, a.g, a.b) < std::tie(b.r, b.g, b.b); }

std::string colourText(const Rgb& c) {
    // The casts make the 8-bit components print as numbers; the stream would write them as
    // characters.
    std::ostringstream text;
    text << "(" << int(c.r) << "," << int(c.g) << "," << int(c.b) << ")";
    return text.str();
}

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

// Describes how two pictures of the same size differ; empty if they do not.
std::string differences(const RgbImage& expected, const RgbImage& actual) {
    std::ostringstream list;
    // The box starts inside out, so the first difference sets both corners: a lone one at (3, 5)
    // gives (3, 5)-(3, 5).
    int count = 0, minX = expected.width, minY = expected.height, maxX = -1, maxY = -1;
    for (int y = 0; y < expected.height; ++y)
        for (int x = 0; x < expected.width; ++x) {
            if (sameColour(expected.at(x, y), actual.at(x, y))) continue;
            if (++count <= listedPixels)
                list << "  (" << x << ", " << y << "): expected " << colourText(expected.at(x, y)) << ", got "
                     << colourText(actual.at(x, y)) << "\n";
            minX = std::min(minX, x), minY = std::min(minY, y);
            maxX = std::max(maxX, x), maxY = std::max(maxY, y);
        }
    // matchesGolden takes the empty text as a match.
    if (count == 0) return {};
    std::ostringstream report;
    report << count << " pixels differ, within (" << minX << ", " << minY << ")-(" << maxX << ", " << maxY
           << "); the first of them:\n"
           << list.str();
    return report.str();
}

std::string newImagePath(const std::string& name) { return std::string(KESTRAVAL_TEST_DATA) + "/golden/" + name + ".new.png"; }
}  // namespace

RgbImage imageOfScreen() {
    const Framebuffer& screen = framebuffer();
    const auto& colours = palette(screen.mode);
    RgbImage image{screen.width, screen.height, {}};
    image.pixels.reserve(static_cast<std::size_t>(screen.width * screen.height));
    for (int y = 0; y < screen.height; ++y)
        for (int x = 0; x < screen.width; ++x) image.pixels.push_back(colours[screen.at(x, y)]);
    return image;
}

std::optional<RgbImage> readPng(const std::string& path) {
    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&png, path.c_str())) return std::nullopt;
    // Must be set after the header is read and before the buffer is sized: libpng then converts to
    // three bytes a pixel, so a 4x2 picture needs 24 bytes.
    png.format = PNG_FORMAT_RGB;
    std::vector<png_byte> bytes(PNG_IMAGE_SIZE(png));
    if (!png_image_finish_read(&png, nullptr, bytes.data(), 0, nullptr)) {
        png_image_free(&png);
        return std::nullopt;
    }
    RgbImage image{static_cast<int>(png.width), static_cast<int>(png.height), {}};
    image.pixels.reserve(bytes.size() / 3);
    for (std::size_t i = 0; i + 2 < bytes.size(); i += 3) image.pixels.push_back(Rgb{bytes[i], bytes[i + 1], bytes[i + 2]});
    return image;
}

void writePalettePng(const std::string& path, const RgbImage& image) {
    // The picture's own colours make the palette, in a fixed order.
    std::vector<Rgb> colours;
    for (const Rgb& c : image.pixels) {
        // Keeps the list sorted and free of duplicates: with reds 10 and 30 present, red 20 goes
        // in at index 1.
        auto at = std::lower_bound(colours.begin(), colours.end(), c, colourLess);
        if (at == colours.end() || !sameColour(*at, c)) colours.insert(at, c);
        // Checked before the file is opened, so a picture with too many colours leaves an existing
        // file untouched. It also makes each index fit in a byte.
        if (colours.size() > 256) throw std::runtime_error("more than 256 colours for " + path);
    }
    std::vector<png_byte> indices;
    indices.reserve(image.pixels.size());
    // Needs a second pass, since each insertion above shifts the colours behind it; positions are
    // final only now.
    for (const Rgb& c : image.pixels)
        indices.push_back(static_cast<png_byte>(std::lower_bound(colours.begin(), colours.end(), c, colourLess) - colours.begin()));

    std::vector<png_color> entries;
    for (const Rgb& c : colours) entries.push_back(png_color{c.r, c.g, c.b});

    File file(std::fopen(path.c_str(), "wb"));
    if (!file) throw std::runtime_error("cannot write " + path);
    png_structp writer = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(writer);
    // A libpng error in the calls below jumps back here with a nonzero value. The throw then
    // closes the file through its owner.
    if (setjmp(png_jmpbuf(writer))) {
        png_destroy_write_struct(&writer, &info);
        throw std::runtime_error("cannot write " + path);
    }
    png_init_io(writer, file.get());
    png_set_compression_level(writer, 9);
    // The smallest palette depth that holds the indices: 5 to 16 colours take 4 bits, 17 take 8.
    const int depth = colours.size() <= 2 ? 1 : colours.size() <= 4 ? 2 : colours.size() <= 16 ? 4 : 8;
    png_set_IHDR(writer, info, static_cast<png_uint_32>(image.width), static_cast<png_uint_32>(image.height), depth,
                 PNG_COLOR_TYPE_PALETTE, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_set_PLTE(writer, info, entries.data(), static_cast<int>(entries.size()));
    png_write_info(writer, info);
    // The rows hold one index per byte; libpng packs them, two to a byte at depth 4.
    if (depth < 8) png_set_packing(writer);
    for (int y = 0; y < image.height; ++y) png_write_row(writer, &indices[static_cast<std::size_t>(y * image.width)]);
    png_write_end(writer, nullptr);
    png_destroy_write_struct(&writer, &info);
}

std::string goldenPath(const std::string& name) { return std::string(KESTRAVAL_TEST_DATA) + "/golden/" + name + ".png"; }

::testing::AssertionResult matchesGolden(const RgbImage& actual, const std::string& name) {
    const std::optional<RgbImage> golden = readPng(goldenPath(name));
    std::string problem;
    if (!golden)
        problem = "no golden image " + goldenPath(name) + "; ";
    else if (golden->width != actual.width || golden->height != actual.height)
        problem = "size " + std::to_string(actual.width) + "x" + std::to_string(actual.height) + " instead of " +
                  std::to_string(golden->width) + "x" + std::to_string(golden->height);
    else
        problem = differences(*golden, actual);
    if (problem.empty()) {
        // Clears the picture left by an earlier mismatch. Usually there is none, so the result is
        // ignored.
        std::remove(newImagePath(name).c_str());
        return ::testing::AssertionSuccess();
    }
    // Also reached when the golden image is missing, which is how a first one can be made. A
    // failed write throws out of the comparison.
    writePalettePng(newImagePath(name), actual);
    return ::testing::AssertionFailure() << name << ": " << problem << "the new picture is " << newImagePath(name);
}

::testing::AssertionResult pngMatchesGolden(const std::string& pngPath, const std::string& name) {
    const std::optional<RgbImage> actual = readPng(pngPath);
    if (!actual) return ::testing::AssertionFailure() << "cannot read " << pngPath;
    return matchesGolden(*actual, name);
}
