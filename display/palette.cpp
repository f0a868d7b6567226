// The VGA default palettes the two screen modes show.
//
// The VGA hardware holds 6-bit levels (0..63); a host wants 8-bit ones, so
// every level is scaled by 255/63 and rounded to the nearest whole number,
// which keeps 0 black, 63 full and the EGA levels 21/42 at 0x55/0xAA.
#include "display/framebuffer.h"

namespace {

struct Level6 {
    int r, g, b;
};

constexpr std::uint8_t to8Bit(int level6) { return static_cast<std::uint8_t>((level6 * 255 + 31) / 63); }
constexpr Rgb to8Bit(Level6 c) { return {to8Bit(c.r), to8Bit(c.g), to8Bit(c.b)}; }

// The sixteen EGA colours, 0..15 in both modes.
constexpr std::array<Level6, 16> egaColours{{
    {0, 0, 0},    {0, 0, 42},   {0, 42, 0},   {0, 42, 42},   // black, blue, green, cyan
    {42, 0, 0},   {42, 0, 42},  {42, 21, 0},  {42, 42, 42},  // red, magenta, brown, light grey
    {21, 21, 21}, {21, 21, 63}, {21, 63, 21}, {21, 63, 63},  // dark grey, light blue, light green, light cyan
    {63, 21, 21}, {63, 21, 63}, {63, 63, 21}, {63, 63, 63},  // light red, light magenta, yellow, white
}};

// 16..31: the grey ramp from black to white.
constexpr std::array<int, 16> greyRamp{0, 5, 8, 11, 14, 17, 20, 24, 28, 32, 36, 40, 45, 50, 56, 63};

// One hue ring: 24 steps from blue through magenta, red, yellow, green and
// cyan back towards blue. Each channel is an index 0..4 into the ring's five
// levels (lowest to highest).
constexpr std::array<Level6, 24> ringSteps{{
    {0, 0, 4}, {1, 0, 4}, {2, 0, 4}, {3, 0, 4},  // blue towards magenta
    {4, 0, 4}, {4, 0, 3}, {4, 0, 2}, {4, 0, 1},  // magenta towards red
    {4, 0, 0}, {4, 1, 0}, {4, 2, 0}, {4, 3, 0},  // red, red-orange, orange, orange-yellow
    {4, 4, 0}, {3, 4, 0}, {2, 4, 0}, {1, 4, 0},  // yellow towards green
    {0, 4, 0}, {0, 4, 1}, {0, 4, 2}, {0, 4, 3},  // green towards cyan
    {0, 4, 4}, {0, 3, 4}, {0, 2, 4}, {0, 1, 4},  // cyan towards blue
}};

// 32..247: nine rings, bright to dim, each in three saturations.
constexpr std::array<std::array<int, 5>, 9> ringLevels{{
    {0, 16, 31, 47, 63}, {31, 39, 47, 55, 63}, {45, 49, 54, 58, 63},
    {0, 7, 14, 21, 28},  {14, 17, 21, 24, 28}, {20, 22, 24, 26, 28},
    {0, 4, 8, 12, 16},   {8, 10, 12, 14, 16},  {11, 12, 13, 15, 16},
}};

constexpr std::array<Rgb, 256> makeVga256() {
    std::array<Rgb, 256> colours{};  // 248..255 stay black
    for (int i = 0; i < 16; ++i) colours[i] = to8Bit(egaColours[i]);
    for (int i = 0; i < 16; ++i) colours[16 + i] = to8Bit(Level6{greyRamp[i], greyRamp[i], greyRamp[i]});
    int index = 32;
    for (const auto& levels : ringLevels)
        for (const Level6& step : ringSteps)
            colours[index++] = to8Bit(Level6{levels[step.r], levels[step.g], levels[step.b]});
    return colours;
}

constexpr std::array<Rgb, 256> makeVga16() {
    std::array<Rgb, 256> colours{};
    for (int i = 0; i < 16; ++i) colours[i] = to8Bit(egaColours[i]);
    return colours;
}

constexpr std::array<Rgb, 256> vga16 = makeVga16();
constexpr std::array<Rgb, 256> vga256 = makeVga256();

}  // namespace

const std::array<Rgb, 256>& palette(ScreenMode mode) { return mode == ScreenMode::HiRes16 ? vga16 : vga256; }

int paletteSize(ScreenMode mode) { return mode == ScreenMode::HiRes16 ? 16 : 256; }
