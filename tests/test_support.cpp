/*
 * Gives the tests a known screen and reads back what was drawn on it, as single pixels, colour
 * counts or text. The readers look straight at the shared framebuffer, so they report whatever was
 * painted last.
 */
#include "tests/test_support.h"

#include "display/fonts.h"

void resetDisplayServices() { resetDisplay(); }

void GameTest::SetUp() {
    installHost(&fakeHost);
    resetDisplayServices();
    game = GameState{};
    // Comes after the reset, which would otherwise undo the choice of mode.
    setScreenMode(ScreenMode::HiRes16);
}

// The host is a member of the fixture, so the installed pointer must not outlive the test.
void GameTest::TearDown() { installHost(nullptr); }

int pixelAt(int x, int y) { return framebuffer().at(x, y); }

int countColour(int colour, int x1, int y1, int x2, int y2) {
    int count = 0;
    for (int y = y1; y <= y2; ++y)
        for (int x = x1; x <= x2; ++x) count += pixelAt(x, y) == colour;
    return count;
}

namespace {
// The character whose glyph the cell shows (any non-zero colour counts as ink).
char cellCharacter(int row, int column) {
    const Font& font = framebuffer().mode == ScreenMode::HiRes16 ? font8x16 : font8x8;
    const int x0 = (column - 1) * 8, y0 = (row - 1) * font.height;
    // The first match from 32 to 126 wins, so a blank cell reads as a space.
    for (int code = 32; code < 127; ++code) {
        bool same = true;
        for (int y = 0; y < font.height && same; ++y)
            for (int x = 0; x < 8 && same; ++x) {
                // Bit 7 of a glyph row is its leftmost pixel.
                const bool ink = (font.glyphs[code][y] >> (7 - x)) & 1;
                same = ink == (pixelAt(x0 + x, y0 + y) != 0);
            }
        if (same) return static_cast<char>(code);
    }
    return '?';
}
}  // namespace

std::string textOnRow(int row, int firstColumn, int length) {
    std::string text;
    for (int c = firstColumn; c < firstColumn + length; ++c) text += cellCharacter(row, c);
    return text;
}
