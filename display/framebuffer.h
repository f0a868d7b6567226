// The indexed framebuffer behind the display services, as a host sees it.
//
// The services draw into it; a host shows it in the mode's palette. Hosts and
// tests read it; only the services write it.
#pragma once

#include <array>
#include <cstdint>

#include "display/services.h"

constexpr int maxScreenWidth = 640;
constexpr int maxScreenHeight = 480;

struct Rgb {
    std::uint8_t r, g, b;
};

struct Framebuffer {
    ScreenMode mode = ScreenMode::HiRes16;
    int width = maxScreenWidth;
    int height = maxScreenHeight;
    // Row-major palette indices; only width x height of it is in use.
    std::array<std::uint8_t, maxScreenWidth * maxScreenHeight> pixels{};
    // Grows whenever a pixel may have changed, so a host can tell whether
    // the picture needs showing again.
    std::uint64_t changeCount = 0;

    std::uint8_t at(int x, int y) const { return pixels[static_cast<std::size_t>(y * width + x)]; }
};

const Framebuffer& framebuffer();

// The standard VGA default palette of the mode (16 or 256 entries).
const std::array<Rgb, 256>& palette(ScreenMode mode);
int paletteSize(ScreenMode mode);
