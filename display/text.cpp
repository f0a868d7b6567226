// Text output on the screen's grid of opaque character cells.
//
// Each printed item (a string, or a number text with its trailing space)
// moves to a new line first when it would not fit on the rest of the row,
// unless it starts in column 1. Cells are opaque, so a message padded with
// spaces wipes out a longer one printed there before. After the last column
// the cursor waits one past the row's end, so a line that exactly fills a
// row followed by a new line leaves no blank row. New lines below the
// second-to-last row scroll the rows above it; the bottom row stays put.
// Text ignores the viewport and leaves the pen alone.
#include <algorithm>
#include <array>
#include <cstring>

#include "display/display_state.h"
#include "display/fonts.h"

namespace {

const Font& currentFont() { return display.screen.mode == ScreenMode::HiRes16 ? font8x16 : font8x8; }

std::uint8_t* pixelRow(int y) { return display.screen.pixels.data() + static_cast<std::size_t>(y) * display.screen.width; }

// Moves text rows 2..rows-1 up by one row and blanks row rows-1.
void scrollTextWindow() {
    forgetAllFrames();
    const int h = cellHeight(), width = display.screen.width;
    const int windowBottom = (textRows() - 1) * h;  // first pixel row below the window
    std::memmove(pixelRow(0), pixelRow(h), static_cast<std::size_t>(windowBottom - h) * width);
    std::memset(pixelRow(windowBottom - h), 0, static_cast<std::size_t>(h) * width);
}

void newLine() {
    TextCursor& cursor = display.cursor;
    cursor.column = 1;
    if (cursor.row >= textRows() - 1) {
        scrollTextWindow();
        cursor.row = textRows() - 1;
    } else {
        ++cursor.row;
    }
}

// Every glyph row byte spread over the eight pixels of a cell row: 0xFF
// under each set bit, the leftmost pixel from the highest bit. A cell row is
// then its mask and the ink, eight pixels at a time.
using RowMask = std::array<std::uint8_t, cellWidth>;
static_assert(sizeof(RowMask) == sizeof(std::uint64_t));
constexpr std::array<RowMask, 256> rowMasks = [] {
    std::array<RowMask, 256> masks{};
    for (int bits = 0; bits < 256; ++bits)
        for (int x = 0; x < cellWidth; ++x) masks[bits][x] = (bits >> (7 - x)) & 1 ? 0xFF : 0;
    return masks;
}();

// Paints the character's whole cell at the cursor: glyph in the foreground
// colour, the rest in colour 0, a cell row at a time.
void paintCell(unsigned char character) {
    const Font& font = currentFont();
    const auto& glyph = font.glyphs[character];
    const int x0 = (display.cursor.column - 1) * cellWidth, y0 = (display.cursor.row - 1) * font.height;
    const std::uint64_t ink = 0x0101010101010101u * static_cast<std::uint8_t>(display.foregroundColour);
    const int width = display.screen.width;
    std::uint8_t* row = pixelRow(y0) + x0;
    for (int y = 0; y < font.height; ++y, row += width) {
        std::uint64_t cellRow;
        std::memcpy(&cellRow, rowMasks[glyph[y]].data(), cellWidth);
        cellRow &= ink;
        std::memcpy(row, &cellRow, cellWidth);
    }
}

// The frames drawn where an item of `length` cells is about to go: its own
// cells when it fits on the row, anywhere when it wraps.
void forgetFramesUnderItem(std::size_t length) {
    const TextCursor& cursor = display.cursor;
    const int lastColumn = cursor.column + static_cast<int>(length) - 1;
    if (lastColumn > textColumns()) {
        forgetAllFrames();
        return;
    }
    const int h = cellHeight();
    forgetFramesTouching(Viewport{(cursor.column - 1) * cellWidth, (cursor.row - 1) * h, lastColumn * cellWidth - 1,
                                  cursor.row * h - 1});
}

void printItem(std::string_view item) {
    const int columnsLeft = textColumns() - display.cursor.column + 1;
    if (display.cursor.column != 1 && static_cast<int>(item.size()) > columnsLeft) newLine();
    forgetFramesUnderItem(item.size());
    for (const char character : item) {
        if (display.cursor.column > textColumns()) newLine();
        paintCell(static_cast<unsigned char>(character));
        ++display.cursor.column;
    }
    markChanged();
}

}  // namespace

// Coordinates outside the grid are pulled onto its edge, so that no print
// can ever land off the screen.
void setTextCursor(std::optional<int> row, std::optional<int> column) {
    if (row) display.cursor.row = std::clamp(*row, 1, textRows());
    if (column) display.cursor.column = std::clamp(*column, 1, textColumns());
}

void printText(std::string_view text) { printItem(text); }

void printLine(std::string_view text) {
    printItem(text);
    newLine();
}

void printNumber(double value, Precision precision, bool newline) {
    printItem(numberText(value, precision));
    if (newline) newLine();
}
