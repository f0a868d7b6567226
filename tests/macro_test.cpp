// Turtle macros.
#include <cmath>
#include <cstring>
#include <random>
#include <string>

#include "core/world.h"
#include "tests/test_support.h"

namespace {

class MacroTest : public GameTest {};

int countAll(int colour) { return countColour(colour, 0, 0, 639, 479); }

// Each arm covers 21 pixels, ten either side of the centre plus the centre itself. The arms share
// that one pixel, hence 21 + 21 - 1 = 41. The macro names no colour, so it takes the one setPixel
// left.
TEST_F(MacroTest, PadCrossAfterSetPixelDrawsInThePixelsColour) {
    setPixel(200, 150, 12);
    drawMacro("u10 d20 u10 l10 r20");
    EXPECT_EQ(countColour(12, 200, 140, 200, 160), 21);
    EXPECT_EQ(countColour(12, 190, 150, 210, 150), 21);
    EXPECT_EQ(countAll(12), 41);
    EXPECT_EQ(display.pen.pixelX(), 210);
    EXPECT_EQ(display.pen.pixelY(), 150);
}

TEST_F(MacroTest, MovesGoTheirWayWithOrWithoutANumber) {
    struct Case {
        const char* macro;
        int dx, dy;
    };
    // A letter without a number moves one step, a negative number reverses the move, and blanks
    // may stand between letter and number. Stray characters and loose numbers are skipped: "r2 7
    // r1" goes 2 + 1 = 3 to the right.
    for (const Case& c : {Case{"u3", 0, -3}, Case{"d3", 0, 3}, Case{"l3", -3, 0}, Case{"r3", 3, 0}, Case{"e3", 3, -3},
                          Case{"f3", 3, 3}, Case{"g3", -3, 3}, Case{"h3", -3, -3}, Case{"f", 1, 1}, Case{"f g h e", 0, 0},
                          Case{"U 3", 0, -3}, Case{"  R2  d 2 ", 2, 2}, Case{"u-4", 0, 4}, Case{"r+5", 5, 0},
                          Case{"r2?r2", 4, 0}, Case{"r2 7 r1", 3, 0}, Case{"u0", 0, 0}}) {
        // Setting the mode again drops the turn and colour, so one case can't affect the next.
        setScreenMode(ScreenMode::HiRes16);
        setPixel(300, 200, 5);
        drawMacro(c.macro);
        EXPECT_EQ(display.pen.pixelX(), 300 + c.dx) << c.macro;
        EXPECT_EQ(display.pen.pixelY(), 200 + c.dy) << c.macro;
        EXPECT_EQ(pixelAt(300 + c.dx, 200 + c.dy), 5) << c.macro;
        // Unturned moves are whole pixels, so the pen stays in the middle of its pixel, half a
        // unit in.
        EXPECT_EQ(display.pen.x % penUnit, penUnit / 2) << c.macro;
    }
}

TEST_F(MacroTest, TurnAngleTurnsMovesCounterClockwise) {
    struct Case {
        const char* macro;
        int dx, dy;
    };
    // A move (dx, dy) turned by angle a ends at (dx cos a + dy sin a, dy cos a - dx sin a), with y
    // growing downward. For "ta30 r100" that is (86.6, -50), which lands on pixel offset (87,
    // -50).
    for (const Case& c : {Case{"ta90 u10", -10, 0}, Case{"ta90 r10", 0, -10}, Case{"ta180 u10", 0, 10},
                          Case{"ta-90 u10", 10, 0}, Case{"TA270U10", 10, 0}, Case{"ta360 u10", 0, -10},
                          Case{"ta-360 u10", 0, -10}, Case{"ta45 u10", -7, -7}, Case{"ta 45c0u5", -4, -4},
                          Case{"ta-180c0u5", 0, 5}, Case{"ta30 r100", 87, -50}}) {
        setScreenMode(ScreenMode::HiRes16);
        // Some cases draw in colour 0, which would not show on a black screen. Against colour 9
        // the end pixel is seen to change whatever the case draws in.
        fillBox(0, 0, 639, 479, 9);
        setPixel(300, 200, 12);
        drawMacro(c.macro);
        EXPECT_EQ(display.pen.pixelX(), 300 + c.dx) << c.macro;
        EXPECT_EQ(display.pen.pixelY(), 200 + c.dy) << c.macro;
        EXPECT_NE(pixelAt(300 + c.dx, 200 + c.dy), 9) << c.macro;
    }
}

TEST_F(MacroTest, NumberRunningIntoTheNextLetterSetsTurnThenColour) {
    fillBox(0, 0, 639, 479, 9);
    setPixel(100, 100, 12);
    drawMacro("ta 45c0u5");
    EXPECT_EQ(display.macroRotation, 45);
    EXPECT_EQ(display.drawingColour, 0);
    EXPECT_EQ(pixelAt(96, 96), 0);
    EXPECT_EQ(countAll(0), 5);  // (100,100) to (96,96), one pixel a step
    // The pen goes on from (96, 96), and -180 is kept as 180. Up becomes down, so rows 96 to 101
    // turn colour 3, six pixels, the first of them painted over colour 0.
    drawMacro("ta-180c3u5");
    EXPECT_EQ(display.macroRotation, 180);
    EXPECT_EQ(countColour(3, 96, 96, 96, 101), 6);
}

TEST_F(MacroTest, TurnAndColourLastUntilTheViewportChanges) {
    setPixel(300, 200, 4);
    drawMacro("ta90 c7");
    drawMacro("u10");  // still turned: goes left, in colour 7
    EXPECT_EQ(countColour(7, 290, 200, 300, 200), 11);
    EXPECT_EQ(display.drawingColour, 7);
    // The unary plus turns each lambda into a plain function pointer, giving the list a single
    // element type. Each of the three calls must drop the turn by itself.
    for (auto reset : {+[] { setViewport(0, 0, 639, 479, 0); }, +[] { resetViewport(); },
                       +[] { setScreenMode(ScreenMode::HiRes16); }}) {
        // The turn is set again on every round because the previous reset removed it. If a reset
        // failed to, u10 would run left instead of up.
        drawMacro("ta90");
        reset();
        fillBox(0, 0, 639, 479, 0);
        setPixel(100, 100, 2);
        drawMacro("u10");
        EXPECT_EQ(countColour(2, 100, 90, 100, 100), 11);
        EXPECT_EQ(countAll(2), 11);
    }
}

// Only the first stroke is visible: it starts at x = 150 and is cut at 199, which makes 50 pixels.
// The other two run along x = 250 and y = 250, outside the viewport, yet the pen still follows
// them in full.
TEST_F(MacroTest, MacroLinesAreClippedToTheViewport) {
    setViewport(100, 100, 199, 199, 1);
    setPixel(150, 150, 6);
    drawMacro("r100 d100 l100");
    EXPECT_EQ(countColour(6, 150, 150, 199, 150), 50);
    EXPECT_EQ(countAll(6), 50);
    EXPECT_EQ(display.pen.pixelX(), 150);
    EXPECT_EQ(display.pen.pixelY(), 250);
}

TEST_F(MacroTest, FarMovesAreClippedAndTakeThePenAllTheWay) {
    setPixel(100, 100, 3);
    // The way back covers the same 540 pixels, columns 100 to 639, so the count doesn't grow.
    drawMacro("r100000000 l100000000");
    EXPECT_EQ(countColour(3, 100, 100, 639, 100), 540);
    EXPECT_EQ(countAll(3), 540);
    EXPECT_EQ(display.pen.pixelX(), 100);
    drawMacro("d99999999999999999999999999 r5");  // numbers stop at 2^30
    EXPECT_EQ(display.pen.pixelX(), 105);
    EXPECT_EQ(display.pen.pixelY(), 100 + (std::int64_t{1} << 30));
    // Starts at row 101 because (100, 100) is already among the 540 pixels of the horizontal line.
    EXPECT_EQ(countColour(3, 100, 101, 100, 479), 379);
    EXPECT_EQ(countAll(3), 540 + 379);
}

// Moves go exactly where they lead, near or far: out beyond 2^48 pixels
// and back, the pen ends where it started, and draws from there.
TEST_F(MacroTest, MovesOutToAFarPenAndBackEndWhereTheyStarted) {
    struct Case {
        const char* out;
        const char* back;
        std::int64_t steps;
    };
    // The step counts carry the pen just past 2^48: 262145 moves of 2^30 make 2^48 + 2^30, and
    // 300000 moves of 999999999 make about 3.0e14 against 2.8e14.
    const Case cases[] = {{"r1073741824 ", "l1073741824 ", 262145},
                          {"g1073741824 ", "e1073741824 ", 262145},
                          {"u999999999 ", "d999999999 ", 300000}};
    for (const Case& c : cases) {
        std::string out, back;
        for (std::int64_t i = 0; i < c.steps; ++i) out += c.out, back += c.back;
        setScreenMode(ScreenMode::HiRes16);
        setPixel(100, 100, 3);
        drawMacro(out);
        EXPECT_TRUE(display.pen.far) << c.out;
        drawMacro(back);
        EXPECT_FALSE(display.pen.far) << c.out;
        // Wipes the long line but leaves pen and colour alone, so the six pixels counted below
        // come from r5 only and show where the pen really was.
        clearScreen();
        drawMacro("r5");
        EXPECT_EQ(display.pen.pixelX(), 105) << c.out;
        EXPECT_EQ(display.pen.pixelY(), 100) << c.out;
        EXPECT_EQ(countColour(3, 100, 100, 105, 100), 6) << c.out;
        EXPECT_EQ(countAll(3), 6) << c.out;
    }
}

// Texts of moves, colours and turns, and stray characters between them.
std::string randomMacro(std::mt19937& random) {
    const std::string alphabet = "udlrefghcntaUDLREFGHCTA0123456789+- -?!";
    std::string text;
    // Lengths run from 0 to 29, so the empty text occurs too.
    for (int n = static_cast<int>(random() % 30); n > 0; --n) text += alphabet[random() % alphabet.size()];
    return text;
}

// The state compared between two runs of one text: the picture, where the pen ended, and the
// colour and turn left for the next macro.
struct DrawnMacro {
    Framebuffer screen;
    Pen pen;
    int colour, rotation;
};

// Overwrites the global display and the kept macros before drawing, so callers must copy both
// beforehand if they need them again. Afterwards the globals hold the result of this run.
DrawnMacro drawnFrom(const DisplayState& start, const ReadMacros& read, const std::string& text) {
    display = start;
    shortcuts.macros = read;
    drawMacro(text);
    return DrawnMacro{display.screen, display.pen, display.drawingColour, display.macroRotation};
}

// Macros are read once and kept: a text run again, among more texts than
// are kept, draws exactly what it draws when read afresh.
TEST_F(MacroTest, TextsRunAgainDrawAsWhenReadAfresh) {
    std::mt19937 random(3);
    std::vector<std::string> texts = {"u10 d20 u10 l10 r20", "c0 u5 c7 f5 d15 f5 l8 h2 g2 l8 e5 u15 e5"};
    for (int i = 0; i < 10; ++i) texts.push_back(randomMacro(random));
    setViewport(100, 80, 400, 300, 4);
    for (int i = 0; i < 300; ++i) {
        const std::string& text = texts[random() % texts.size()];
        setPixel(100 + random() % 300, 80 + random() % 220, static_cast<int>(random() % 16));
        // Changes the angle under which a text is replayed, and adds another text to those already
        // read.
        if (random() % 2 == 0) drawMacro("ta" + std::to_string(random() % 360));
        const DisplayState start = display;
        // Copied now because the first drawnFrom call replaces the kept macros with an empty set.
        const ReadMacros startMacros = shortcuts.macros;
        const DrawnMacro afresh = drawnFrom(start, ReadMacros{}, text);
        // The run with the kept macros has to come second: it leaves them in place for the next
        // round. The other way round, each round would start with little more than the last text
        // read.
        const DrawnMacro kept = drawnFrom(start, startMacros, text);
        ASSERT_EQ(std::memcmp(kept.screen.pixels.data(), afresh.screen.pixels.data(), afresh.screen.pixels.size()), 0)
            << text;
        ASSERT_EQ(kept.pen.x, afresh.pen.x) << text;
        ASSERT_EQ(kept.pen.y, afresh.pen.y) << text;
        ASSERT_EQ(kept.colour, afresh.colour) << text;
        ASSERT_EQ(kept.rotation, afresh.rotation) << text;
    }
}

// A turned macro is the turn command and the macro in one text.
TEST_F(MacroTest, TurnedMacroRunsAsItsTurnCommandAndTheMacro) {
    std::mt19937 random(5);
    for (int i = 0; i < 500; ++i) {
        // Covers the whole 16-bit range, so negative angles and many full turns occur.
        const auto degrees = static_cast<std::int16_t>(random());
        const std::string text = randomMacro(random);
        setPixel(320, 240, 9);
        const DisplayState start = display;
        // The blank ends the angle. Without it, 45 followed by a text such as "7u5" would be read
        // as 457.
        drawMacro("ta" + std::to_string(degrees) + " " + text);
        const DisplayState expected = display;
        // Puts pen, pixels, turn and change count back, so both ways of drawing start from the
        // same state.
        display = start;
        drawTurnedMacro(degrees, text);
        ASSERT_EQ(std::memcmp(display.screen.pixels.data(), expected.screen.pixels.data(), expected.screen.pixels.size()),
                  0)
            << degrees << " " << text;
        ASSERT_EQ(display.pen.x, expected.pen.x) << degrees << " " << text;
        ASSERT_EQ(display.pen.y, expected.pen.y) << degrees << " " << text;
        ASSERT_EQ(display.macroRotation, expected.macroRotation) << degrees << " " << text;
        ASSERT_EQ(display.screen.changeCount, expected.screen.changeCount) << degrees << " " << text;
    }
}

// A turned move ends on the pen unit nearest its true end, halves to even,
// from wherever the last move left the pen.
TEST_F(MacroTest, TurnedMovesEndOnTheNearestPenUnit) {
    struct Letter {
        char letter;
        int dx, dy;
    };
    const Letter letters[] = {{'u', 0, -1}, {'d', 0, 1}, {'l', -1, 0}, {'r', 1, 0},
                              {'e', 1, -1}, {'f', 1, 1}, {'g', -1, 1}, {'h', -1, -1}};
    std::mt19937 random(9);
    for (int i = 0; i < 3000; ++i) {
        // Runs from 1 to 359, leaving out 0, where no turn takes place.
        const int degrees = 1 + static_cast<int>(random() % 359);
        const double angle = degrees * world.pi / 180, c = std::cos(angle), s = std::sin(angle);
        setPixel(320, 240, 2);
        drawMacro("ta" + std::to_string(degrees));
        for (int step = 0; step < 3; ++step) {
            const Letter& move = letters[random() % 8];
            const std::int64_t n = static_cast<std::int64_t>(random() % 20001) - 10000;
            const std::int64_t dx = move.dx * n, dy = move.dy * n;
            // The expected end is worked out from the pen as it stands, including the fraction of
            // a pixel left by the move before, not from the starting pixel. In the default
            // rounding mode nearbyint takes halves to even: 2.5 gives 2 and 3.5 gives 4.
            const Pen expected{display.pen.x + static_cast<std::int64_t>(std::nearbyint((dx * c + dy * s) * penUnit)),
                               display.pen.y + static_cast<std::int64_t>(std::nearbyint((dy * c - dx * s) * penUnit))};
            drawMacro(std::string(1, move.letter) + std::to_string(n));
            ASSERT_EQ(display.pen.x, expected.x) << degrees << " " << move.letter << n;
            ASSERT_EQ(display.pen.y, expected.y) << degrees << " " << move.letter << n;
        }
    }
}

// Any text at all: no crash, no hang, nothing drawn outside the viewport, and
// the pen always on a drawable point.
TEST_F(MacroTest, ArbitraryTextIsSafe) {
    setViewport(200, 150, 439, 329, 4);
    const auto outside = [] {
        // Counts the pixels of colour 0 beyond a box one pixel larger than the viewport on each
        // side. A stroke in another colour that strayed there would lower the number.
        return countAll(0) - countColour(0, 199, 149, 440, 330);
    };
    const int background = outside();
    const std::string alphabet = "udlrefghcntaUDLREFGHCTA0123456789+- -?!\t\xff";
    std::mt19937 random(7);
    std::vector<std::string> texts = {"", "u", "ta", "ta-", "t a5", "c", "c-", "c99999999999", "c-1", "ta99999999999",
                                      "ta-999999999999u5", std::string("u5\0d5", 5), "e1073741824 h1073741824",
                                      std::string(10000, 'u'), std::string(3000, '9')};
    for (int i = 0; i < 2000; ++i) {
        std::string text;
        for (int n = static_cast<int>(random() % 40); n > 0; --n) text += alphabet[random() % alphabet.size()];
        texts.push_back(text);
    }
    std::string repeatedFar;
    for (int i = 0; i < 1000; ++i) repeatedFar += "r999999999 ";
    texts.push_back(repeatedFar);
    for (std::size_t i = 0; i < texts.size(); ++i) {
        const std::string& text = texts[i];
        // Only the pen and its colour start afresh for each text; a turn left by one text carries
        // into the next.
        setPixel(320, 240, 14);
        drawMacro(text);
        // Nothing clears the screen between texts, so a stray pixel is still there at the next
        // check. The text named in a failure may therefore come up to 63 after the one that drew
        // it.
        if (i % 64 == 0 || i + 1 == texts.size()) {
            ASSERT_EQ(outside(), background) << text;
        }
        const Pen& pen = display.pen;
        // A far pen is checked through farX and farY, which must not have run to infinity or NaN;
        // a near one must keep within nearPenPixels either way.
        if (pen.far) {
            ASSERT_TRUE(std::isfinite(pen.farX) && std::isfinite(pen.farY)) << text;
        } else {
            ASSERT_LE(std::llabs(pen.pixelX()), nearPenPixels) << text;
            ASSERT_LE(std::llabs(pen.pixelY()), nearPenPixels) << text;
        }
        // Whatever angle was asked for, even one of twelve digits or a negative one, the turn is
        // kept as 0 to 359.
        ASSERT_GE(display.macroRotation, 0);
        ASSERT_LT(display.macroRotation, 360);
    }
}

}  // namespace
