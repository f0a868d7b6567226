// Text cells left standing: a print of what a cell already shows is not
// painted again, unless drawing may have touched the cell's row since.
#include <cstring>
#include <functional>
#include <random>
#include <string>

#include "tests/test_support.h"

namespace {

class ShownTextTest : public GameTest {};

constexpr int textRow = 17, textColumn = 42;  // pixel rows 256 to 271
const std::string label = "Fuel (ComMod) :";

void printLabel(int colour) {
    setColour(colour);
    setTextCursor(textRow, textColumn);
    printText(label);
}

// The picture after printing the label, drawing `between`, and printing it
// again in `colour`, with the cells' account kept or wiped before the
// second print. A wiped account paints every cell.
std::vector<std::uint8_t> picture(const std::function<void()>& between, int colour, bool wiped) {
    resetDisplayServices();
    setScreenMode(ScreenMode::HiRes16);
    printLabel(15);
    between();
    if (wiped) shortcuts.shownText = ShownText{};
    printLabel(colour);
    return {framebuffer().pixels.begin(), framebuffer().pixels.end()};
}

// Whatever is drawn between two prints of the same text, the second leaves
// the picture exactly as painting every cell would.
TEST_F(ShownTextTest, TextPrintedAgainShowsWhatPaintingItShows) {
    const struct {
        const char* what;
        std::function<void()> between;
        int colour;
    } cases[] = {
        {"nothing", [] {}, 15},
        {"another colour", [] {}, 12},
        {"a pixel on a cell", [] { setPixel(340, 260, 4); }, 15},
        {"a pixel in another row", [] { setPixel(340, 300, 4); }, 15},
        {"a box across the cells", [] { fillBox(330, 250, 360, 258, 2); }, 15},
        {"a line through them", [] { drawLine(320, 240, 460, 290, 5); }, 15},
        {"a circle crossing them", [] { drawCircle(400, 230, 30, 6); }, 15},
        {"a fill reaching them",
         [] {
             drawCircle(380, 262, 12, 9);
             floodFill(380, 262, 3, 9);
         },
         15},
        {"a macro through them",
         [] {
             setPixel(345, 262, 7);
             drawMacro("u10 d20 u10 l10 r20");
         },
         15},
        {"a viewport framed across them", [] { setViewport(400, 200, 600, 264, 11); }, 15},
        {"a viewport set again", [] { setViewport(1, 250, 638, 478, 8); }, 15},
        {"a cleared screen", [] { clearScreen(); }, 15},
        {"the text window scrolled",
         [] {
             setTextCursor(29, 1);
             printLine("x");
         },
         15},
        {"the mode switched there and back",
         [] {
             setScreenMode(ScreenMode::LowRes256);
             fillBox(0, 0, 319, 199, 40);
             setScreenMode(ScreenMode::HiRes16);
         },
         15},
    };
    for (const auto& c : cases)
        EXPECT_TRUE(picture(c.between, c.colour, false) == picture(c.between, c.colour, true)) << c.what;
}

// Cells left standing are not painted: a pixel set behind the services'
// back, which no drawing marks, survives a print of the same text, and
// goes as soon as anything is drawn in its row.
TEST_F(ShownTextTest, CellsShowingTheTextAreLeftAlone) {
    printLabel(15);
    display.screen.pixels[258 * 640 + 340] = 13;
    printLabel(15);
    EXPECT_EQ(pixelAt(340, 258), 13);
    setPixel(600, 270, 1);  // the same text row, far from the label
    printLabel(15);
    EXPECT_NE(pixelAt(340, 258), 13);
}

// Random prints and drawings in both modes: each print leaves the picture
// the same as with every cell painted.
TEST_F(ShownTextTest, RandomPrintsAndDrawingsShowWhatPaintingShows) {
    std::mt19937 random(3);
    const auto below = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
    const std::string texts[] = {"Zoom:", " 3 ", "Altitude (Earth)  :", " 141.6 ", "(Burning) ", "(Inactive)", "A"};
    std::vector<std::function<void()>> drawings = {
        [&] { setPixel(below(640), below(480), below(16)); },
        [&] { fillBox(below(640), below(480), below(640), below(480), below(16)); },
        [&] { drawLine(below(640), below(480), below(640), below(480), below(16)); },
        [&] { drawCircle(below(640), below(480), below(60), below(16)); },
        [&] { floodFill(below(640), below(480), below(16), below(16)); },
        [&] {
            setPixel(below(640), below(480), below(16));
            drawMacro("u10 d20 u10 l10 r20");
        },
        [&] { setViewport(below(640), below(480), below(640), below(480), below(16)); },
        [&] { resetViewport(); },
        [&] { setScreenMode(below(4) == 0 ? ScreenMode::LowRes256 : ScreenMode::HiRes16); },
    };
    int leftStanding = 0;
    for (int step = 0; step < 1500; ++step) {
        if (below(6) == 0) {
            drawings[static_cast<std::size_t>(below(static_cast<int>(drawings.size())))]();
            continue;
        }
        // A few places, each printing one of two texts, as the panel does.
        const int place = below(4);
        setColour(below(6) == 0 ? 12 : 15);
        const int row = 2 + place * 6, column = 1 + place * 9;
        setTextCursor(row, column);
        const std::string& text = texts[static_cast<std::size_t>(place + below(2) * 3)];
        // The same print with every cell painted, and one over a pixel that
        // only painting the first cell changes.
        DisplaySnapshot painted;
        painted.kept.shownText = ShownText{};
        DisplaySnapshot probe;
        const std::size_t firstPixel = static_cast<std::size_t>((row - 1) * cellHeight() * display.screen.width +
                                                                (column - 1) * cellWidth);
        probe.state.screen.pixels[firstPixel] = 13;
        const std::uint64_t changesBefore = display.screen.changeCount;
        printText(text);
        painted.swapWithCurrent();
        printText(text);
        painted.swapWithCurrent();
        probe.swapWithCurrent();
        printText(text);
        probe.swapWithCurrent();
        leftStanding += probe.state.screen.pixels[firstPixel] == 13;
        ASSERT_TRUE(display.screen.pixels == painted.state.screen.pixels) << step << " " << text;
        ASSERT_EQ(display.cursor.row, painted.state.cursor.row) << step;
        ASSERT_EQ(display.cursor.column, painted.state.cursor.column) << step;
        ASSERT_EQ(display.screen.changeCount, changesBefore + 1) << step;
    }
    EXPECT_GT(leftStanding, 100) << leftStanding;  // the prints often found their text standing
}

}  // namespace
