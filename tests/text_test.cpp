/*
 * Checks the text printer in both screen modes, from the cursor's wraps and scrolls to the exact
 * pixels of the cells. The first tests state the rules by hand: they print, then read the cursor
 * and the cells back. ReferenceText restates the same rules a pixel at a time, and the random
 * tests run it beside the printer from the same picture, cursor and colour, then compare the two.
 * Others look into the store of kept images in `shortcuts`, a shared global like `display`, which
 * the fixture resets before each of its tests.
 */
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "display/fonts.h"
#include "display/services.h"
#include "tests/test_support.h"

namespace {

class TextTest : public GameTest {
protected:
    // The column may be one past the grid, 81 or 41 in the low mode: a full row leaves the cursor
    // waiting there until something more is printed.
    void expectCursor(int row, int column) {
        EXPECT_EQ(display.cursor.row, row);
        EXPECT_EQ(display.cursor.column, column);
    }
};

// Reads 16 rows even for the 8-row font, which works because BothFontsAreEmbedded holds that
// font's rows 8 to 15 at zero. The order of the bits does not matter to a count.
int inkPixels(const Font& font, unsigned char code) {
    int ink = 0;
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 8; ++x) ink += (font.glyphs[code][y] >> x) & 1;
    return ink;
}

TEST(Fonts, BothFontsAreEmbedded) {
    EXPECT_EQ(font8x16.height, 16);
    EXPECT_EQ(font8x8.height, 8);
    for (const Font* font : {&font8x16, &font8x8}) {
        EXPECT_GT(inkPixels(*font, 'A'), 10);
        EXPECT_GT(inkPixels(*font, '0'), 10);
        EXPECT_EQ(inkPixels(*font, ' '), 0);
        EXPECT_NE(font->glyphs['O'], font->glyphs['0']);
    }
    for (int code = 0; code < 256; ++code)
        for (int y = 8; y < 16; ++y) ASSERT_EQ(font8x8.glyphs[code][y], 0) << code;
}

// The row's last character does not wrap by itself. If it did, the line end would move down a
// second time and "next" would land on row 3.
TEST_F(TextTest, FullRowThenNewLineLeavesNoBlankRow) {
    const std::string row(80, 'W');
    setTextCursor(1, 1);
    printLine(row);
    expectCursor(2, 1);
    printText("next");
    EXPECT_EQ(textOnRow(1, 1, 80), row);
    EXPECT_EQ(textOnRow(2, 1, 5), "next ");
}

TEST_F(TextTest, FullRowWaitsOnePastTheEnd) {
    setTextCursor(4, 1);
    printText(std::string(80, '='));
    expectCursor(4, 81);
    // No column is left at 81, so even one character starts a new line before it is painted.
    printText("x");
    EXPECT_EQ(textOnRow(5, 1, 2), "x ");
    expectCursor(5, 2);
}

// Columns 75 to 80 hold six characters. An item of seven moves whole to the next row, leaving the
// six cells blank, while one of six stays and leaves the cursor at 81.
TEST_F(TextTest, ItemThatDoesNotFitStartsANewLine) {
    setTextCursor(5, 75);
    printText("1234567");
    EXPECT_EQ(textOnRow(5, 75, 6), "      ");
    EXPECT_EQ(textOnRow(6, 1, 8), "1234567 ");
    expectCursor(6, 8);

    setTextCursor(10, 75);
    printText("123456");
    EXPECT_EQ(textOnRow(10, 74, 7), " 123456");
    expectCursor(10, 81);
}

// A new line first would give no more room when the item already starts at column 1. The 85
// characters fill row 3 and put five on row 4, so the cursor ends at column 6.
TEST_F(TextTest, LongItemFromColumnOneRunsOnWithoutANewLineFirst) {
    const std::string text(85, 'k');
    setTextCursor(3, 1);
    printText(text);
    EXPECT_EQ(textOnRow(3, 1, 80), std::string(80, 'k'));
    EXPECT_EQ(textOnRow(4, 1, 6), "kkkkk ");
    EXPECT_EQ(textOnRow(2, 1, 80), std::string(80, ' '));
    expectCursor(4, 6);
}

