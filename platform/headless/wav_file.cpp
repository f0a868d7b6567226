#include "platform/headless/wav_file.h"

#include <array>
#include <cerrno>
#include <cstring>
#include <limits>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr std::size_t headerBytes = 44;
constexpr std::uint64_t mostDataBytes = std::numeric_limits<std::uint32_t>::max() - headerBytes;

void put16(std::uint8_t* at, std::uint16_t value) {
    at[0] = static_cast<std::uint8_t>(value);
    at[1] = static_cast<std::uint8_t>(value >> 8);
}

void put32(std::uint8_t* at, std::uint32_t value) {
    for (int i = 0; i < 4; ++i) at[i] = static_cast<std::uint8_t>(value >> (8 * i));
}

std::string systemError() { return std::strerror(errno); }

}  // namespace

WavFile::WavFile(std::string path_, int sampleRate) : path(std::move(path_)), rate(sampleRate) {
    std::string pattern = path + ".XXXXXX";
    const int descriptor = mkstemp(pattern.data());
    if (descriptor < 0) {
        fail("cannot create a file beside " + path + ": " + systemError());
        return;
    }
    temporaryPath = pattern;
    // The file gets the permissions any new file of the user would.
    const mode_t mask = umask(0);
    umask(mask);
    fchmod(descriptor, 0666 & ~mask);
    file = fdopen(descriptor, "wb");
    if (file == nullptr) {
        close(descriptor);
        fail("cannot write " + temporaryPath + ": " + systemError());
        return;
    }
    writeHeader(0);
}

WavFile::~WavFile() {
    if (file != nullptr) std::fclose(file);
    if (!temporaryPath.empty()) std::remove(temporaryPath.c_str());
}

void WavFile::fail(const std::string& what) {
    if (problem.empty()) problem = what;
}

void WavFile::writeHeader(std::uint32_t dataBytes) {
    std::array<std::uint8_t, headerBytes> header{};
    std::memcpy(&header[0], "RIFF", 4);
    put32(&header[4], static_cast<std::uint32_t>(headerBytes - 8 + dataBytes));
    std::memcpy(&header[8], "WAVEfmt ", 8);
    put32(&header[16], 16);  // the format chunk's size
    put16(&header[20], 1);   // PCM
    put16(&header[22], 1);   // mono
    put32(&header[24], static_cast<std::uint32_t>(rate));
    put32(&header[28], static_cast<std::uint32_t>(rate) * 2);
    put16(&header[32], 2);   // bytes a sample frame
    put16(&header[34], 16);  // bits a sample
    std::memcpy(&header[36], "data", 4);
    put32(&header[40], dataBytes);
    if (std::fwrite(header.data(), 1, header.size(), file) != header.size())
        fail("cannot write " + temporaryPath + ": " + systemError());
}

void WavFile::append(const std::int16_t* samples, std::size_t count) {
    if (file == nullptr || !problem.empty()) return;
    if ((written + count) * 2 > mostDataBytes) {
        fail("the sound is too long for a WAV file");
        return;
    }
    std::vector<std::uint8_t> bytes(count * 2);
    for (std::size_t i = 0; i < count; ++i) put16(&bytes[2 * i], static_cast<std::uint16_t>(samples[i]));
    if (std::fwrite(bytes.data(), 1, bytes.size(), file) != bytes.size())
        fail("cannot write " + temporaryPath + ": " + systemError());
    written += count;
}

bool WavFile::finish() {
    if (file == nullptr) return false;
    if (problem.empty()) {
        if (std::fseek(file, 0, SEEK_SET) != 0) fail("cannot write " + temporaryPath + ": " + systemError());
        if (problem.empty()) writeHeader(static_cast<std::uint32_t>(written * 2));
    }
    const bool closed = std::fclose(file) == 0;
    file = nullptr;
    if (!closed) fail("cannot write " + temporaryPath + ": " + systemError());
    if (!problem.empty()) return false;
    if (std::rename(temporaryPath.c_str(), path.c_str()) != 0) {
        fail("cannot rename " + temporaryPath + " to " + path + ": " + systemError());
        return false;
    }
    temporaryPath.clear();
    return true;
}
