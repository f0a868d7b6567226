#include "platform/headless/deflate.h"

#include <array>
#include <cstddef>

namespace {

using Bytes = std::vector<std::uint8_t>;

constexpr std::size_t windowSize = 32768;
constexpr std::size_t shortestMatch = 3;
constexpr std::size_t longestMatch = 258;
constexpr int hashBits = 15;

// The first length and distance of each code, and its extra bits.
constexpr std::array<int, 29> lengthBase{3,  4,  5,  6,  7,  8,  9,  10, 11,  13,  15,  17,  19,  23, 27,
                                         31, 35, 43, 51, 59, 67, 83, 99, 115, 131, 163, 195, 227, 258};
constexpr std::array<int, 29> lengthExtra{0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2,
                                          2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};
constexpr std::array<int, 30> distanceBase{1,   2,   3,   4,   5,   7,    9,    13,   17,   25,
                                           33,  49,  65,  97,  129, 193,  257,  385,  513,  769,
                                           1025, 1537, 2049, 3073, 4097, 6145, 8193, 12289, 16385, 24577};
constexpr std::array<int, 30> distanceExtra{0, 0, 0, 0, 1, 1, 2, 2,  3,  3,  4,  4,  5,  5,  6,
                                            6, 7, 7, 8, 8, 9, 9, 10, 10, 11, 11, 12, 12, 13, 13};

// Bits into bytes, the first bit into the lowest bit of a byte.
class BitWriter {
public:
    explicit BitWriter(Bytes& out) : out(out) {}

    void bits(std::uint32_t value, int count) {
        buffer |= value << filled;
        filled += count;
        while (filled >= 8) {
            out.push_back(static_cast<std::uint8_t>(buffer));
            buffer >>= 8;
            filled -= 8;
        }
    }
    // A Huffman code goes in from its highest bit.
    void code(std::uint32_t value, int length) {
        std::uint32_t reversed = 0;
        for (int i = 0; i < length; ++i) reversed |= ((value >> i) & 1) << (length - 1 - i);
        bits(reversed, length);
    }
    void flush() {
        if (filled > 0) out.push_back(static_cast<std::uint8_t>(buffer));
        buffer = 0;
        filled = 0;
    }

private:
    Bytes& out;
    std::uint32_t buffer = 0;
    int filled = 0;
};

// The fixed code of a literal, a length code (257..285) or the end (256).
void writeSymbol(BitWriter& out, int symbol) {
    if (symbol < 144) out.code(0x30 + symbol, 8);
    else if (symbol < 256) out.code(0x190 + symbol - 144, 9);
    else if (symbol < 280) out.code(symbol - 256, 7);
    else out.code(0xC0 + symbol - 280, 8);
}

// The code whose range holds `value`: the last base not above it.
template <std::size_t N>
int codeIndex(const std::array<int, N>& bases, int value) {
    int index = 0;
    while (index + 1 < static_cast<int>(N) && bases[static_cast<std::size_t>(index + 1)] <= value) ++index;
    return index;
}

void writeMatch(BitWriter& out, int length, int distance) {
    const auto l = static_cast<std::size_t>(codeIndex(lengthBase, length));
    writeSymbol(out, 257 + static_cast<int>(l));
    out.bits(static_cast<std::uint32_t>(length - lengthBase[l]), lengthExtra[l]);
    const auto d = static_cast<std::size_t>(codeIndex(distanceBase, distance));
    out.code(static_cast<std::uint32_t>(d), 5);
    out.bits(static_cast<std::uint32_t>(distance - distanceBase[d]), distanceExtra[d]);
}

std::size_t hashAt(const Bytes& data, std::size_t at) {
    const std::uint32_t three = data[at] | data[at + 1] << 8 | data[at + 2] << 16;
    return (three * 2654435761u) >> (32 - hashBits);
}

std::size_t matchLength(const Bytes& data, std::size_t earlier, std::size_t at) {
    const std::size_t most = std::min(longestMatch, data.size() - at);
    std::size_t length = 0;
    while (length < most && data[earlier + length] == data[at + length]) ++length;
    return length;
}

// Where each run of three bytes last began: the latest position of each
// hash, and from each position the one before it with the same hash.
class MatchFinder {
public:
    MatchFinder(const Bytes& data, std::size_t rowLength)
        : data(data), rowLength(rowLength), latest(std::size_t{1} << hashBits, none), before(windowSize, none) {}

    struct Match {
        std::size_t length = 0, distance = 0;
    };

    // The longest repeat of what starts at `at` among the latest few
    // positions with its hash, and the same place a row before.
    Match longestAt(std::size_t at) const {
        Match best;
        if (at + shortestMatch > data.size()) return best;
        if (rowLength > 0 && rowLength <= windowSize && at >= rowLength)
            best = {matchLength(data, at - rowLength, at), rowLength};
        std::size_t candidate = latest[hashAt(data, at)];
        for (int tries = 0; tries < candidatesTried && candidate != none && at - candidate <= windowSize; ++tries) {
            const std::size_t length = matchLength(data, candidate, at);
            if (length > best.length) best = {length, at - candidate};
            if (length == longestMatch) break;
            const std::size_t next = before[candidate % windowSize];
            if (next == none || next >= candidate) break;
            candidate = next;
        }
        return best;
    }

    void remember(std::size_t at) {
        if (at + shortestMatch > data.size()) return;
        std::size_t& slot = latest[hashAt(data, at)];
        before[at % windowSize] = slot;
        slot = at;
    }

private:
    static constexpr std::size_t none = ~std::size_t{0};
    static constexpr int candidatesTried = 16;
    const Bytes& data;
    const std::size_t rowLength;
    std::vector<std::size_t> latest, before;
};

void writeBlock(BitWriter& out, const Bytes& data, std::size_t rowLength) {
    out.bits(1, 1);  // the last block
    out.bits(1, 2);  // fixed Huffman codes
    MatchFinder finder(data, rowLength);
    std::size_t at = 0;
    while (at < data.size()) {
        const MatchFinder::Match match = finder.longestAt(at);
        if (match.length < shortestMatch) {
            writeSymbol(out, data[at]);
            finder.remember(at++);
            continue;
        }
        writeMatch(out, static_cast<int>(match.length), static_cast<int>(match.distance));
        for (const std::size_t end = at + match.length; at < end; ++at) finder.remember(at);
    }
    writeSymbol(out, 256);
    out.flush();
}

std::uint32_t adler32(const Bytes& data) {
    std::uint32_t a = 1, b = 0;
    for (const std::uint8_t byte : data) {
        a = (a + byte) % 65521;
        b = (b + a) % 65521;
    }
    return b << 16 | a;
}

}  // namespace

Bytes zlibCompress(const Bytes& data, std::size_t rowLength) {
    Bytes out{0x78, 0x01};  // deflate with a 32 KiB window, no dictionary
    BitWriter bits(out);
    writeBlock(bits, data, rowLength);
    const std::uint32_t check = adler32(data);
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<std::uint8_t>(check >> shift));
    return out;
}