TEST_F(TextTest, NumberIsOneItemWithItsTrailingSpace) {
    setTextCursor(7, 76);
    printNumber(-2.5, Precision::Single, false);  // "-2.5 " fills 76..80
    EXPECT_EQ(textOnRow(7, 76, 5), "-2.5 ");
    expectCursor(7, 81);
    // Starts from the waiting column 81, so the number goes to row 8 and its line end to row 9. A
    // positive number carries a space in the place of the sign.
    printNumber(250, Precision::Double, true);
    EXPECT_EQ(textOnRow(8, 1, 5), " 250 ");
    expectCursor(9, 1);

    setTextCursor(12, 77);
    printNumber(-2.5, Precision::Single, false);  // 5 characters, 4 columns left
    EXPECT_EQ(textOnRow(13, 1, 5), "-2.5 ");
}

// With no item or an empty one, the line end still counts once and nothing else moves the cursor.
TEST_F(TextTest, EmptyLineOnlyStartsANewLine) {
    setTextCursor(3, 10);
    printLine();
    expectCursor(4, 1);
    printLine("");
    expectCursor(5, 1);
}

TEST_F(TextTest, CellsAreOpaque) {
    setTextCursor(20, 1);
    printText("Fuel is running low");
    setTextCursor(20, 1);
    printText("Proceed");
    // Seven characters replace only the first seven cells; the rest of the longer text stays until
    // spaces are printed over it.
    EXPECT_EQ(textOnRow(20, 1, 19), "Proceed running low");
    setTextCursor(20, 1);
    printText("Proceed            ");
    EXPECT_EQ(textOnRow(20, 1, 19), "Proceed            ");
    // Row 20 covers y 304 to 319. Its 19 cells hold 19 * 8 * 16 = 2432 pixels, and each must be
    // either black or white.
    EXPECT_EQ(countColour(0, 0, 304, 19 * 8 - 1, 319) + countColour(15, 0, 304, 19 * 8 - 1, 319), 19 * 8 * 16);
}

TEST_F(TextTest, GlyphInForegroundColourOverAnythingDrawnBefore) {
    display.screen.pixels.fill(4);  // a red picture under the text
    display.foregroundColour = 14;
    setTextCursor(2, 3);
    printText("A ");
    // Row 2, column 3 starts at x (3 - 1) * 8 and y (2 - 1) * 16, both 16.
    const int x0 = 16, y0 = 16;
    const int ink = inkPixels(font8x16, 'A');
    EXPECT_EQ(countColour(14, x0, y0, x0 + 7, y0 + 15), ink);
    EXPECT_EQ(countColour(0, x0, y0, x0 + 15, y0 + 15), 2 * 8 * 16 - ink);
    // One pixel more on each side makes an 18 by 18 square around the 16 by 16 cells: 324 - 256 =
    // 68 pixels that must still be red.
    EXPECT_EQ(countColour(4, x0 - 1, y0 - 1, x0 + 16, y0 + 16), 16 + 18 + 18 + 16);  // the frame around the cells
}

// The viewport lies far from row 1, so text clipped or moved by it would not be read back there.
// The change count must grow, by an amount the test leaves open.
TEST_F(TextTest, TextIgnoresTheViewportAndLeavesThePen) {
    display.viewport = Viewport{400, 400, 500, 450};
    display.pen = Pen{1000, 2000};
    const auto changes = display.screen.changeCount;
    setTextCursor(1, 1);
    printText("Hi");
    EXPECT_EQ(textOnRow(1, 1, 2), "Hi");
    EXPECT_EQ(display.pen.x, 1000);
    EXPECT_EQ(display.pen.y, 2000);
    EXPECT_GT(display.screen.changeCount, changes);
}

// "row 7 ", "row 12": six characters each.
std::string rowLabel(int row) {
    std::string label = "row " + std::to_string(row);
    // Good for rows of one or two digits: "row 12" already fills the six characters, and a longer
    // label would make the unsigned difference wrap.
    return label + std::string(6 - label.size(), ' ');
}

// Labels all 30 rows so that a shift of any row can be seen. The labels are printed without a line
// end, so filling row 30 does not scroll.
class ScrollTest : public TextTest {
protected:
    void SetUp() override {
        TextTest::SetUp();
        for (int row = 1; row <= 30; ++row) {
            setTextCursor(row, 1);
            printText(rowLabel(row));
        }
    }
    // A scroll moves rows 1 to 29 and leaves row 30 alone: row 28 shows the label of 29, row 29 is
    // blank and the cursor stands at its start.
    void expectScrolledOnce() {
        for (int row = 1; row <= 28; ++row) EXPECT_EQ(textOnRow(row, 1, 6), rowLabel(row + 1)) << row;
        EXPECT_EQ(textOnRow(29, 1, 80), std::string(80, ' '));
        EXPECT_EQ(textOnRow(30, 1, 6), rowLabel(30));
        expectCursor(29, 1);
    }
};

