#include "platform/headless/wav_file.h"

#include <bit>
#include <limits>

#include "platform/little_endian.h"

namespace {

constexpr std::size_t headerBytes = 44;
constexpr std::uint64_t mostDataBytes = std::numeric_limits<std::uint32_t>::max() - headerBytes - 1;

// A sample as 8 bits: unsigned, silence 128, rounded to the nearest step.
char eightBitsOf(std::int16_t sample) {
    const int value = (sample + 32768 + 128) >> 8;
    return static_cast<char>(value > 255 ? 255 : value);
}

}  // namespace

WavFile::WavFile(std::string path_, int sampleRate, int bitsPerSample)
    : path(std::move(path_)), rate(sampleRate), bits(bitsPerSample == 8 ? 8 : 16) {
    if (const FileProblem failed = file.start(path)) {
        fail(failed);
        return;
    }
    // Streamed, the file cannot be gone back to: it says it is as long as can be.
    fail(file.append(header(file.rewritable() ? 0 : static_cast<std::uint32_t>(mostDataBytes))));
}

void WavFile::fail(const FileProblem& what) {
    if (what && problem.empty()) problem = *what;
}

// The header of a file of `dataBytes` bytes of samples (a pad byte after an
// odd number of them).
std::string WavFile::header(std::uint32_t dataBytes) const {
    const auto bytesPerSample = static_cast<std::uint16_t>(bits / 8);
    std::string h = "RIFF";
    put32(h, static_cast<std::uint32_t>(headerBytes - 8 + dataBytes + (dataBytes & 1)));
    h += "WAVEfmt ";
    put32(h, 16);  // the format chunk's size
    put16(h, 1);   // PCM
    put16(h, 1);   // mono
    put32(h, static_cast<std::uint32_t>(rate));
    put32(h, static_cast<std::uint32_t>(rate) * bytesPerSample);
    put16(h, bytesPerSample);  // bytes a sample frame
    put16(h, static_cast<std::uint16_t>(bits));
    h += "data";
    put32(h, dataBytes);
    return h;
}

void WavFile::append(const std::int16_t* samples, std::size_t count) {
    if (!problem.empty()) return;
    if (dataBytes() + count * static_cast<std::uint64_t>(bits / 8) > mostDataBytes) {
        problem = "the sound is too long for a WAV file";
        return;
    }
    if (bits == 16 && std::endian::native == std::endian::little) {
        fail(file.append({reinterpret_cast<const char*>(samples), count * 2}));
    } else {
        // 8-bit samples, or 16-bit little-endian ones on a machine of the other kind.
        bytes.resize(count * static_cast<std::size_t>(bits / 8));
        for (std::size_t i = 0; i < count; ++i) {
            if (bits == 8) {
                bytes[i] = eightBitsOf(samples[i]);
            } else {
                const auto sample = static_cast<std::uint16_t>(samples[i]);
                bytes[2 * i] = static_cast<char>(sample & 0xff);
                bytes[2 * i + 1] = static_cast<char>(sample >> 8);
            }
        }
        fail(file.append(bytes));
    }
    written += count;
}

bool WavFile::finish() {
    if (problem.empty() && dataBytes() % 2 == 1) fail(file.append(std::string(1, '\0')));
    if (problem.empty() && file.rewritable()) fail(file.rewriteStart(header(static_cast<std::uint32_t>(dataBytes()))));
    if (problem.empty()) fail(file.finish());
    return problem.empty();
}
