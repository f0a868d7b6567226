// Reads two PSF console fonts (version 1 or 2, plain or gzipped) and writes a
// C++ source that holds their glyphs for the character codes 0..255, found
// through each font's Unicode table (a code is taken as its Latin-1 code
// point). Usage: psf_embed OUTPUT.cpp FONT8x16 FONT8x8
#include <zlib.h>

#include <array>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// gzread passes a file without a gzip header through unchanged, so both kinds take the same path.
// It returns 0 at the end and a negative number on an error, which is why `got` is tested after
// the loop.
std::vector<std::uint8_t> readGzipOrPlain(const std::string& path) {
    gzFile file = gzopen(path.c_str(), "rb");
    if (file == nullptr) throw std::runtime_error("cannot open " + path);
    std::vector<std::uint8_t> bytes;
    std::array<std::uint8_t, 4096> chunk{};
    int got = 0;
    while ((got = gzread(file, chunk.data(), static_cast<unsigned>(chunk.size()))) > 0)
        bytes.insert(bytes.end(), chunk.begin(), chunk.begin() + got);
    gzclose(file);
    if (got < 0) throw std::runtime_error("cannot read " + path);
    return bytes;
}

// Glyphs lie one after another in glyphData, bytesPerGlyph apart. The map leads from a Unicode
// code point to a glyph's index, not to its byte offset.
struct PsfFont {
    unsigned height = 0;
    unsigned bytesPerGlyph = 0;
    std::vector<std::uint8_t> glyphData;
    std::map<std::uint32_t, unsigned> glyphOfCodePoint;
};

std::uint32_t le32(const std::vector<std::uint8_t>& b, std::size_t at) {
    // at() throws when the font ends too soon. The top byte is widened to unsigned first, since
    // shifting it by 24 as an int could reach the sign bit.
    return b.at(at) | (b.at(at + 1) << 8) | (b.at(at + 2) << 16) | (static_cast<std::uint32_t>(b.at(at + 3)) << 24);
}

PsfFont parsePsf1(const std::vector<std::uint8_t>& b) {
    PsfFont font;
    const unsigned mode = b.at(2);
    // Cells are 8 pixels wide, one byte a row, so a single number serves as both height and glyph
    // size.
    font.height = font.bytesPerGlyph = b.at(3);
    const unsigned glyphs = (mode & 0x01) ? 512 : 256;
    const std::size_t glyphStart = 4;
    // With 256 glyphs of 16 bytes the table begins at 4 + 4096 = 4100.
    const std::size_t tableStart = glyphStart + glyphs * font.bytesPerGlyph;
    if (b.size() < tableStart) throw std::runtime_error("PSF1 font is truncated");
    font.glyphData.assign(b.begin() + glyphStart, b.begin() + tableStart);
    if (mode & 0x02) {
        std::size_t at = tableStart;
        for (unsigned glyph = 0; glyph < glyphs && at + 1 < b.size(); ++glyph) {
            // Single code points come first in a glyph's entry. After 0xFFFE come sequences of
            // combined characters, which are passed over until 0xFFFF ends the entry.
            bool inSequence = false;
            for (; at + 1 < b.size(); at += 2) {
                const unsigned u = b[at] | (b[at + 1] << 8);
                if (u == 0xFFFF) { at += 2; break; }
                if (u == 0xFFFE) { inSequence = true; continue; }
                // emplace keeps an existing entry, so the first glyph listed for a code point
                // wins.
                if (!inSequence) font.glyphOfCodePoint.emplace(u, glyph);
            }
        }
    } else {
        // Without a table the glyph's position is taken as its code.
        for (unsigned glyph = 0; glyph < 256; ++glyph) font.glyphOfCodePoint.emplace(glyph, glyph);
    }
    return font;
}

// Reads one character and leaves `at` on the byte after it, which the table loop in parsePsf2
// relies on to advance.
std::uint32_t decodeUtf8(const std::vector<std::uint8_t>& b, std::size_t& at) {
    const std::uint8_t lead = b.at(at++);
    int extra = lead < 0x80 ? 0 : lead < 0xE0 ? 1 : lead < 0xF0 ? 2 : 3;
    // The mask drops the length bits of the lead byte. For C3 A9, extra is 1 and the mask 0x1F,
    // leaving 3; the next byte adds 0x29, so the result is 3 * 64 + 41 = 0xE9.
    std::uint32_t cp = extra == 0 ? lead : lead & (0x3F >> extra);
    while (extra-- > 0) cp = (cp << 6) | (b.at(at++) & 0x3F);
    return cp;
}