// Row 28 is the last one from which a new line moves down without scrolling.
TEST_F(ScrollTest, NewLineFromRow28MovesDown) {
    setTextCursor(28, 1);
    printLine();
    expectCursor(29, 1);
    EXPECT_EQ(textOnRow(1, 1, 6), rowLabel(1));
}

TEST_F(ScrollTest, NewLineFromRow29Scrolls) {
    setTextCursor(29, 10);
    printLine();
    expectScrolledOnce();
}

// Row 30 lies outside the part that scrolls, and the cursor comes back from it to row 29.
TEST_F(ScrollTest, NewLineFromRow30ScrollsTheRowsAboveIt) {
    setTextCursor(30, 10);
    printLine();
    expectScrolledOnce();
}

// The cursor waits at column 81, so the line end causes the one scroll. Wrapping right after the
// 80th character would scroll twice and leave the '#' row on row 27.
TEST_F(ScrollTest, FullRow29ThenNewLineScrollsOnce) {
    setTextCursor(29, 1);
    printLine(std::string(80, '#'));
    for (int row = 1; row <= 27; ++row) EXPECT_EQ(textOnRow(row, 1, 6), rowLabel(row + 1)) << row;
    EXPECT_EQ(textOnRow(28, 1, 80), std::string(80, '#'));
    EXPECT_EQ(textOnRow(29, 1, 80), std::string(80, ' '));
    expectCursor(29, 1);
}

TEST_F(TextTest, OmittedCursorCoordinateKeepsItsValue) {
    setTextCursor(12, 40);
    setTextCursor(std::nullopt, 7);
    expectCursor(12, 7);
    setTextCursor(3);
    expectCursor(3, 7);
}

// Each coordinate is held to the grid by itself, 200 to column 80 and -5 to column 1. The waiting
// column 81 is reached by printing, not by setting the cursor.
TEST_F(TextTest, CursorOffTheGridIsPulledOntoIt) {
    setTextCursor(0, 200);
    expectCursor(1, 80);
    setTextCursor(99, -5);
    expectCursor(30, 1);
    printText("ok");  // lands on the grid's last row
    EXPECT_EQ(textOnRow(30, 1, 2), "ok");
}

// The text rules a pixel at a time, cell after cell, on a copy of the
// screen: what the printer must match however it paints.
class ReferenceText {
public:
    explicit ReferenceText(const Framebuffer& screen)
        : pixels(screen.pixels.begin(), screen.pixels.end()), width_(screen.width),
          lowRes_(screen.mode == ScreenMode::LowRes256) {}

    std::vector<std::uint8_t> pixels;
    // A random trial may print before it places the cursor, so row 1, column 1 must match where
    // setScreenMode leaves the real one.
    int row = 1, column = 1, colour = 15;

    void print(const std::string& item) {
        // At column 75 six cells are left, so seven characters start a new line. At column 81 none
        // are left and any character does, while an empty item stays put.
        if (column != 1 && static_cast<int>(item.size()) > columns() - column + 1) newLine();
        for (const char character : item) {
            // Tested before a character and not after it, which is what leaves the cursor waiting
            // past a full row.
            if (column > columns()) newLine();
            paintCell(static_cast<unsigned char>(character));
            ++column;
        }
    }
    // Moves down as far as the last row but one; from there, or from the last row, it scrolls
    // instead.
    void newLine() {
        column = 1;
        if (row < rows() - 1) {
            ++row;
            return;
        }
        // Copies upwards in place, which is sound because the rows are read before they are
        // overwritten. With 16-pixel cells, y 0 to 447 take the pixels 16 lower, 448 to 463 turn
        // to 0, and the last text row is not touched.
        for (int y = 0; y < (rows() - 1) * height(); ++y)
            for (int x = 0; x < width_; ++x) pixel(x, y) = y < (rows() - 2) * height() ? pixel(x, y + height()) : 0;
        row = rows() - 1;
    }

private:
    int width_;
    bool lowRes_;
    int rows() const { return lowRes_ ? 25 : 30; }
    int columns() const { return lowRes_ ? 40 : 80; }
    int height() const { return lowRes_ ? 8 : 16; }
    std::uint8_t& pixel(int x, int y) { return pixels[static_cast<std::size_t>(y * width_ + x)]; }
    void paintCell(unsigned char character) {
        const Font& font = lowRes_ ? font8x8 : font8x16;
        for (int y = 0; y < height(); ++y)
            for (int x = 0; x < 8; ++x) {
                const bool ink = (font.glyphs[character][y] >> (7 - x)) & 1;
                // Paper is written as 0 as well as ink in its colour, so a cell hides whatever was
                // under it.
                pixel((column - 1) * 8 + x, (row - 1) * height() + y) = ink ? colour : 0;
            }
    }
};

