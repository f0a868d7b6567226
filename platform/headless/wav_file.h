// A WAV file of 16-bit mono samples, written as the samples come: into a
// temporary file beside the named one, which takes its name only when the
// whole file is written. A failure leaves any old file whole.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

class WavFile {
public:
    WavFile(std::string path, int sampleRate);
    ~WavFile();  // an unfinished file is removed
    WavFile(const WavFile&) = delete;
    WavFile& operator=(const WavFile&) = delete;

    void append(const std::int16_t* samples, std::size_t count);
    // Completes the header and renames the file into place; false, with the
    // reason in `error()`, when anything went wrong on the way.
    bool finish();

    const std::string& error() const { return problem; }
    std::uint64_t samplesWritten() const { return written; }

private:
    void fail(const std::string& what);
    void writeHeader(std::uint32_t dataBytes);

    std::string path, temporaryPath;
    int rate;
    std::FILE* file = nullptr;
    std::uint64_t written = 0;
    std::string problem;
};
