// Macro runs set from the rasters of earlier runs: from the same start, or
// from a pen moved by whole pixels, they draw and end exactly as a run
// made afresh with nothing kept.
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "tests/test_support.h"

namespace {

class KeptMacroRunsTest : public GameTest {};

constexpr auto farthest = static_cast<std::int64_t>(nearPenPixels);  // the farthest pixel of a near pen

// Where a run starts: the pen as a pixel and 1/256 fractions, and the rest
// of the state a run draws from.
struct Start {
    // The default fractions of 128 put the pen in the middle of its pixel. x and y may be negative
    // or far off the screen.
    std::int64_t x, y;
    int fx = 128, fy = 128;
    int rotation = 0;
    int colour = 12;
    int foreground = 15;
    Viewport viewport{1, 250, 638, 478};
    ScreenMode mode = ScreenMode::HiRes16;
};

// Sets the state up as `start` says, over whatever the screen shows.
void startFrom(const Start& start) {
    // In an unchanged mode the call is skipped, so the pattern and earlier drawing stay under the
    // next run.
    if (display.screen.mode != start.mode) setScreenMode(start.mode);
    display.viewport = start.viewport;
    // With 256 units to a pixel, pixel 100 and fraction 37 make 25637. A move by whole pixels
    // therefore never touches the fraction.
    display.pen = Pen{start.x * penUnit + start.fx, start.y * penUnit + start.fy};
    display.macroRotation = start.rotation;
    display.drawingColour = start.colour;
    display.foregroundColour = start.foreground;
}

// A screen of many colours, so that every pixel a run sets shows.
void paintPattern() {
    auto& pixels = display.screen.pixels;
    // The colours run from 1 to 13, and neighbours differ: pixel 0 gets 1, pixel 1 gets 8 and
    // pixel 640, just below pixel 0 on the high-resolution screen, gets 10.
    for (std::size_t i = 0; i < pixels.size(); ++i) pixels[i] = static_cast<std::uint8_t>((i * 7 + i / 640) % 13 + 1);
}

// The comparison is exact. A start moved by whole pixels counts as different here, even where its
// raster can be used, and setFromKept relies on that.
bool sameStart(const MacroStart& a, const MacroStart& b) {
    return a.pen.x == b.pen.x && a.pen.y == b.pen.y && a.rotation == b.rotation && a.drawingColour == b.drawingColour &&
           a.foregroundColour == b.foregroundColour && a.viewport.x1 == b.viewport.x1 &&
           a.viewport.y1 == b.viewport.y1 && a.viewport.x2 == b.viewport.x2 && a.viewport.y2 == b.viewport.y2 &&
           a.mode == b.mode && a.width == b.width && a.height == b.height;
}

// Must be called before the run, since drawing moves the pen and may change the colour and turn.
MacroStart startNow() {
    return MacroStart{display.pen,      display.macroRotation, display.drawingColour, display.foregroundColour,
                      display.viewport, display.screen.mode,   display.screen.width,  display.screen.height};
}

// The pointer leads into shortcuts.macros and must not be held once that is replaced, as
// runMatchesAfresh does. It is null for a text that has not been read.
const ReadMacro* readMacro(const std::string& text) {
    for (const ReadMacro& macro : shortcuts.macros.macros)
        if (macro.text == text) return &macro;
    return nullptr;
}

bool keptFrom(const std::string& text, const MacroStart& start) {
    const ReadMacro* macro = readMacro(text);
    if (!macro) return false;
    for (const MacroRaster& raster : macro->rasters)
        if (raster.kept && sameStart(raster.start, start)) return true;
    return false;
}

// A run just made was set from a raster kept before it, rather than kept
// anew or not kept at all, when a raster was used (the count of runs moved
// on) and the raster used last is not the run's own or was kept before.
bool setFromKept(const std::string& text, const MacroStart& start, bool keptBefore, std::uint64_t runsBefore) {
    if (shortcuts.macros.runs == runsBefore) return false;
    const MacroRaster* newest = nullptr;
    // The result of readMacro is used unchecked, so the text must be among the read macros when
    // the count of runs has moved on.
    for (const MacroRaster& raster : readMacro(text)->rasters)
        if (raster.kept && (!newest || raster.lastUsed > newest->lastUsed)) newest = &raster;
    // For example, after a run from pixel 100, 300, a run moved by 37, 112 finds the raster of the
    // first used last; the starts differ, so it was served. On a first run the raster used last is
    // its own and was not there before, so the answer is false.
    return newest && (keptBefore || !sameStart(newest->start, start));
}

// Runs `text` from the state as it is, and again from the same state with
// nothing kept; both must leave the same screen and state. Returns whether
// the first run was set from a kept raster.
bool runMatchesAfresh(const std::string& text, const std::string& label) {
    const DisplaySnapshot before;
    const MacroStart start = startNow();
    const bool keptBefore = keptFrom(text, start);
    const std::uint64_t runsBefore = shortcuts.macros.runs;
    drawMacro(text);
    // This looks into the kept rasters and the count of runs, so it must come before both are
    // dropped for the second run.
    const bool served = setFromKept(text, start, keptBefore, runsBefore);
    const DisplaySnapshot after;
    const DisplayState& kept = after.state;
    before.restore();
    // Dropping the read macros leaves the second run no raster to be set from, so it is the
    // standard the first is held to.
    shortcuts.macros = ReadMacros{};
    drawMacro(text);
    EXPECT_EQ(std::memcmp(kept.screen.pixels.data(), display.screen.pixels.data(), display.screen.pixels.size()), 0)
        << label;
    EXPECT_EQ(kept.pen.x, display.pen.x) << label;
    EXPECT_EQ(kept.pen.y, display.pen.y) << label;
    EXPECT_EQ(kept.drawingColour, display.drawingColour) << label;
    EXPECT_EQ(kept.macroRotation, display.macroRotation) << label;
    // The count of screen changes must agree too, so a run set from a raster has to count its
    // changes as a drawn one does.
    EXPECT_EQ(kept.screen.changeCount, display.screen.changeCount) << label;
    // Leaves the outcome of the first run in place. The checks above do not stop the function, so
    // this happens even after a mismatch.
    after.restore();
    return served;
}

Start moved(Start start, std::int64_t dx, std::int64_t dy) {
    start.x += dx;
    start.y += dy;
    return start;
}

// Takes a plain function pointer, so the lambdas given to it cannot capture anything.
Start with(Start start, void (*change)(Start&)) {
    change(start);
    return start;
}

// With no turn it reaches 10 pixels from the start on all four sides and ends 10 to the right. The
// edge cases below are worked out from this reach.
constexpr const char* cross = "u10 d20 u10 l10 r20";
constexpr const char* shipOutline = "c0 u5 c7 f5 d15 f5 l8 h2 g2 l8 e5 u15 e5";
constexpr Viewport wholeScreen{0, 0, 639, 479};
constexpr Viewport closeUp{1, 1, 318, 242};

TEST_F(KeptMacroRunsTest, RunsSetFromKeptRastersDrawAsRunsMadeAfresh) {
    // The cross covers x 90 to 110 and y 290 to 310, inside the default viewport. Moved by 528,
    // 168 it ends exactly on the last column 638 and row 478 and can still be served; moved by 530
    // across it would reach 640 and be cut.
    const Start pad{100, 300};
    // Both fractions are off the middle and the shape is turned, so a change of even 1/256 in one
    // fraction has to rule the raster out.
    const Start turnedWithFractions{100, 300, 37, 201, 30};
    const Start sprite{160, 120, 128, 128, 35, 7, 15, closeUp};
    const Start changing{200, 300, 5, 250, 10, 9};
    const Start low{50, 50, 128, 128, 0, 12, 15, Viewport{0, 0, 319, 199}, ScreenMode::LowRes256};
    // Differs from the start above only in its mode, which is left at the high-resolution default,
    // so the case using both tests the screen alone.
    const Start lowHalfHigh{50, 50, 128, 128, 0, 12, 15, Viewport{0, 0, 319, 199}};
    // A move of 10 right ends 5 pixels past the farthest near pixel, and such a run is not kept
    // even for the same start. Moved 20 back it ends 15 short of the limit, but finds no raster to
    // use.
    const Start nearReach{farthest - 5, 300};
    // A move of 50 right stays near from here. Moved on by 80, the same macro would end 30 past
    // the limit, so being near at the start is not enough.
    const Start farOut{farthest - 100, 300};
    // The cross touches row 0 and column 0. Moved by 619, 459 it ends on the last pixel, 639, 479;
    // moved by 625 across it would reach 645 and be cut.
    const Start corner{10, 10, 128, 128, 0, 12, 15, wholeScreen};
    struct Case {
        const char* name;
        std::string text;
        Start first, second;
        // Whether the second run must be set from a kept raster. That it draws correctly is
        // required either way.
        bool served;
    };
    // A raster cut by the viewport lacks the pixels outside it, so it serves only the same start:
    // from x 5 the cross would reach -5 and is cut at column 1. A run wholly above the viewport
    // serves others wholly outside, but not one at y 245, whose cross covers rows 235 to 255 and
    // so crosses the top row, 250.
    const Case cases[] = {
        {"the same start", cross, pad, pad, true},
        {"a pen moved inside", cross, pad, moved(pad, 37, 112), true},
        {"moved, fractions and a turn kept", cross, turnedWithFractions, moved(turnedWithFractions, 40, -10), true},
        {"moved, another fraction", cross, turnedWithFractions,
         with(moved(turnedWithFractions, 40, -10), [](Start& s) { s.fx = 38; }), false},
        {"another fraction across", cross, turnedWithFractions, with(turnedWithFractions, [](Start& s) { s.fy = 200; }),
         false},
        {"a turned sprite outline moved", shipOutline, sprite, moved(sprite, 10, 10), true},
        {"another starting colour", cross, pad, with(moved(pad, 5, 5), [](Start& s) { s.colour = 9; }), false},
        {"another turn", shipOutline, sprite, with(sprite, [](Start& s) { s.rotation = 40; }), false},
        {"another foreground for c-1", "u3 c-1 r4", pad, with(pad, [](Start& s) { s.foreground = 11; }), false},
        {"another viewport", cross, pad, with(pad, [](Start& s) { s.viewport.x1 = 2; }), false},
        {"clipped by the viewport, the same start", cross, Start{5, 300}, Start{5, 300}, true},
        {"clipped by the viewport, moved", cross, Start{5, 300}, Start{50, 300}, false},
        {"moved across the viewport's edge", cross, pad, moved(pad, 530, 0), false},
        {"moved to just inside the edge", cross, pad, moved(pad, 528, 168), true},
        {"moved wholly outside the viewport", cross, pad, moved(pad, 0, -200), true},
        {"outside moved into the viewport", cross, Start{100, 100}, Start{100, 300}, false},
        {"outside moved onto the viewport's edge", cross, Start{100, 100}, Start{100, 245}, false},
        {"outside moved farther out", cross, Start{100, 100}, Start{-3000, 100}, true},
        {"at the screen's edge, moved to the far corner", cross, corner, moved(corner, 619, 459), true},
        {"at the screen's edge, moved off it", cross, corner, moved(corner, 625, 0), false},
        {"later moves change colour and turn", "u5 c4 ta30 r8 c-1 d6 ta200 l4 e3 c2 ta0 g2", changing,
         moved(changing, 60, 50), true},
        {"the low-resolution screen, moved", "c300 u10 d20 u10 l10 r20", low, moved(low, 150, 100), true},
        {"the same place on the other screen", "c300 u10 d20 u10 l10 r20", lowHalfHigh, low, false},
        {"a move out to a far pen, the same start", "r10 d3", nearReach, nearReach, false},
        {"a move out to a far pen, then near all the way", "r10 d3", nearReach, moved(nearReach, -20, 0), false},
        {"far outside, moved to go out to a far pen", "r50 d3", farOut, moved(farOut, 80, 0), false},
        {"far outside, moved nearer", "r50 d3", farOut, moved(farOut, -1000, 0), true},
        {"too long to keep", "r600 l600", Start{10, 300}, Start{10, 300}, false},
    };
    for (const Case& c : cases) {
        resetDisplayServices();
        // The mode comes before the pattern, which is painted into the pixels of the screen then
        // in use.
        setScreenMode(c.first.mode);
        paintPattern();
        startFrom(c.first);
        // Whether this run was served is not checked. It gives the second run something to be set
        // from, where the macro can be kept.
        runMatchesAfresh(c.text, std::string(c.name) + ", first run");
        startFrom(c.second);
        EXPECT_EQ(runMatchesAfresh(c.text, c.name), c.served) << c.name;
    }
}

// Writes one to ten commands: about seven in ten are moves, two set a colour from -1 to 16 and one
// a turn from -360 to 360. A quarter of the moves may be up to 399 long, the others at most 24.
std::string randomMacro(std::mt19937& random) {
    const char* moves = "udlrefgh";
    std::string text;
    for (int n = 1 + static_cast<int>(random() % 10); n > 0; --n) {
        const unsigned kind = random() % 10;
        if (kind < 7) {
            text += moves[random() % 8];
            text += std::to_string(random() % 4 == 0 ? random() % 400 : random() % 25);
        } else if (kind < 9) {
            text += "c" + std::to_string(static_cast<int>(random() % 18) - 1);
        } else {
            text += "ta" + std::to_string(static_cast<int>(random() % 721) - 360);
        }
        text += ' ';
    }
    return text;
}

// Runs from starts that repeat, move by a few pixels or by many, in both
// modes and several viewports, each against the same run with nothing kept.
TEST_F(KeptMacroRunsTest, RandomRunsDrawAsRunsWithNothingKept) {
    // The fixed seed lets a failure come back when the same build is run again.
    std::mt19937 random(17);
    std::vector<std::string> texts = {cross, shipOutline, "c15 d19 c4 f2 g2 h2 e2 c12 d1 f g h e"};
    for (int i = 0; i < 9; ++i) texts.push_back(randomMacro(random));
    const Viewport viewports[] = {{1, 250, 638, 478}, {1, 1, 318, 242}, {0, 0, 319, 199}, {40, 30, 200, 150}};
    paintPattern();
    int served = 0;
    for (int i = 0; i < 600; ++i) {
        if (random() % 50 == 0) {
            setScreenMode(random() % 3 == 0 ? ScreenMode::LowRes256 : ScreenMode::HiRes16);
            paintPattern();
        }
        const bool high = display.screen.mode == ScreenMode::HiRes16;
        // The low-resolution screen takes only the last two viewports, which fit within 320 by
        // 200.
        const Viewport& v = high ? viewports[random() % 4] : viewports[2 + random() % 2];
        // The pen starts from 30 pixels before the viewport to 29 past it, so runs fall inside,
        // across and outside its edges. The remainder is made signed before 30 is taken off, since
        // the result may be negative.
        Start start{v.x1 + static_cast<std::int64_t>(random() % static_cast<unsigned>(v.x2 - v.x1 + 60)) - 30,
                    v.y1 + static_cast<std::int64_t>(random() % static_cast<unsigned>(v.y2 - v.y1 + 60)) - 30};
        if (random() % 3 == 0) start.fx = static_cast<int>(random() % 256), start.fy = static_cast<int>(random() % 256);
        start.rotation = random() % 2 == 0 ? 0 : static_cast<int>(random() % 360);
        start.colour = static_cast<int>(random() % 4);
        start.foreground = 15 - static_cast<int>(random() % 2);
        start.viewport = v;
        start.mode = display.screen.mode;
        const std::string& text = texts[random() % texts.size()];
        for (int repeat = 0; repeat < 4; ++repeat) {
            // The first repeat starts exactly at the chosen place, as a reach of 0 leaves only the
            // remainder 0. A reach of 4 gives moves from -4 to 4 on each axis.
            const std::int64_t reach = repeat == 0 ? 0 : random() % 2 == 0 ? 4 : 120;
            startFrom(moved(start, static_cast<std::int64_t>(random() % (2 * reach + 1)) - reach,
                            static_cast<std::int64_t>(random() % (2 * reach + 1)) - reach));
            served += runMatchesAfresh(text, text + " run " + std::to_string(i));
        }
        // Stops after the first start that fails, as later runs draw over the same screen.
        if (HasFailure()) return;
    }
    // Without this floor the test would still pass if no raster were ever used, because each run
    // would simply match itself. There are 2400 runs in all.
    EXPECT_GT(served, 800);  // many repeats are set from kept rasters
}

}  // namespace
