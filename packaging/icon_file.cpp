// Packs the icon's pictures into one Windows icon file: the smaller ones as
// 32-bit device-independent bitmaps with their transparency mask, which
// every Windows reads, the 256-pixel one as a 32-bit PNG, which Windows has
// read since Vista (a palette PNG it may not).
//
//   kestraval_ico OUT.ico IN.png...
//
// The file is written beside OUT and renamed over it when complete.
#include <png.h>

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/little_endian.h"

namespace {

struct Picture {
    std::uint32_t width = 0, height = 0;
    std::vector<unsigned char> rgba;  // row-major, top row first
};

std::optional<Picture> readPng(const std::string& path) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str())) return std::nullopt;
    image.format = PNG_FORMAT_RGBA;
    Picture picture{image.width, image.height, std::vector<unsigned char>(PNG_IMAGE_SIZE(image))};
    const bool read = png_image_finish_read(&image, nullptr, picture.rgba.data(), 0, nullptr);
    png_image_free(&image);
    if (!read || picture.width == 0 || picture.width > 256 || picture.height == 0 || picture.height > 256)
        return std::nullopt;
    return picture;
}

std::vector<unsigned char> asPng(const Picture& picture) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = picture.width;
    image.height = picture.height;
    image.format = PNG_FORMAT_RGBA;
    png_alloc_size_t size = 0;
    png_image_write_to_memory(&image, nullptr, &size, 0, picture.rgba.data(), 0, nullptr);
    std::vector<unsigned char> bytes(size);
    if (size == 0 || !png_image_write_to_memory(&image, bytes.data(), &size, 0, picture.rgba.data(), 0, nullptr))
        return {};
    bytes.resize(size);
    return bytes;
}

// A bitmap header of twice the height (the colours, then the mask), the
// rows bottom first in blue, green, red, alpha, then the mask: one bit a
// pixel, set where the icon is transparent, each row padded to four bytes.
std::vector<unsigned char> asBitmap(const Picture& picture) {
    std::vector<unsigned char> out;
    put32(out, 40);
    put32(out, picture.width);
    put32(out, 2 * picture.height);
    put16(out, 1);   // planes
    put16(out, 32);  // bits a pixel
    for (int field = 0; field < 6; ++field) put32(out, 0);  // uncompressed; sizes and colours unstated
    const std::uint32_t w = picture.width, h = picture.height;
    for (std::uint32_t row = h; row-- > 0;) {
        for (std::uint32_t x = 0; x < w; ++x) {
            const unsigned char* p = &picture.rgba[4 * (row * w + x)];
            out.insert(out.end(), {p[2], p[1], p[0], p[3]});
        }
    }
    const std::uint32_t maskRow = (w + 31) / 32 * 4;
    for (std::uint32_t row = h; row-- > 0;) {
        std::vector<unsigned char> bits(maskRow, 0);
        for (std::uint32_t x = 0; x < w; ++x)
            if (picture.rgba[4 * (row * w + x) + 3] == 0) bits[x / 8] |= static_cast<unsigned char>(0x80 >> (x % 8));
        out.insert(out.end(), bits.begin(), bits.end());
    }
    return out;
}

// The icon directory, one entry a picture, then the pictures.
std::vector<unsigned char> iconFile(const std::vector<Picture>& pictures) {
    std::vector<std::vector<unsigned char>> entries;
    for (const Picture& picture : pictures) entries.push_back(picture.width == 256 ? asPng(picture) : asBitmap(picture));
    std::vector<unsigned char> out;
    put16(out, 0);  // reserved
    put16(out, 1);  // an icon, not a cursor
    put16(out, static_cast<std::uint32_t>(pictures.size()));
    std::uint32_t offset = 6 + 16 * static_cast<std::uint32_t>(pictures.size());
    for (std::size_t i = 0; i < pictures.size(); ++i) {
        out.push_back(static_cast<unsigned char>(pictures[i].width & 0xff));  // 256 is written 0
        out.push_back(static_cast<unsigned char>(pictures[i].height & 0xff));
        out.push_back(0);  // no palette of its own
        out.push_back(0);  // reserved
        put16(out, 1);     // colour planes
        put16(out, 32);    // bits a pixel
        put32(out, static_cast<std::uint32_t>(entries[i].size()));
        put32(out, offset);
        offset += static_cast<std::uint32_t>(entries[i].size());
    }
    for (const auto& entry : entries) out.insert(out.end(), entry.begin(), entry.end());
    return out;
}

bool writeWhole(const std::string& path, const std::vector<unsigned char>& bytes) {
    const std::string temporary = path + ".tmp";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        out.close();
        if (!out) {
            std::remove(temporary.c_str());
            return false;
        }
    }
    if (std::rename(temporary.c_str(), path.c_str()) != 0) {
        std::remove(temporary.c_str());
        return false;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: kestraval_ico OUT.ico IN.png...\n");
        return 2;
    }
    std::vector<Picture> pictures;
    for (int i = 2; i < argc; ++i) {
        std::optional<Picture> picture = readPng(argv[i]);
        if (!picture) {
            std::fprintf(stderr, "kestraval_ico: %s is not a PNG of 1 to 256 pixels a side\n", argv[i]);
            return 1;
        }
        pictures.push_back(std::move(*picture));
    }
    if (!writeWhole(argv[1], iconFile(pictures))) {
        std::fprintf(stderr, "kestraval_ico: cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
