// Text output on the screen's grid of opaque character cells.
//
// Each printed item (a string, or a number text with its trailing space)
// moves to a new line first when it would not fit on the rest of the row,
// unless it starts in column 1. Cells are opaque, so a message padded with
// spaces wipes out a longer one printed there before. After the last column
// the cursor waits one past the row's end, so a line that exactly fills a
// row followed by a new line leaves no blank row. New lines below the
// second-to-last row scroll the rows above it; the bottom row stays put.
// Text ignores the viewport and leaves the pen alone. Cells that still show
// what is printed are left standing, and a run of cells printed lately is
// copied into place from its kept image (display/shortcuts/).
#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "display/display_state.h"
#include "display/fonts.h"

namespace {


std::uint8_t* pixelRow(int y) { return display.screen.pixels.data() + static_cast<std::size_t>(y) * display.screen.width; }

// Moves text rows 2..rows-1 up by one row and blanks row rows-1.
void scrollTextWindow() {
    forgetAllFrames();
    markAllTextRows();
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

// Every glyph row of a font spread over the eight pixels of a cell row:
// 0xFF under each set bit, the leftmost pixel from the highest bit. A cell
// row is then its mask and the ink, eight pixels at a time.
using CellRows = std::array<std::uint64_t, 16>;
using GlyphMasks = std::array<CellRows, 256>;

std::uint64_t spreadBits(std::uint8_t bits) {
    std::array<std::uint8_t, cellWidth> pixels{};
    for (int x = 0; x < cellWidth; ++x) pixels[x] = (bits >> (7 - x)) & 1 ? 0xFF : 0;
    std::uint64_t mask;
    std::memcpy(&mask, pixels.data(), cellWidth);
    return mask;
}

GlyphMasks glyphMasksOf(const Font& font) {
    GlyphMasks masks{};
    for (int character = 0; character < 256; ++character)
        for (int y = 0; y < font.height; ++y) masks[character][y] = spreadBits(font.glyphs[character][y]);
    return masks;
}

const GlyphMasks& currentGlyphMasks() {
    static const GlyphMasks hiRes = glyphMasksOf(font8x16), lowRes = glyphMasksOf(font8x8);
    return display.screen.mode == ScreenMode::HiRes16 ? hiRes : lowRes;
}

// The top-left pixel of the cell under the cursor.
std::uint8_t* runStart() {
    return pixelRow((display.cursor.row - 1) * cellHeight()) + (display.cursor.column - 1) * cellWidth;
}

// Paints the characters into consecutive cells of one row from the cursor:
// glyphs in the foreground colour, the rest in colour 0. The cells are
// painted a pixel row at a time across all of them, so the stores run along
// the screen's rows rather than down each cell.
void paintRun(std::string_view run) {
    const GlyphMasks& masks = currentGlyphMasks();
    std::array<const CellRows*, maxTextColumns> glyphs;
    for (std::size_t i = 0; i < run.size(); ++i) glyphs[i] = &masks[static_cast<unsigned char>(run[i])];

    const int height = cellHeight(), width = display.screen.width;
    const std::uint64_t ink = 0x0101010101010101u * static_cast<std::uint8_t>(display.foregroundColour);
    std::uint8_t* row = runStart();
    for (int y = 0; y < height; ++y, row += width) {
        std::size_t i = 0;
        for (; i + 1 < run.size(); i += 2) {
            const std::uint64_t cellRows[2] = {(*glyphs[i])[y] & ink, (*glyphs[i + 1])[y] & ink};
            std::memcpy(row + i * cellWidth, cellRows, sizeof cellRows);
        }
        if (i < run.size()) {
            const std::uint64_t cellRow = (*glyphs[i])[y] & ink;
            std::memcpy(row + i * cellWidth, &cellRow, cellWidth);
        }
    }
}

// Prints a run of cells at the cursor: the status line and the info panel
// print mostly what they printed the frame before. Cells that still show
// it are left as they are; otherwise copying a known image costs less than
// painting it, a long run a third or so.
void printRun(std::string_view run) {
    const auto ink = static_cast<std::uint8_t>(display.foregroundColour);
    if (runStandsShown(run, ink, display.cursor.row, display.cursor.column)) return;
    const RunPlace place{run, ink, display.screen.mode, runStart(), display.screen.width, cellHeight()};
    if (placeKnownRun(place)) return;
    paintRun(run);
    notePaintedRun(place);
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

// The item goes out in runs that each end at the row's end, a new line
// (and perhaps a scroll) between them exactly where a character finds the
// cursor past the last column.
void printItem(std::string_view item) {
    const int columns = textColumns();
    if (display.cursor.column != 1 && static_cast<int>(item.size()) > columns - display.cursor.column + 1) newLine();
    forgetFramesUnderItem(item.size());
    while (!item.empty()) {
        if (display.cursor.column > columns) newLine();
        const auto runLength = std::min(item.size(), static_cast<std::size_t>(columns - display.cursor.column + 1));
        printRun(item.substr(0, runLength));
        display.cursor.column += static_cast<int>(runLength);
        item.remove_prefix(runLength);
    }
    countChange();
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