// Random items at random places in both modes, over a random picture: the
// wraps, pending wraps and scrolls of long items included.
TEST_F(TextTest, PrintsAsTheRulesPaintCellByCell) {
    // A fixed seed makes a failing trial and step come out the same on the next run.
    std::mt19937 random(7);
    const auto below = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
    for (int trial = 0; trial < 300; ++trial) {
        const bool lowRes = trial % 3 == 2;
        setScreenMode(lowRes ? ScreenMode::LowRes256 : ScreenMode::HiRes16);
        for (auto& p : display.screen.pixels) p = static_cast<std::uint8_t>(below(16));
        // Copied after the noise is drawn, so both printers start from the same picture.
        ReferenceText reference(display.screen);
        for (int step = 0; step < 12; ++step) {
            if (below(3) != 0) {  // else on from where the last item left the cursor
                const int row = 1 + below(lowRes ? 25 : 30), column = 1 + below(lowRes ? 40 : 80);
                setTextCursor(row, column);
                reference.row = row;
                reference.column = column;
            }
            reference.colour = below(lowRes ? 256 : 16);
            setColour(reference.colour);
            // A quarter of the items may reach 129 characters, more than a row in either mode; the
            // others have at most 11. Both kinds may be empty.
            std::string item(below(4) == 0 ? below(130) : below(12), ' ');
            // Any of the 256 codes may come up, control codes included, and each is expected as a
            // glyph.
            for (char& c : item) c = static_cast<char>(below(256));
            const bool line = below(2) == 0;
            if (line) {
                printLine(item);
            } else {
                printText(item);
            }
            reference.print(item);
            if (line) reference.newLine();
            // The cursor is compared at each step, the picture after all twelve, so a wrong wrap
            // is reported where it happens.
            ASSERT_EQ(display.cursor.row, reference.row) << trial << " " << step;
            ASSERT_EQ(display.cursor.column, reference.column) << trial << " " << step;
        }
        ASSERT_TRUE(std::equal(reference.pixels.begin(), reference.pixels.end(), display.screen.pixels.begin()))
            << trial;
    }
}

// Where and how an item is printed: the mode, the colour and the cell.
struct PrintPlace {
    ScreenMode mode;
    int colour, row, column;
};

// A picture of noise, so that a cell a print fails to cover shows.
// Noise drawn over the whole screen, marked as drawing marks it.
void fillWithNoise(std::mt19937& random) {
    for (auto& p : display.screen.pixels) p = static_cast<std::uint8_t>(random() % 16);
    // The loop writes the pixels directly, so the change has to be marked by hand. Otherwise a
    // repeated print could be taken as still standing.
    markChanged();
}

// An entry may know a text without holding pixels for it, so both are tested. Colour and mode are
// not compared.
bool holdsImageOf(std::string_view text) {
    for (const PaintedRun& known : shortcuts.paintedRuns.runs)
        if (known.text == text && !known.pixels.empty()) return true;
    return false;
}

