// A palette PNG written by the game's own code on every platform, so that
// the same screen gives the same bytes whichever build wrote it.
#include "platform/headless/png_writer.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/headless/deflate.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

constexpr std::array<std::uint32_t, 256> crcTable = [] {
    std::array<std::uint32_t, 256> table{};
    for (std::uint32_t n = 0; n < 256; ++n) {
        std::uint32_t c = n;
        for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
        table[n] = c;
    }
    return table;
}();

void putBigEndian(Bytes& out, std::uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<std::uint8_t>(value >> shift));
}

void putChunk(Bytes& out, std::string_view type, const Bytes& body) {
    putBigEndian(out, static_cast<std::uint32_t>(body.size()));
    const std::size_t typeAt = out.size();
    out.insert(out.end(), type.begin(), type.end());
    out.insert(out.end(), body.begin(), body.end());
    std::uint32_t crc = 0xFFFFFFFFu;
    for (std::size_t i = typeAt; i < out.size(); ++i) crc = crcTable[(crc ^ out[i]) & 0xFF] ^ (crc >> 8);
    putBigEndian(out, crc ^ 0xFFFFFFFFu);
}

}  // namespace

std::string pngOfScreen(const Framebuffer& screen) {
    const auto width = static_cast<std::uint32_t>(screen.width);
    const auto height = static_cast<std::uint32_t>(screen.height);

    Bytes header;
    putBigEndian(header, width);
    putBigEndian(header, height);
    header.insert(header.end(), {8, 3, 0, 0, 0});  // 8-bit palette indices

    Bytes colours;
    for (int i = 0; i < paletteSize(screen.mode); ++i) {
        const Rgb& c = palette(screen.mode)[static_cast<std::size_t>(i)];
        colours.insert(colours.end(), {c.r, c.g, c.b});
    }

    Bytes rows;
    for (std::uint32_t y = 0; y < height; ++y) {
        rows.push_back(0);  // no filter
        const auto first = screen.pixels.begin() + static_cast<std::ptrdiff_t>(y * width);
        rows.insert(rows.end(), first, first + static_cast<std::ptrdiff_t>(width));
    }

    Bytes file{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    putChunk(file, "IHDR", header);
    putChunk(file, "PLTE", colours);
    putChunk(file, "IDAT", zlibCompress(rows, width + 1));
    putChunk(file, "IEND", {});

    return std::string(file.begin(), file.end());
}
