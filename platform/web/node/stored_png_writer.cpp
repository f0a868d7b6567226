// The headless host's PNG pictures where no PNG library is at hand (the
// headless host built for node): a palette PNG whose pixel data are stored
// in uncompressed deflate blocks. Larger files, the same pictures.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/headless/png_writer.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// The CRC-32 table, worked out at compile time: entry n is what eight single-bit steps make of n,
// so that putChunk can take a whole byte at a time.
constexpr std::array<std::uint32_t, 256> crcTable = [] {
    std::array<std::uint32_t, 256> table{};
    for (std::uint32_t n = 0; n < 256; ++n) {
        std::uint32_t c = n;
        for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
        table[n] = c;
    }
    return table;
}();

// PNG wants the most significant byte first, whatever the machine's own order: 258 goes out as 0,
// 0, 1, 2.
void putBigEndian(Bytes& out, std::uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<std::uint8_t>(value >> shift));
}

// The length counts the body alone, while the CRC covers type and body, which is why typeAt is
// taken after the length is written.
void putChunk(Bytes& out, std::string_view type, const Bytes& body) {
    putBigEndian(out, static_cast<std::uint32_t>(body.size()));
    const std::size_t typeAt = out.size();
    out.insert(out.end(), type.begin(), type.end());
    out.insert(out.end(), body.begin(), body.end());
    std::uint32_t crc = 0xFFFFFFFFu;
    for (std::size_t i = typeAt; i < out.size(); ++i) crc = crcTable[(crc ^ out[i]) & 0xFF] ^ (crc >> 8);
    putBigEndian(out, crc ^ 0xFFFFFFFFu);
}

// A zlib stream of stored deflate blocks holding `data`.
Bytes storedZlib(const Bytes& data) {
    // The most that a stored block's 16-bit length can tell.
    constexpr std::size_t maxBlock = 65535;
    Bytes out{0x78, 0x01};
    std::size_t at = 0;
    // The body runs once even for empty data, as the stream needs a final block to end. 70000
    // bytes make one block of 65535 and a last one of 4465.
    do {
        const std::size_t size = std::min(maxBlock, data.size() - at);
        const bool last = at + size == data.size();
        out.push_back(last ? 1 : 0);
        // Deflate wants the length low byte first, unlike PNG's own numbers, and then its bitwise
        // complement as a check.
        out.push_back(static_cast<std::uint8_t>(size & 0xFF));
        out.push_back(static_cast<std::uint8_t>(size >> 8));
        out.push_back(static_cast<std::uint8_t>(~size & 0xFF));
        out.push_back(static_cast<std::uint8_t>((~size >> 8) & 0xFF));
        out.insert(out.end(), data.begin() + static_cast<std::ptrdiff_t>(at),
                   data.begin() + static_cast<std::ptrdiff_t>(at + size));
        at += size;
    } while (at < data.size());
    // The closing Adler-32 sum is taken over the plain data, not the blocks. Reducing at every
    // byte keeps both sums below 65521, so b fits the upper 16 bits.
    std::uint32_t a = 1, b = 0;
    for (const std::uint8_t byte : data) {
        a = (a + byte) % 65521;
        b = (b + a) % 65521;
    }
    putBigEndian(out, (b << 16) | a);
    return out;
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
        // Pixels lie row after row without gaps, one palette index each, so row y starts at y *
        // width.
        const auto first = screen.pixels.begin() + static_cast<std::ptrdiff_t>(y * width);
        rows.insert(rows.end(), first, first + static_cast<std::ptrdiff_t>(width));
    }

    Bytes file{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    // The order matters: IHDR must be first, the palette must precede the pixels that refer to it,
    // and IEND closes the file.
    putChunk(file, "IHDR", header);
    putChunk(file, "PLTE", colours);
    putChunk(file, "IDAT", storedZlib(rows));
    putChunk(file, "IEND", {});

    return std::string(file.begin(), file.end());
}
