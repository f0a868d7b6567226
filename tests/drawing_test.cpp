// Screen modes, viewport, colours, pixels, lines and boxes.
#include <cmath>
#include <limits>
#include <string_view>

#include "tests/test_support.h"

namespace {

constexpr double inf = std::numeric_limits<double>::infinity();
constexpr double nan = std::numeric_limits<double>::quiet_NaN();

// The fixture adds nothing to GameTest, but tests below count 640 by 480 pixels without choosing a
// mode, so they depend on starting in that one.
class DrawingTest : public GameTest {};

// The size is read at each call, so the count covers the whole screen in either mode.
int countAll(int colour) { return countColour(colour, 0, 0, framebuffer().width - 1, framebuffer().height - 1); }

TEST_F(DrawingTest, ModeSwitchSetsSizeClearsAndResetsState) {
    struct Case {
        ScreenMode mode;
        int width, height, rows, columns, cell;
    };
    for (const Case& c : {Case{ScreenMode::LowRes256, 320, 200, 25, 40, 8}, Case{ScreenMode::HiRes16, 640, 480, 30, 80, 16}}) {
        // The state is disturbed before each switch: foreground 3, drawing colour 4, a small
        // viewport and a turned macro. Without this the checks below could pass on values that
        // were never reset.
        setColour(3);
        setViewport(10, 10, 20, 20, 9);
        drawMacro("ta90");
        setPixel(15, 15, 4);
        setScreenMode(c.mode);
        EXPECT_EQ(currentScreenMode(), c.mode);
        EXPECT_EQ(framebuffer().width, c.width);
        EXPECT_EQ(framebuffer().height, c.height);
        EXPECT_EQ(textRows(), c.rows);
        EXPECT_EQ(textColumns(), c.columns);
        EXPECT_EQ(cellHeight(), c.cell);
        EXPECT_EQ(countAll(0), c.width * c.height);
        EXPECT_EQ(display.foregroundColour, 15);
        EXPECT_EQ(display.drawingColour, 15);
        EXPECT_EQ(display.macroRotation, 0);
        EXPECT_TRUE(display.modeChosen);
        // The whole screen is the viewport again: both far corners can be set.
        setPixel(0, 0, 7);
        // With the old viewport of 10 to 20 still in force both corners would be clipped and the
        // count would be 0, not 2.
        setPixel(c.width - 1, c.height - 1, 7);
        EXPECT_EQ(countAll(7), 2);
    }
}

TEST_F(DrawingTest, SwitchingToTheShownModeStillClears) {
    fillBox(0, 0, 639, 479, 5);
    const auto before = framebuffer().changeCount;
    setScreenMode(ScreenMode::HiRes16);
    EXPECT_EQ(countAll(0), 640 * 480);
    // The counter must move even though the mode is the same, because the picture did change.
    EXPECT_GT(framebuffer().changeCount, before);
}

TEST_F(DrawingTest, ClearScreenFillsZeroAndHomesCursor) {
    fillBox(0, 0, 639, 479, 6);
    display.cursor = TextCursor{12, 30};
    clearScreen();
    EXPECT_EQ(countAll(0), 640 * 480);
    // Rows and columns of the text cursor count from 1, so home is 1, 1 and not 0, 0.
    EXPECT_EQ(display.cursor.row, 1);
    EXPECT_EQ(display.cursor.column, 1);
}

TEST_F(DrawingTest, CoordinatesRoundHalvesToEvenInSinglePrecision) {
    struct Case {
        double in;
        std::int64_t out;
    };
    for (const Case& c : {Case{0.5, 0}, Case{1.5, 2}, Case{2.5, 2}, Case{-0.5, 0}, Case{-1.5, -2}, Case{3.49, 3},
                          Case{3.51, 4}, Case{2.4999999999, 2},
                          // Not exactly a half in double, but a half once in single precision.
                          Case{2.50000001, 2}, Case{54000.7, 54001}}) {
        // Floats near 2.5 lie about 2.4e-7 apart, so 2.50000001 becomes exactly 2.5 and then
        // rounds to the even 2. Rounding the double directly would give 3. The case of 54001 shows
        // that results are not held to 16 bits.
        EXPECT_EQ(toPixel(c.in), c.out) << c.in;
    }
    // The two values of 1e30 are finite and fit a float, yet they are refused like infinity and
    // NaN, since no 64-bit integer can hold them.
    for (double unusable : {inf, -inf, nan, 1e30, -1e30}) EXPECT_FALSE(toPixel(unusable)) << unusable;
}

TEST_F(DrawingTest, PixelsAreClippedAndMoveThePen) {
    // The inside runs from 100 to 199 across and 100 to 149 down. The frame in colour 2 lies one
    // pixel further out, which is why x 99 reads as 2 below.
    setViewport(100, 100, 199, 149, 2);
    setPixel(150, 120, 12);
    setPixel(99, 120, 12);   // on the border, outside the clip
    setPixel(300, 300, 12);  // outside, but the pen still goes there
    EXPECT_EQ(pixelAt(150, 120), 12);
    EXPECT_EQ(pixelAt(99, 120), 2);
    EXPECT_EQ(pixelAt(300, 300), 0);
    EXPECT_EQ(display.pen.pixelX(), 300);
    EXPECT_EQ(display.pen.pixelY(), 300);
    // The pen keeps its place in fractions of a pixel, penUnit to each. After setPixel it stands
    // in the middle of the pixel, not at its edge.
    EXPECT_EQ(display.pen.x % penUnit, penUnit / 2);
    resetPixel(150, 120);
    EXPECT_EQ(pixelAt(150, 120), 0);
    EXPECT_EQ(display.drawingColour, 0);
    // Reading is not held to the viewport: the frame pixel outside the clip gives its colour.
    // Points off the screen and NaN give 0 instead of failing.
    EXPECT_EQ(readPixel(99, 120), 2);
    EXPECT_EQ(readPixel(-1, 0), 0);
    EXPECT_EQ(readPixel(640, 0), 0);
    EXPECT_EQ(readPixel(nan, 0), 0);
}

TEST_F(DrawingTest, UnusablePointsDrawNothingAndLeaveThePen) {
    setPixel(10, 20, 3);
    const auto before = framebuffer().pixels;
    // This value is finite but still unusable. The far lines at the end of the file reach 2e8 and
    // are drawn, so the limit lies somewhere between the two.
    const double far = 1e12;
    for (double bad : {inf, -inf, nan, far, -far}) {
        setPixel(bad, 5, 4);
        setPixel(5, bad, 4);
        drawLine(5, 5, bad, 5, 4);
        drawLine(bad, bad, 5, 5, 4);
        fillBox(0, 0, bad, bad, 4);
        fillBox(bad, 0, 10, 10, 4);
        drawCircle(bad, 5, 10, 4);
        drawCircle(5, 5, bad, 4);
        floodFill(bad, 5, 4, 4);
    }
    EXPECT_EQ(framebuffer().pixels, before);
    // The loop is judged by the pixels alone. The pen is put at 10, 20 once more so that the
    // checks after it speak for a single bad setPixel.
    setPixel(10, 20, 3);
    setPixel(inf, nan, 4);
    EXPECT_EQ(display.pen.pixelX(), 10);
    EXPECT_EQ(display.pen.pixelY(), 20);
}

TEST_F(DrawingTest, ColoursResolveTheDefaultAndSetTheDrawingColour) {
    setColour(9);
    EXPECT_EQ(display.foregroundColour, 9);
    EXPECT_EQ(display.drawingColour, 15);  // setColour leaves it alone
    // The default stands for the foreground colour at the time of drawing. The drawing colour then
    // holds the resolved 9, not the default marker itself.
    setPixel(1, 1, defaultColour);
    EXPECT_EQ(pixelAt(1, 1), 9);
    EXPECT_EQ(display.drawingColour, 9);
    drawLine(0, 5, 10, 5, 4);
    EXPECT_EQ(display.drawingColour, 4);
    fillBox(0, 10, 3, 12, 6);
    EXPECT_EQ(display.drawingColour, 6);
    setViewport(50, 50, 60, 60, 11);
    EXPECT_EQ(display.drawingColour, 11);
    drawCircle(55, 55, 3, 13);
    EXPECT_EQ(display.drawingColour, 13);
    // Of the two colours given, the third argument, 14, becomes the drawing colour, and not the 13
    // of the circle around the point.
    floodFill(55, 55, 14, 13);
    EXPECT_EQ(display.drawingColour, 14);
    drawCircle(55, 55, 3, defaultColour);
    EXPECT_EQ(display.drawingColour, 9);
    resetPixel(55, 55);
    EXPECT_EQ(display.drawingColour, 0);
}

TEST_F(DrawingTest, FillBoxIncludesBothEndsInEitherOrderAndIsClipped) {
    fillBox(12, 8, 10, 5, 7);
    // Columns 10 to 12 and rows 5 to 8 make 3 * 4 = 12 pixels. Leaving out either end would give
    // fewer.
    EXPECT_EQ(countAll(7), 3 * 4);
    EXPECT_EQ(countColour(7, 10, 5, 12, 8), 12);
    EXPECT_EQ(display.pen.pixelX(), 10);
    EXPECT_EQ(display.pen.pixelY(), 5);
    setViewport(100, 100, 109, 109, 1);
    // Corners a million pixels away are still usable, so the box is cut to the 10 by 10 inside
    // instead of being refused.
    fillBox(-1e6, -1e6, 1e6, 1e6, 3);
    EXPECT_EQ(countAll(3), 100);
    EXPECT_EQ(countColour(3, 100, 100, 109, 109), 100);
}

TEST_F(DrawingTest, ViewportFrameLiesOutsideTheClipAndIsNotClipped) {
    setViewport(100, 100, 200, 150, 5);
    setViewport(10, 10, 20, 20, 3);  // an old frame stays; the inside is not cleared
    fillBox(0, 0, 639, 479, 0);      // clipped: only the new inside
    // The frame around 10 to 20 runs from 9 to 21: 13 pixels each at top and bottom, and 11 more
    // on either side once the corners are counted, 48 in all. An inside of 11 by 11 gives the 121
    // on the next line.
    EXPECT_EQ(countColour(3, 9, 9, 21, 21), 2 * 13 + 2 * 11);
    EXPECT_EQ(countColour(0, 10, 10, 20, 20), 121);
    EXPECT_EQ(countColour(5, 99, 99, 201, 151), 2 * 103 + 2 * 51);
    // A frame around the whole screen falls off every edge without harm.
    setViewport(0, 0, 639, 479, 4);
    EXPECT_EQ(countAll(4), 0);
}

// A frame set again is whole again, whatever drew over it since: drawing
// in another viewport or the whole screen, text, a crossing frame, a clear
// or a mode switch. Frames nothing touched stay as they were.
TEST_F(DrawingTest, ViewportFrameSetAgainIsWholeWhateverDrewOverIt) {
    // The lambdas below capture nothing, so they convert to this plain function pointer.
    struct Case {
        const char* what;
        void (*overdraw)();
    };
    // The cases are placed by hand to touch the frame, whose edges lie at x 99 and 201 and y 99
    // and 151. Text row 7 covers y 96 to 111, so text there crosses the top edge. A viewport
    // starting at x 202 puts its own left edge on x 201, on top of the old right edge. Moving the
    // first viewport means working these numbers out again.
    const Case cases[] = {
        {"whole screen", [] { resetViewport(); fillBox(95, 95, 105, 105, 2); }},
        {"wider viewport", [] { setViewport(50, 50, 300, 300, 6); fillBox(0, 0, 639, 479, 2); }},
        {"line over it", [] { setViewport(0, 0, 639, 479, 6); drawLine(90, 120, 250, 120, 2); }},
        {"text on it", [] { setTextCursor(7, 12); printText("on the frame"); }},
        {"text wrapping onto it", [] { setTextCursor(6, 75); printText("a long line that wraps round"); }},
        {"crossing frame", [] { setViewport(150, 120, 400, 300, 2); }},
        {"frame along its edge", [] { setViewport(202, 90, 300, 160, 2); }},
        {"viewport around it again", [] {
             setViewport(50, 50, 300, 300, 6);
             setViewport(100, 100, 200, 150, 5);
             setViewport(50, 50, 300, 300, 6);  // its frame still stands
             fillBox(0, 0, 639, 479, 2);
         }},
        {"clear", [] { clearScreen(); }},
        {"mode switch", [] { setScreenMode(ScreenMode::HiRes16); }},
    };
    const int frame = 2 * 103 + 2 * 51;
    for (const Case& c : cases) {
        // Each case starts from reset services and a cleared screen, so nothing left by the case
        // before can decide its result.
        resetDisplayServices();
        setScreenMode(ScreenMode::HiRes16);
        setViewport(100, 100, 200, 150, 5);
        setViewport(300, 320, 400, 400, 5);  // out of reach of every case
        c.overdraw();
        // The same viewport and colour are set a second time. Leaving out the drawing because this
        // frame was set before would pass only if nothing had touched it, and each case makes sure
        // that something has.
        setViewport(100, 100, 200, 150, 5);
        EXPECT_EQ(countColour(5, 99, 99, 201, 151), frame) << c.what;
        // The name is a plain character pointer. Going through string_view compares the text,
        // where comparing two pointers would compare addresses.
        const bool cleared = c.what == std::string_view("clear") || c.what == std::string_view("mode switch");
        // The second frame spans 103 by 83 pixels, so it has 2 * 103 + 2 * 81 = 368 unless the
        // case wiped the whole screen.
        EXPECT_EQ(countColour(5, 299, 319, 401, 401), cleared ? 0 : 2 * 103 + 2 * 81) << c.what;
    }
}

TEST_F(DrawingTest, ViewportsAndResetReturnTheRotationToZero) {
    drawMacro("ta90");
    setViewport(10, 10, 100, 100, 1);
    EXPECT_EQ(display.macroRotation, 0);
    drawMacro("ta45");
    resetViewport();
    EXPECT_EQ(display.macroRotation, 0);
    // This point lies outside the viewport of 10 to 100 set above, so it shows only if the clip is
    // gone.
    setPixel(300, 300, 2);  // the whole screen again
    EXPECT_EQ(pixelAt(300, 300), 2);
}

// Every pixel of a line, clipped or not, is the pixel the whole line has there.
TEST_F(DrawingTest, ClippedLinesMatchTheirUnclippedPixels) {
    struct Case {
        double x1, y1, x2, y2;
    };
    // The list covers both diagonals, nearly level and nearly upright lines, a single point, and
    // lines with both ends off the screen.
    const Case cases[] = {{0, 0, 639, 479},   {639, 0, 0, 479},   {5, 240, 634, 241}, {320, 5, 321, 470},
                          {600, 30, 20, 450}, {100, 0, 130, 479}, {0, 100, 639, 90},  {50, 50, 50, 50},
                          {-300, 200, 900, 260}, {320, -500, 330, 900}};
    for (const Case& c : cases) {
        setScreenMode(ScreenMode::HiRes16);
        drawLine(c.x1, c.y1, c.x2, c.y2, 9);
        const auto whole = framebuffer().pixels;
        setScreenMode(ScreenMode::HiRes16);
        // The viewport is drawn in colour 0, so its frame adds nothing that could be taken for a
        // pixel of the line.
        setViewport(200, 150, 439, 329, 0);
        drawLine(c.x1, c.y1, c.x2, c.y2, 9);
        for (int y = 0; y < 480; ++y)
            for (int x = 0; x < 640; ++x) {
                const bool inside = x >= 200 && x <= 439 && y >= 150 && y <= 329;
                // Inside the clip the pixel must be the one the whole line has. Starting the line
                // afresh at the point where it enters the clip could round differently and shift
                // pixels by one.
                const int expected = inside ? whole[static_cast<std::size_t>(y * 640 + x)] : 0;
                // ASSERT ends the test at the first wrong pixel. A line that is off would
                // otherwise report a great many of the 307200.
                ASSERT_EQ(pixelAt(x, y), expected) << c.x1 << "," << c.y1 << " " << c.x2 << "," << c.y2 << " at " << x
                                                   << "," << y;
            }
    }
}

// Level and upright lines are filled as runs: the same pixels as setting
// each point of the line one by one, inside the viewport only, whichever
// way round the ends are given and however far beyond the clip they lie.
TEST_F(DrawingTest, LevelAndUprightLinesAreTheirPointsOneByOne) {
    struct Case {
        int x1, y1, x2, y2;
    };
    // Several cases sit right on the limits of the clip, which are x 200 and 439 and y 150 and
    // 329. Rows 149 and 330 and columns 199 and 440 are the first ones outside and must stay
    // empty.
    const Case cases[] = {{150, 200, 300, 200}, {300, 200, 150, 200}, {100, 149, 500, 149}, {100, 150, 500, 150},
                          {250, 100, 250, 400}, {250, 400, 250, 100}, {199, 100, 199, 400}, {439, 100, 439, 400},
                          {440, 100, 440, 400}, {-900, 329, 900, 329}, {300, -800, 300, 900}, {300, 330, 300, 900},
                          {220, 160, 220, 160}, {0, 479, 639, 479}, {639, 0, 639, 479}};
    for (const Case& c : cases) {
        setScreenMode(ScreenMode::HiRes16);
        setViewport(200, 150, 439, 329, 0);
        const int steps = std::max(std::abs(c.x2 - c.x1), std::abs(c.y2 - c.y1));
        for (int i = 0; i <= steps; ++i) {
            // The coordinate goes up, down or stays put. From 300, 200 to 150, 200 there are 150
            // steps with x = 300 - i and y unchanged. A single point has 0 steps and is still
            // drawn once.
            const int x = c.x1 + (c.x2 > c.x1 ? i : c.x2 < c.x1 ? -i : 0);
            const int y = c.y1 + (c.y2 > c.y1 ? i : c.y2 < c.y1 ? -i : 0);
            setPixel(x, y, 9);
        }
        const auto pointByPoint = framebuffer().pixels;
        setScreenMode(ScreenMode::HiRes16);
        setViewport(200, 150, 439, 329, 0);
        drawLine(c.x1, c.y1, c.x2, c.y2, 9);
        // The two pictures are compared inside EXPECT_TRUE, so a failure prints the line's ends
        // and not all the pixels.
        EXPECT_TRUE(framebuffer().pixels == pointByPoint) << c.x1 << "," << c.y1 << " " << c.x2 << "," << c.y2;
    }
    resetViewport();
    drawLine(-5, 7, 700, 7, 4);
    drawLine(9, -5, 9, 500, 4);
    EXPECT_EQ(countColour(4, 0, 7, 639, 7), 640);
    EXPECT_EQ(countColour(4, 9, 0, 9, 479), 480);
    // The two lines cross at 9, 7, and that pixel counts once: 640 + 480 - 1 = 1119.
    EXPECT_EQ(countAll(4), 640 + 480 - 1);
}

TEST_F(DrawingTest, LinesIncludeBothEndsAndAreOnePixelPerStep) {
    struct Case {
        int x1, y1, x2, y2;
    };
    for (const Case& c : {Case{10, 10, 30, 17}, Case{30, 17, 10, 10}, Case{5, 40, 8, 90}, Case{60, 60, 40, 61},
                          Case{7, 7, 7, 7}}) {
        setScreenMode(ScreenMode::HiRes16);
        drawLine(c.x1, c.y1, c.x2, c.y2, 10);
        EXPECT_EQ(pixelAt(c.x1, c.y1), 10);
        EXPECT_EQ(pixelAt(c.x2, c.y2), 10);
        const int steps = std::max(std::abs(c.x2 - c.x1), std::abs(c.y2 - c.y1));
        // From 10, 10 to 30, 17 the longer side is 20, so there are 21 pixels. Extra pixels at the
        // corners of the steps would raise the count.
        EXPECT_EQ(countAll(10), steps + 1);
        // The pen ends at the second point given, also when the line runs right to left or
        // upwards.
        EXPECT_EQ(display.pen.pixelX(), c.x2);
        EXPECT_EQ(display.pen.pixelY(), c.y2);
    }
}

// Long lines in every direction keep to the true line: one pixel per step
// along the longer axis, never more than half a pixel off it across.
TEST_F(DrawingTest, LinePixelsStayWithinHalfAPixelOfTheTrueLine) {
    struct Case {
        int x1, y1, x2, y2;
    };
    for (const Case& c : {Case{3, 5, 631, 478}, Case{636, 2, 1, 471}, Case{0, 300, 639, 299}, Case{10, 470, 630, 0},
                          Case{320, 0, 301, 479}, Case{17, 420, 20, 3}, Case{5, 5, 600, 200}, Case{600, 200, 5, 5}}) {
        setScreenMode(ScreenMode::HiRes16);
        drawLine(c.x1, c.y1, c.x2, c.y2, 11);
        // The longer axis decides which coordinate is stepped along. It also supplies the divisor
        // of the slope, which cannot be 0 because no case here is a single point.
        const bool steep = std::abs(c.y2 - c.y1) > std::abs(c.x2 - c.x1);
        const double slope = steep ? double(c.x2 - c.x1) / (c.y2 - c.y1) : double(c.y2 - c.y1) / (c.x2 - c.x1);
        const int lo = steep ? std::min(c.y1, c.y2) : std::min(c.x1, c.x2);
        const int hi = steep ? std::max(c.y1, c.y2) : std::max(c.x1, c.x2);
        for (int major = lo; major <= hi; ++major) {
            // The true line is measured from the first point. For 3, 5 to 631, 478 the slope is
            // 473 / 628, about 0.753, so at x 103 the ideal y is about 80.3 and only y 80 is close
            // enough.
            const double ideal = steep ? c.x1 + slope * (major - c.y1) : c.y1 + slope * (major - c.x1);
            int count = 0;
            // The whole column or row is searched, so a stray pixel far from the line is found as
            // well.
            for (int minor = 0; minor < (steep ? 640 : 480); ++minor) {
                if ((steep ? pixelAt(minor, major) : pixelAt(major, minor)) != 11) continue;
                ++count;
                EXPECT_LE(std::abs(minor - ideal), 0.5) << c.x1 << "," << c.y1 << " " << c.x2 << "," << c.y2;
            }
            // A count of 0 is a gap in the line, and 2 is a doubled step.
            ASSERT_EQ(count, 1) << c.x1 << "," << c.y1 << " " << c.x2 << "," << c.y2 << " at " << major;
        }
    }
}

TEST_F(DrawingTest, FarLinesAreClippedNotWrapped) {
    // A line far above the screen, and one far away crossing into view.
    drawLine(-1e7, -5e6, 1e7, -5e6, 2);
    EXPECT_EQ(countAll(2), 0);
    drawLine(-1e7, 100, 1e7, 100, 3);
    EXPECT_EQ(countColour(3, 0, 100, 639, 100), 640);
    // The level line is counted before the upright one is drawn, since that one takes over its
    // pixel at 320, 100.
    EXPECT_EQ(countAll(3), 640);
    drawLine(320, -2e8, 320, 2e8, 4);
    EXPECT_EQ(countColour(4, 320, 0, 320, 479), 480);
    EXPECT_EQ(countAll(4), 480);
}

}  // namespace
