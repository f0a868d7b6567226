/*
 * Loads a WAV file whole, walks its chunks into 16-bit samples, and measures the loudness of
 * stretches of time and the strength of one frequency in them. Faults in the file come back as
 * text in the result, which a caller should check before using the measures. The measures turn
 * seconds into sample indexes through one shared helper and take the end index as exclusive.
 */
#include "tests/wav_reader.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>

namespace {

// The top byte is widened to unsigned before its shift, since 128 or more shifted by 24 does not
// fit a signed int.
std::uint32_t le32(const std::vector<unsigned char>& b, std::size_t at) {
    return b[at] | b[at + 1] << 8 | b[at + 2] << 16 | static_cast<std::uint32_t>(b[at + 3]) << 24;
}
std::uint16_t le16(const std::vector<unsigned char>& b, std::size_t at) {
    return static_cast<std::uint16_t>(b[at] | b[at + 1] << 8);
}

// Times before the start give 0 and times past the end give the sample count, so the result can
// serve as an exclusive end.
std::size_t sampleAt(const WavSound& sound, double seconds) {
    const double index = std::max(0.0, seconds * sound.sampleRate);
    return std::min(sound.samples.size(), static_cast<std::size_t>(index));
}

}  // namespace

WavSound readWav(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    const std::vector<unsigned char> b((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    WavSound sound;
    // The size test comes first so that the iterators stay inside the buffer; a file that cannot
    // be opened reads as empty and ends here too.
    if (b.size() < 12 || std::string(b.begin(), b.begin() + 4) != "RIFF" ||
        std::string(b.begin() + 8, b.begin() + 12) != "WAVE") {
        sound.problem = "no RIFF WAVE file";
        return sound;
    }
    if (le32(b, 4) != b.size() - 8) sound.problem = "the RIFF size is not the file's";
    bool format = false;
    for (std::size_t at = 12; at + 8 <= b.size();) {
        const std::string id(b.begin() + static_cast<long>(at), b.begin() + static_cast<long>(at) + 4);
        const std::uint32_t size = le32(b, at + 4);
        const std::size_t body = at + 8;
        if (body + size > b.size()) {
            sound.problem = "chunk " + id + " runs past the end";
            return sound;
        }
        if (id == "fmt ") {
            sound.bitsPerSample = le16(b, body + 14);
            const int bytes = sound.bitsPerSample / 8;
            format = le16(b, body) == 1 && le16(b, body + 2) == 1 && (bytes == 1 || bytes == 2) &&
                     le16(b, body + 12) == bytes && le32(b, body + 8) == le32(b, body + 4) * bytes;
            sound.sampleRate = static_cast<int>(le32(b, body + 4));
        } else if (id == "data" && sound.bitsPerSample == 8) {
            // Unsigned bytes centre on 128: 0 becomes -32768, 128 becomes 0 and 255 becomes 32512.
            for (std::size_t i = 0; i < size; ++i)
                sound.samples.push_back(static_cast<std::int16_t>((b[body + i] - 128) * 256));
        } else if (id == "data") {
            for (std::size_t i = 0; i + 1 < size; i += 2)
                sound.samples.push_back(static_cast<std::int16_t>(le16(b, body + i)));
        }
        // Chunks start at even offsets, so a body of 5 bytes is followed by one byte of padding.
        at = body + size + (size & 1);
    }
    if (!format && sound.problem.empty()) sound.problem = "not 16-bit or 8-bit mono PCM";
    return sound;
}

double rmsBetween(const WavSound& sound, double from, double to) {
    const std::size_t first = sampleAt(sound, from), last = sampleAt(sound, to);
    if (last <= first) return 0;
    double sum = 0;
    for (std::size_t i = first; i < last; ++i) sum += static_cast<double>(sound.samples[i]) * sound.samples[i];
    return std::sqrt(sum / static_cast<double>(last - first));
}

double loudestBetween(const WavSound& sound, double from, double to, double window) {
    double loudest = 0;
    // The small slack keeps the last window when rounding pushes its end past the limit: three
    // steps of 0.1 add up to slightly more than 0.3. The window must be above zero or the loop
    // would not advance.
    for (double t = from; t + window <= to + 1e-9; t += window) loudest = std::max(loudest, rmsBetween(sound, t, t + window));
    return loudest;
}

double quietestBetween(const WavSound& sound, double from, double to, double window) {
    // Higher than 16-bit samples can reach; it is returned as it stands when no window fits.
    double quietest = 1e9;
    for (double t = from; t + window <= to + 1e-9; t += window)
        quietest = std::min(quietest, rmsBetween(sound, t, t + window));
    return quietest;
}

double strengthAt(const WavSound& sound, double from, double to, double hertz) {
    const std::size_t first = sampleAt(sound, from), last = sampleAt(sound, to);
    const double w = 2 * M_PI * hertz / sound.sampleRate, k = 2 * std::cos(w);
    double s1 = 0, s2 = 0;
    for (std::size_t i = first; i < last; ++i) {
        const double s = sound.samples[i] + k * s1 - s2;
        s2 = s1;
        s1 = s;
    }
    // The sum can round to just below zero, hence the floor before the root. Dividing by the
    // sample count makes lengths comparable: a sine of amplitude 1000 over whole cycles gives
    // about 500.
    return std::sqrt(std::max(0.0, s1 * s1 + s2 * s2 - k * s1 * s2)) / static_cast<double>(std::max<std::size_t>(1, last - first));
}