PsfFont parsePsf2(const std::vector<std::uint8_t>& b) {
    PsfFont font;
    const std::uint32_t headerSize = le32(b, 8), flags = le32(b, 12), glyphs = le32(b, 16);
    font.bytesPerGlyph = le32(b, 20);
    font.height = le32(b, 24);
    const std::uint32_t width = le32(b, 28);
    // At this width a row is exactly one byte, which writeFont counts on when it adds the row
    // number to the glyph's offset.
    if (width != 8) throw std::runtime_error("only fonts 8 pixels wide are supported");
    // The glyphs start at the size the header states, so a longer header is skipped too. The cast
    // makes the product as wide as size_t instead of 32 bits.
    const std::size_t tableStart = headerSize + static_cast<std::size_t>(glyphs) * font.bytesPerGlyph;
    if (b.size() < tableStart) throw std::runtime_error("PSF2 font is truncated");
    font.glyphData.assign(b.begin() + headerSize, b.begin() + tableStart);
    if (flags & 1) {
        std::size_t at = tableStart;
        for (unsigned glyph = 0; glyph < glyphs && at < b.size(); ++glyph) {
            bool inSequence = false;
            while (at < b.size()) {
                // The bytes 0xFF and 0xFE never occur in UTF-8, so they can be tested before
                // decoding as the end of an entry and the start of a sequence.
                if (b[at] == 0xFF) { ++at; break; }
                if (b[at] == 0xFE) { inSequence = true; ++at; continue; }
                const std::uint32_t cp = decodeUtf8(b, at);
                if (!inSequence) font.glyphOfCodePoint.emplace(cp, glyph);
            }
        }
    } else {
        for (unsigned glyph = 0; glyph < glyphs && glyph < 256; ++glyph) font.glyphOfCodePoint.emplace(glyph, glyph);
    }
    return font;
}

PsfFont readPsf(const std::string& path) {
    const auto bytes = readGzipOrPlain(path);
    if (bytes.size() >= 4 && bytes[0] == 0x36 && bytes[1] == 0x04) return parsePsf1(bytes);
    // The size is checked first because parsePsf2 reads header fields up to byte 31.
    if (bytes.size() >= 32 && le32(bytes, 0) == 0x864AB572u) return parsePsf2(bytes);
    throw std::runtime_error(path + " is not a PSF font");
}

// Writes 256 glyphs of 16 rows whatever the height, so both fonts fit the same type; the 8-pixel
// font gets zeros in rows 8 to 15.
void writeFont(std::ofstream& out, const char* name, const PsfFont& font, unsigned height, const std::string& path) {
    if (font.height != height)
        throw std::runtime_error(path + " has cells " + std::to_string(font.height) + " pixels high, not " +
                                 std::to_string(height));
    out << "const Font " << name << "{" << height << ", {{\n";
    for (unsigned code = 0; code < 256; ++code) {
        out << "    {{";
        const auto found = font.glyphOfCodePoint.find(code);
        for (unsigned row = 0; row < 16; ++row) {
            unsigned bits = 0;
            // Codes below 32 and codes the font lacks become blank cells. For the others the byte
            // is found by index: glyph 65 of 16 bytes has row 3 at 65 * 16 + 3 = 1043.
            if (found != font.glyphOfCodePoint.end() && code >= 32 && row < height)
                bits = font.glyphData.at(found->second * font.bytesPerGlyph + row);
            out << bits << (row < 15 ? "," : "");
        }
        out << "}},\n";
    }
    out << "}}};\n";
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: psf_embed OUTPUT.cpp FONT8x16.psf[.gz] FONT8x8.psf[.gz]\n");
        return 2;
    }
    try {
        // Both fonts are parsed before the output is opened, so an unreadable font leaves an
        // existing output file as it was. The cell heights are checked later, in writeFont.
        const PsfFont tall = readPsf(argv[2]);
        const PsfFont small = readPsf(argv[3]);
        std::ofstream out(argv[1]);
        out << "// Generated by psf_embed from " << argv[2] << " and " << argv[3] << ".\n";
        out << "#include \"display/fonts.h\"\n\n";
        writeFont(out, "font8x16", tall, 16, argv[2]);
        writeFont(out, "font8x8", small, 8, argv[3]);
        // A stream keeps its failed state, so this one test also covers a failed open.
        if (!out) throw std::runtime_error(std::string("cannot write ") + argv[1]);
    } catch (const std::exception& e) {
        // Exit code 1 means a failure while converting, and 2 a wrong number of arguments.
        std::fprintf(stderr, "psf_embed: %s\n", e.what());
        return 1;
    }
    return 0;
}
