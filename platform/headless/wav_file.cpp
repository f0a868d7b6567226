#include "platform/headless/wav_file.h"

#include <array>
#include <bit>
#include <cerrno>
#include <cstring>
#include <limits>
#include <vector>

#ifdef _WIN32
#include <windows.h>
#else
#include <sys/stat.h>
#include <unistd.h>
#endif

#include "platform/safe_file.h"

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

#ifdef _WIN32
// A file of this process's own beside `path`; Windows has no mkstemp.
std::FILE* createBeside(const std::string& path, std::string& temporary) {
    temporary = temporaryNameFor(path);
    return std::fopen(temporary.c_str(), "wb");
}

bool replaceWith(const std::string& temporary, const std::string& path) {
    if (MoveFileExA(temporary.c_str(), path.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) return true;
    errno = GetLastError() == ERROR_ACCESS_DENIED ? EACCES : EIO;
    return false;
}
#else
// A new file beside `path`, with the permissions any new file of the user
// would get.
std::FILE* createBeside(const std::string& path, std::string& temporary) {
    std::string pattern = path + ".XXXXXX";
    const int descriptor = mkstemp(pattern.data());
    if (descriptor < 0) return nullptr;
    temporary = pattern;
    const mode_t mask = umask(0);
    umask(mask);
    fchmod(descriptor, 0666 & ~mask);
    std::FILE* file = fdopen(descriptor, "wb");
    if (file == nullptr) close(descriptor);
    return file;
}

bool replaceWith(const std::string& temporary, const std::string& path) {
    return std::rename(temporary.c_str(), path.c_str()) == 0;
}
#endif

}  // namespace

WavFile::WavFile(std::string path_, int sampleRate) : path(std::move(path_)), rate(sampleRate) {
    file = createBeside(path, temporaryPath);
    if (file == nullptr) {
        fail("cannot create a file beside " + path + ": " + systemError());
        if (!temporaryPath.empty()) std::remove(temporaryPath.c_str());
        temporaryPath.clear();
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
    // The file's samples are little-endian: on such a machine as they are.
    const void* data = samples;
    if constexpr (std::endian::native != std::endian::little) {
        bytes.resize(count * 2);
        for (std::size_t i = 0; i < count; ++i) put16(&bytes[2 * i], static_cast<std::uint16_t>(samples[i]));
        data = bytes.data();
    }
    if (std::fwrite(data, 2, count, file) != count) fail("cannot write " + temporaryPath + ": " + systemError());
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
    if (!replaceWith(temporaryPath, path)) {
        fail("cannot rename " + temporaryPath + " to " + path + ": " + systemError());
        return false;
    }
    temporaryPath.clear();
    return true;
}
