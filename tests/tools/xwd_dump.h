// Screenshots in X's window dump format (xwd -root), for the window tests'
// own readers.
#pragma once

#include <cstdint>
#include <vector>

struct XwdDump {
    std::uint32_t width = 0, height = 0, bitsPerPixel = 0, bytesPerLine = 0, lsbFirst = 0;
    std::uint32_t masks[3] = {};
    std::vector<unsigned char> image;
};

// Throws std::runtime_error when the file is not a dump these tools read.
XwdDump readXwdDump(const char* path);

// The pixel at x, y as 0xRRGGBB.
std::uint32_t rgbAt(const XwdDump& dump, std::uint32_t x, std::uint32_t y);
