// A WAV file of mono samples, 16 or 8 bits each, written as the samples come
// through the safe writer: into a temporary file beside the named one, which
// takes its name only when the whole file is written. A failure leaves any
// old file whole. Onto a device or a FIFO the file streams as it comes, its
// header saying it is as long as a WAV file can be.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/safe_file.h"

class WavFile {
public:
    // `bitsPerSample`: 16, or 8 (the samples rounded to their top 8 bits).
    WavFile(std::string path, int sampleRate, int bitsPerSample = 16);

    void append(const std::int16_t* samples, std::size_t count);
    // Completes the header and renames the file into place; false, with the
    // reason in `error()`, when anything went wrong on the way.
    bool finish();

    const std::string& error() const { return problem; }
    std::uint64_t samplesWritten() const { return written; }

private:
    void fail(const FileProblem& what);
    std::string header(std::uint32_t dataBytes) const;
    std::uint64_t dataBytes() const { return written * static_cast<std::uint64_t>(bits / 8); }

    std::string path;
    int rate, bits;
    PendingFile file;
    std::uint64_t written = 0;
    std::string problem;
    std::string bytes;  // the samples as the file holds them
};
