/*
 * Checks the colours that palette() gives for the two screen modes against fixed 8-bit values.
 * Each test hands a table of index, expected colour and label to expectColours, which looks the
 * entries up and reports each mismatch by itself. The 16 basic colours are checked in both modes,
 * the grey ramp and the hue rings only in the 256-colour one.
 */
#include <gtest/gtest.h>

#include "display/framebuffer.h"

namespace {

struct NamedColour {
    int index;
    Rgb rgb;
    // Used in the failure message only, never compared.
    const char* name;
};

bool operator==(Rgb a, Rgb b) { return a.r == b.r && a.g == b.g && a.b == b.b; }

void expectColours(ScreenMode mode, std::initializer_list<NamedColour> colours) {
    for (const NamedColour& c : colours) {
        const Rgb got = palette(mode)[c.index];
        // The unary plus promotes a channel of a character type to int, so that it prints as a
        // number and not as a character.
        EXPECT_TRUE(got == c.rgb) << c.index << " " << c.name << ": got " << +got.r << "," << +got.g << ","
                                  << +got.b;
    }
}

// Both modes start with these same 16 entries, so one table serves for both.
constexpr std::initializer_list<NamedColour> sixteenColours = {
    {0, {0x00, 0x00, 0x00}, "black"},         {1, {0x00, 0x00, 0xAA}, "blue"},
    {2, {0x00, 0xAA, 0x00}, "green"},         {3, {0x00, 0xAA, 0xAA}, "cyan"},
    {4, {0xAA, 0x00, 0x00}, "red"},           {5, {0xAA, 0x00, 0xAA}, "magenta"},
    {6, {0xAA, 0x55, 0x00}, "brown"},         {7, {0xAA, 0xAA, 0xAA}, "light grey"},
    {8, {0x55, 0x55, 0x55}, "dark grey"},     {9, {0x55, 0x55, 0xFF}, "light blue"},
    {10, {0x55, 0xFF, 0x55}, "light green"},  {11, {0x55, 0xFF, 0xFF}, "light cyan"},
    {12, {0xFF, 0x55, 0x55}, "light red"},    {13, {0xFF, 0x55, 0xFF}, "light magenta"},
    {14, {0xFF, 0xFF, 0x55}, "yellow"},       {15, {0xFF, 0xFF, 0xFF}, "white"},
};

TEST(Palette, SixteenColoursInBothModes) {
    EXPECT_EQ(paletteSize(ScreenMode::HiRes16), 16);
    EXPECT_EQ(paletteSize(ScreenMode::LowRes256), 256);
    expectColours(ScreenMode::HiRes16, sixteenColours);
    expectColours(ScreenMode::LowRes256, sixteenColours);
}

// 6-bit levels scale to 8 bits as level * 255 / 63, rounded.
TEST(Palette, GreyRampFromBlackToWhite) {
    // Level 5 gives 5 * 255 / 63 = 20.24, so 20; level 24 gives 97.14, so 97; level 56 gives
    // 226.67, so 227.
    expectColours(ScreenMode::LowRes256, {{16, {0, 0, 0}, "black"},
                                          {17, {20, 20, 20}, "level 5"},
                                          {23, {97, 97, 97}, "level 24"},
                                          {30, {227, 227, 227}, "level 56"},
                                          {31, {255, 255, 255}, "white"}});
    // Starts at 17 to compare with the black at 16. Red alone is enough to show that the ramp
    // rises at every step.
    for (int i = 17; i < 32; ++i) EXPECT_GT(palette(ScreenMode::LowRes256)[i].r, palette(ScreenMode::LowRes256)[i - 1].r);
}

TEST(Palette, HueRingsOfTheTitleScreen) {
    // The blues at 32, 56, 80, 104 and 176 start rings of 24 entries, with the same hue at the
    // same offset: yellow is 32 + 12 = 44 and dark yellow 104 + 12 = 116. Nine such rings fill 32
    // to 247, and the entries checked after them are black.
    expectColours(ScreenMode::LowRes256, {
                                             {32, {0, 0, 255}, "blue"},
                                             {34, {125, 0, 255}, "blue-magenta, level 31"},
                                             {36, {255, 0, 255}, "magenta"},
                                             {40, {255, 0, 0}, "red"},
                                             {41, {255, 65, 0}, "red-orange, level 16"},
                                             {42, {255, 125, 0}, "orange"},
                                             {43, {255, 190, 0}, "orange-yellow, level 47"},
                                             {44, {255, 255, 0}, "yellow"},
                                             {48, {0, 255, 0}, "green"},
                                             {52, {0, 255, 255}, "cyan"},
                                             {55, {0, 65, 255}, "cyan-blue"},
                                             {56, {125, 125, 255}, "light blue, pale ring"},
                                             {80, {182, 182, 255}, "palest blue"},
                                             {104, {0, 0, 113}, "dark blue"},
                                             {116, {113, 113, 0}, "dark yellow"},
                                             {176, {0, 0, 65}, "dim blue"},
                                             {247, {45, 49, 65}, "last ring entry"},
                                             {248, {0, 0, 0}, "black"},
                                             {255, {0, 0, 0}, "black"},
                                         });
}

}  // namespace
