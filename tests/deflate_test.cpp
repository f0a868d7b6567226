// The PNG writer's own compressor: whatever it is given, zlib's inflate
// gives it back, and the repeats of a screen are found.
#include "platform/headless/deflate.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;

// The buffer holds one byte more than expected, so a stream that unpacks to one byte too many
// shows up as a longer vector instead of an error for lack of room. It also keeps the buffer from
// being empty when size is 0. uncompress changes length to the bytes really written, and the
// resize cuts the vector to that.
Bytes inflated(const Bytes& stream, std::size_t size) {
    Bytes out(size + 1);
    uLongf length = static_cast<uLongf>(out.size());
    const int result = uncompress(out.data(), &length, stream.data(), static_cast<uLong>(stream.size()));
    EXPECT_EQ(result, Z_OK);
    out.resize(length);
    return out;
}

// Values run from 0 to alphabet - 1, so alphabet must lie between 1 and 256 to fit a byte. The
// fixed seed makes a failing case repeatable.
Bytes randomBytes(std::size_t size, int alphabet, unsigned seed) {
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> byte(0, alphabet - 1);
    Bytes data(size);
    for (auto& b : data) b = static_cast<std::uint8_t>(byte(random));
    return data;
}

// Rows of a screen: a filter byte, then runs of a few colours.
Bytes screenRows(int width, int height) {
    Bytes data;
    for (int y = 0; y < height; ++y) {
        data.push_back(0);
        // In the first 30 rows, x 0 to 39 is 7, x 40 to 119 is 0 and x 120 starts the next 7. The
        // bands shift by 40 pixels at each 30 rows, so neighbouring rows are mostly equal but not
        // always.
        for (int x = 0; x < width; ++x) data.push_back(static_cast<std::uint8_t>((x / 40 + y / 30) % 3 == 0 ? 7 : 0));
    }
    return data;
}

TEST(Deflate, InflatesBackToTheInput) {
    Bytes farRepeat = randomBytes(40000, 256, 3);
    farRepeat.insert(farRepeat.end(), farRepeat.begin(), farRepeat.begin() + 5000);  // 40000 back: too far to refer to
    Bytes nearRepeat = randomBytes(1000, 256, 4);
    for (int i = 0; i < 40; ++i) nearRepeat.insert(nearRepeat.end(), nearRepeat.begin(), nearRepeat.begin() + 997);
    const std::vector<std::pair<std::string, Bytes>> cases = {
        {"empty", {}},
        {"one byte", {0x42}},
        {"two bytes", {0, 0}},
        {"three equal bytes", {9, 9, 9}},
        {"every byte value", [] {
             Bytes all;
             for (int i = 0; i < 256; ++i) all.push_back(static_cast<std::uint8_t>(i));
             return all;
         }()},
        {"a screen of zeros", Bytes(481 * 641, 0)},
        {"a screen's rows", screenRows(640, 480)},
        {"random bytes", randomBytes(100000, 256, 1)},
        {"random bytes of few values", randomBytes(100000, 3, 2)},
        {"repeats too far back", farRepeat},
        {"repeats nearby", nearRepeat},
    };
    for (const auto& [name, data] : cases) {
        // Only 641 is the real row length, and only for the screen data. The other values show
        // that a row length that does not fit the data must not change what comes back.
        for (const std::size_t rowLength : {0, 1, 641, 40000}) {
            const Bytes stream = zlibCompress(data, rowLength);
            EXPECT_EQ(inflated(stream, data.size()), data) << name << ", rows of " << rowLength;
        }
    }
}

TEST(Deflate, FindsTheRepeatsOfAScreen) {
    const Bytes rows = screenRows(640, 480);
    // The rows are 480 * 641 = 307680 bytes, so the stream must stay below 6153.
    EXPECT_LT(zlibCompress(rows, 641).size(), rows.size() / 50);
    const Bytes zeros(480 * 641, 0);
    EXPECT_LT(zlibCompress(zeros).size(), zeros.size() / 100);
}

}  // namespace
