// Tells which of the PNG pictures a rectangle of a screenshot in X's window
// dump format (xwd -root) shows, each scaled to the rectangle's size by
// repeating its pixels, every screen pixel showing the picture's pixel under
// its centre. Prints the number of the first that it shows (from 1), or
// where it differs from each, and exits with status 1 then.
//
//   xwd_shows_png FILE X Y WIDTH HEIGHT PNG...
#include <png.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <string>
#include <vector>

#include "xwd_dump.h"

namespace {

[[noreturn]] void fail(const std::string& why) {
    std::fprintf(stderr, "xwd_shows_png: %s\n", why.c_str());
    std::exit(2);
}

struct Picture {
    std::uint32_t width = 0, height = 0;
    std::vector<png_byte> rgb;

    std::uint32_t at(std::uint32_t x, std::uint32_t y) const {
        const png_byte* p = &rgb[(std::size_t{y} * width + x) * 3];
        return std::uint32_t{p[0]} << 16 | std::uint32_t{p[1]} << 8 | p[2];
    }
};

Picture readPicture(const char* path) {
    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&png, path)) fail(std::string("cannot read ") + path);
    png.format = PNG_FORMAT_RGB;
    Picture picture{png.width, png.height, std::vector<png_byte>(PNG_IMAGE_SIZE(png))};
    if (!png_image_finish_read(&png, nullptr, picture.rgb.data(), 0, nullptr)) fail(std::string("cannot read ") + path);
    return picture;
}

struct Place {
    std::uint32_t x, y, width, height;
};

// The first pixel of the rectangle that differs from the picture scaled
// to it, as "x,y", or nothing.
std::string firstDifference(const XwdDump& dump, const Place& place, const Picture& picture) {
    for (std::uint32_t y = 0; y < place.height; ++y) {
        const auto sy = static_cast<std::uint32_t>((2ULL * y + 1) * picture.height / (2ULL * place.height));
        for (std::uint32_t x = 0; x < place.width; ++x) {
            const auto sx = static_cast<std::uint32_t>((2ULL * x + 1) * picture.width / (2ULL * place.width));
            if (rgbAt(dump, place.x + x, place.y + y) != picture.at(sx, sy)) {
                return std::to_string(place.x + x) + "," + std::to_string(place.y + y);
            }
        }
    }
    return "";
}

}  // namespace

int main(int argc, char** argv) try {
    if (argc < 7) fail("usage: xwd_shows_png FILE X Y WIDTH HEIGHT PNG...");
    const XwdDump dump = readXwdDump(argv[1]);
    const auto number = [&](int i) { return static_cast<std::uint32_t>(std::strtoul(argv[i], nullptr, 10)); };
    const Place place{number(2), number(3), number(4), number(5)};
    if (place.width == 0 || place.height == 0 || place.x + place.width > dump.width ||
        place.y + place.height > dump.height) {
        fail("the rectangle is not inside the screenshot");
    }
    std::string differences;
    for (int i = 6; i < argc; ++i) {
        const std::string where = firstDifference(dump, place, readPicture(argv[i]));
        if (where.empty()) {
            std::printf("%d\n", i - 5);
            return 0;
        }
        differences += std::string(argv[i]) + " differs at " + where + "\n";
    }
    std::fputs(differences.c_str(), stdout);
    return 1;
} catch (const std::exception& e) {
    fail(e.what());
}