// A text printed twice is kept as an image. Printed once more, elsewhere,
// perhaps in another colour or mode, it must show exactly what painting it
// there would: the kept image is copied only for the same characters, ink
// and font, and lands wherever the cursor stands.
TEST_F(TextTest, TextPrintedAgainShowsWhatAFreshPrintShows) {
    const std::string statusLine = "Proceed to the Moon" + std::string(37, ' ');
    // Each item fits in its row at both places, and several end exactly at the right edge: "abc"
    // from column 78 takes 78 to 80, and the nine letters from column 32 reach column 40 of the
    // low mode.
    const struct {
        std::string text;
        PrintPlace first, again;
    } cases[] = {
        {statusLine, {ScreenMode::HiRes16, 15, 27, 2}, {ScreenMode::HiRes16, 15, 27, 2}},
        {statusLine, {ScreenMode::HiRes16, 15, 27, 2}, {ScreenMode::HiRes16, 15, 5, 20}},
        {statusLine, {ScreenMode::HiRes16, 15, 27, 2}, {ScreenMode::HiRes16, 12, 27, 2}},
        {"Fuel (ComMod) :", {ScreenMode::HiRes16, 12, 17, 42}, {ScreenMode::HiRes16, 15, 17, 42}},
        {"Fuel (ComMod) :", {ScreenMode::HiRes16, 12, 17, 42}, {ScreenMode::HiRes16, 12, 30, 66}},
        {" 141.6 ", {ScreenMode::HiRes16, 15, 17, 21}, {ScreenMode::HiRes16, 15, 1, 1}},
        {"% ", {ScreenMode::HiRes16, 15, 20, 15}, {ScreenMode::HiRes16, 15, 20, 79}},
        {"x", {ScreenMode::HiRes16, 15, 1, 1}, {ScreenMode::HiRes16, 15, 30, 80}},
        {"abc", {ScreenMode::HiRes16, 9, 3, 3}, {ScreenMode::HiRes16, 9, 4, 78}},
        {std::string(80, 'W'), {ScreenMode::HiRes16, 14, 1, 1}, {ScreenMode::HiRes16, 14, 29, 1}},
        {"Zoom:", {ScreenMode::HiRes16, 15, 17, 70}, {ScreenMode::LowRes256, 15, 17, 30}},
        {"Zoom:", {ScreenMode::LowRes256, 14, 10, 10}, {ScreenMode::HiRes16, 14, 10, 10}},
        {"Kestraval", {ScreenMode::LowRes256, 44, 10, 10}, {ScreenMode::LowRes256, 200, 25, 32}},
        {std::string(40, '#'), {ScreenMode::LowRes256, 40, 2, 1}, {ScreenMode::LowRes256, 40, 24, 1}},
    };
    std::mt19937 random(11);
    for (const auto& c : cases) {
        // Clears what the case before it left, so that each text has to earn its image anew.
        resetDisplayServices();
        // Two prints at the first place make the image; the third is the one that may copy it.
        const PrintPlace* places[] = {&c.first, &c.first, &c.again};
        for (const PrintPlace* place : places) {
            if (place->mode != display.screen.mode || !display.modeChosen) setScreenMode(place->mode);
            fillWithNoise(random);
            setColour(place->colour);
            setTextCursor(place->row, place->column);
            ReferenceText reference(display.screen);
            reference.row = place->row;
            reference.column = place->column;
            reference.colour = place->colour;
            printText(c.text);
            reference.print(c.text);
            ASSERT_TRUE(std::equal(reference.pixels.begin(), reference.pixels.end(), display.screen.pixels.begin()))
                << c.text << " at row " << place->row << ", column " << place->column;
        }
        // Without this the test would also pass if each print were painted afresh and no image
        // were kept.
        EXPECT_TRUE(holdsImageOf(c.text)) << c.text;
    }
}

