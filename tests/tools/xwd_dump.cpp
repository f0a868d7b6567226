/*
 * Loads a window dump whole, checks that its layout is one that can be decoded, and keeps the raw
 * image bytes together with the sizes, byte order and masks needed to read them. Pixels are
 * decoded only when rgbAt asks for one.
 */
#include "xwd_dump.h"

#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>

namespace {

[[noreturn]] void fail(const std::string& why) { throw std::runtime_error(why); }

// The header's fields are always stored most significant byte first.
std::uint32_t headerField(const std::vector<unsigned char>& bytes, int index) {
    // Fields are 4 bytes each, so index 19 covers bytes 76 to 79.
    const std::size_t at = static_cast<std::size_t>(index) * 4;
    return std::uint32_t{bytes[at]} << 24 | std::uint32_t{bytes[at + 1]} << 16 | std::uint32_t{bytes[at + 2]} << 8 |
           bytes[at + 3];
}

// One channel of a pixel, by its mask, as 8 bits.
unsigned channel(std::uint32_t value, std::uint32_t mask) {
    // An empty mask has no lowest set bit for the loop below to find.
    if (mask == 0) return 0;
    int shift = 0;
    while (((mask >> shift) & 1) == 0) ++shift;
    const std::uint32_t top = mask >> shift;
    // Scales the mask's full range to 0 to 255, rounding down: with a 10-bit mask, 512 becomes 512
    // * 255 / 1023 = 127.
    return static_cast<unsigned>(((value & mask) >> shift) * 255 / top);
}
}  // namespace

XwdDump readXwdDump(const char* path) {
    std::ifstream in(path, std::ios::binary);
    const std::vector<unsigned char> bytes{std::istreambuf_iterator<char>(in), {}};
    // A file that cannot be opened yields no bytes and ends here too.
    if (bytes.size() < 100) fail("not a window dump: " + std::string(path));
    const std::uint32_t headerSize = headerField(bytes, 0), colourCount = headerField(bytes, 19);
    if (headerField(bytes, 1) != 7 || headerField(bytes, 2) != 2) fail("only version 7 ZPixmap dumps are read");
    XwdDump dump;
    dump.width = headerField(bytes, 4);
    dump.height = headerField(bytes, 5);
    dump.lsbFirst = headerField(bytes, 7) == 0;
    dump.bitsPerPixel = headerField(bytes, 11);
    dump.bytesPerLine = headerField(bytes, 12);
    for (int i = 0; i < 3; ++i) dump.masks[i] = headerField(bytes, 14 + i);
    if (dump.bitsPerPixel != 24 && dump.bitsPerPixel != 32) fail("only 24 and 32 bits per pixel are read");
    // The colour table, 12 bytes an entry, lies between header and image and is skipped.
    const std::size_t imageStart = headerSize + std::size_t{colourCount} * 12;
    const std::size_t imageSize = std::size_t{dump.bytesPerLine} * dump.height;
    // Bytes after the image are accepted and dropped.
    if (bytes.size() < imageStart + imageSize) fail("the dump is cut short");
    dump.image.assign(bytes.begin() + static_cast<long>(imageStart),
                      bytes.begin() + static_cast<long>(imageStart + imageSize));
    return dump;
}

// The caller keeps x below width and y below height.
std::uint32_t rgbAt(const XwdDump& dump, std::uint32_t x, std::uint32_t y) {
    const std::size_t bytesPerPixel = dump.bitsPerPixel / 8;
    const unsigned char* p = &dump.image[std::size_t{y} * dump.bytesPerLine + x * bytesPerPixel];
    std::uint32_t value = 0;
    for (std::size_t i = 0; i < bytesPerPixel; ++i) {
        // Bytes 56 34 12 (hex) give 0x123456 when the least significant comes first, with shifts
        // 0, 8 and 16.
        const std::size_t shift = 8 * (dump.lsbFirst ? i : bytesPerPixel - 1 - i);
        value |= std::uint32_t{p[i]} << shift;
    }
    return channel(value, dump.masks[0]) << 16 | channel(value, dump.masks[1]) << 8 | channel(value, dump.masks[2]);
}