// Many prints of a few texts in a few colours at random places, with mode
// switches between: each picture as the rules paint it.
TEST_F(TextTest, KeptImagesNeverShowAnythingButTheRules) {
    std::mt19937 random(5);
    const auto below = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
    // The 100 letters exceed a row in both modes and the 80 dashes exceed one in the low mode, so
    // wrapped items are mixed with short ones.
    std::vector<std::string> texts = {"Zoom:", " 1 ", "Altitude (Earth)  :", " 141.6 ", "% ", "(Burning) ",
                                      "Proceed to the Moon" + std::string(37, ' '), std::string(80, '-'),
                                      std::string(100, 'k'), "A"};
    for (int i = 0; i < 6; ++i) {
        std::string text(1 + below(30), ' ');
        for (char& ch : text) ch = static_cast<char>(below(256));
        texts.push_back(text);
    }
    const int colours[] = {15, 12, 7, 3};
    int kept = 0;
    for (int trial = 0; trial < 150; ++trial) {
        if (trial % 10 == 9) setScreenMode(below(2) ? ScreenMode::LowRes256 : ScreenMode::HiRes16);
        const bool lowRes = display.screen.mode == ScreenMode::LowRes256;
        fillWithNoise(random);
        ReferenceText reference(display.screen);
        for (int step = 0; step < 20; ++step) {
            const int row = 1 + below(lowRes ? 25 : 30), column = 1 + below(lowRes ? 40 : 80);
            setTextCursor(row, column);
            reference.row = row;
            reference.column = column;
            reference.colour = colours[below(4)];
            setColour(reference.colour);
            const std::string& text = texts[static_cast<std::size_t>(below(static_cast<int>(texts.size())))];
            printText(text);
            reference.print(text);
            ASSERT_EQ(display.cursor.row, reference.row) << trial << " " << step;
            ASSERT_EQ(display.cursor.column, reference.column) << trial << " " << step;
        }
        ASSERT_TRUE(std::equal(reference.pixels.begin(), reference.pixels.end(), display.screen.pixels.begin()))
            << trial;
        // Adds up the images held at the end of each trial, so one that stays is counted again.
        // Passing 1000 in 150 trials takes nearly seven a trial.
        for (const PaintedRun& known : shortcuts.paintedRuns.runs) kept += known.pixels.empty() ? 0 : 1;
    }
    EXPECT_GT(kept, 1000);  // the prints were mostly copies of kept images
}

// However many different texts come twice, the kept images stay within
// their bounds, and the byte count is what they hold.
TEST_F(TextTest, KeptImagesStayWithinTheirBounds) {
    for (int i = 0; i < 300; ++i) {
        // The number in front makes the 300 texts differ. For 79 the text has 81 characters, which
        // the cut to 80 brings back to one row.
        const std::string text = std::to_string(i) + std::string(static_cast<std::size_t>(i % 80), '=');
        for (int twice = 0; twice < 2; ++twice) {
            markChanged();  // drawn over, so that the second print is not left standing
            setTextCursor(1 + i % 29, 1);
            printText(text.substr(0, 80));
        }
    }
    std::size_t held = 0;
    for (const PaintedRun& known : shortcuts.paintedRuns.runs) held += known.pixels.size();
    EXPECT_EQ(shortcuts.paintedRuns.bytes, held);
    EXPECT_LE(held, PaintedRuns::maxBytes);
    // A store more than half full shows that the texts did press on the limit; a nearly empty one
    // would meet the check above without testing it.
    EXPECT_GT(held, PaintedRuns::maxBytes / 2);
}

class LowResTextTest : public TextTest {
protected:
    void SetUp() override {
        TextTest::SetUp();
        // Must follow the base set-up, which chooses the high-resolution mode.
        setScreenMode(ScreenMode::LowRes256);
    }
};

TEST_F(LowResTextTest, SmallCellsOnAFortyColumnGrid) {
    setColour(44);
    setTextCursor(25, 35);
    printText("FLY!!!");  // columns 35..40 of the bottom row
    EXPECT_EQ(textOnRow(25, 35, 6), "FLY!!!");
    expectCursor(25, 41);
    // Row 25 covers y 192 to 199 and column 35 starts at x 272. Colour 44 appears there only as
    // ink, so the count is the sum of the six glyphs.
    EXPECT_EQ(countColour(44, 34 * 8, 192, 319, 199), inkPixels(font8x8, 'F') + inkPixels(font8x8, 'L') +
                                                         inkPixels(font8x8, 'Y') + 3 * inkPixels(font8x8, '!'));
    setTextCursor(3, 35);
    printText("Kestrel");  // seven characters do not fit in six columns
    EXPECT_EQ(textOnRow(4, 1, 7), "Kestrel");
}

// The same rule on 25 rows: the bottom row stays, row 24 turns blank and takes the cursor.
TEST_F(LowResTextTest, ScrollsRowsOneToTwentyFour) {
    for (int row = 1; row <= 25; ++row) {
        setTextCursor(row, 1);
        printText(rowLabel(row));
    }
    setTextCursor(25, 1);
    printLine();
    for (int row = 1; row <= 23; ++row) EXPECT_EQ(textOnRow(row, 1, 6), rowLabel(row + 1)) << row;
    EXPECT_EQ(textOnRow(24, 1, 40), std::string(40, ' '));
    EXPECT_EQ(textOnRow(25, 1, 6), rowLabel(25));
    expectCursor(24, 1);
}

}  // namespace
