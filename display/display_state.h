// The state the display services keep for the whole run, shared by the
// drawing, text and macro services. Game code uses services.h instead.
#pragma once

#include <algorithm>
#include <array>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "display/framebuffer.h"
#include "display/services.h"

// A whole-pixel coordinate, or nothing for a point that cannot be drawn
// (infinite, NaN, or too far away for any drawing to reach the screen).
using PixelCoordinate = std::optional<std::int64_t>;

// The nearest whole number, halves to even, as the C library's nearbyint
// has it, for |value| up to 2^51: beside 1.5 x 2^52 a double has no
// fraction bits, so the addition itself rounds, and keeps the parity.
inline std::int64_t nearestWhole(double value) {
#if FLT_EVAL_METHOD == 0
    constexpr double noFraction = 0x1.8p52;
    return static_cast<std::int64_t>((value + noFraction) - noFraction);
#else
    return static_cast<std::int64_t>(std::nearbyint(value));
#endif
}


struct Viewport {
    int x1 = 0, y1 = 0, x2 = maxScreenWidth - 1, y2 = maxScreenHeight - 1;
    bool contains(std::int64_t x, std::int64_t y) const { return x >= x1 && x <= x2 && y >= y1 && y <= y2; }
};

// The pen in 1/256 pixel: the last point referenced, plus the fractions
// that turtle macros carry. It goes wherever a point or a move takes it,
// however far, and stays exact. Within `nearPenPixels` of the origin on
// both axes it is held in `x` and `y` alone. Farther out it is `far`:
// (`farX`, `farY`) is a whole pixel, held as a double (exactly, up to 2^53,
// and no macro text can come back from farther), and `x` and `y` are pen
// units from there, so the moves made from a far pen add up exactly too.
constexpr std::int64_t penUnit = 256;
constexpr double nearPenPixels = 0x1p48;
struct Pen {
    std::int64_t x = penUnit / 2, y = penUnit / 2;
    bool far = false;
    double farX = 0, farY = 0;
    // The pixel holding a near pen: a shift is the floor of the division.
    std::int64_t pixelX() const { return x >> 8; }
    std::int64_t pixelY() const { return y >> 8; }
};
static_assert(penUnit == 1 << 8);

// The same place held the way its distance asks: near or far.
Pen settledPen(const Pen& pen);

struct TextCursor {
    int row = 1;
    int column = 1;  // may stand one past the last column: a pending wrap
};

// Working memory of the flood fill, kept from call to call: a visited mark
// a pixel, which a fill clears again on the rows it touched (`top` to
// `bottom`), so that the many small fills of a frame never clear a
// screen-sized array.
constexpr int visitedWordsPerRow = maxScreenWidth / 64;
constexpr int maxRememberedFillArea = 48 * 48;  // pixels, see RememberedFills
struct FloodFillScratch {
    std::array<std::uint64_t, maxScreenHeight * visitedWordsPerRow> visited{};
    int top = 0, bottom = -1;
    int left = 0, right = -1;  // the columns filled
    std::vector<std::int32_t> seeds;  // x, y pairs still to look at
    // While the fill is still small enough to remember: each span it set
    // (row, first and last column), and the pixels the spans held before.
    bool keeping = false;
    std::vector<std::int32_t> spans;
    std::array<std::uint8_t, maxRememberedFillArea> overwritten{};
    int overwrittenCount = 0;
};

// Small fills done lately, each with everything its outcome depends on:
// the sprite's body and the warning light are filled every frame, mostly
// over the very same pixels, and such a fill just writes what it wrote
// before. `area` holds every pixel the fill can have read; `before` and
// `after` are its pixels, row by row, as the fill found and left them.
struct FillKey {
    int x = 0, y = 0;  // the start pixel
    std::uint8_t fillColour = 0, borderColour = 0;
    Viewport viewport;
    ScreenMode mode = ScreenMode::HiRes16;
    int width = 0, height = 0;
};
struct RememberedFill {
    FillKey key;
    Viewport area;
    std::vector<std::uint8_t> before, after;
    std::uint64_t lastUse = 0;  // 0 while nothing is remembered here
};
struct RememberedFills {
    std::array<RememberedFill, 8> fills;
    std::uint64_t uses = 0;
};

// Whole outlines drawn lately, by their radii, as offsets from the centre
// pixel on a screen `width` pixels wide: the viewscreens draw the same few
// outlines every frame, and one that lies wholly inside the clip is set
// straight from these. `reachX` and `reachY` are the farthest offsets.
struct OutlineShape {
    double rx = -1, ry = -1;
    int width = 0;
    std::int64_t reachX = 0, reachY = 0;
    std::vector<std::int32_t> offsets;
};
struct OutlineShapes {
    std::array<OutlineShape, 8> shapes;
    std::size_t next = 0;  // the one to give up for a new shape
};

// A turtle macro's commands as read from its text, in order: a move by
// (dx, dy) pixels before the turn, a colour number, or a turn to 0..359
// degrees. Reading never depends on what is drawn.
struct MacroCommand {
    enum class Kind : std::uint8_t { Move, Colour, Turn };
    Kind kind;
    std::int64_t dx = 0, dy = 0;  // a colour or a turn keeps its number in dx
};

// What a macro run's pixels and end state follow from, besides its
// commands: lines only write pixels, never read them.
struct MacroStart {
    Pen pen;
    int rotation = 0;
    int drawingColour = 0;
    int foregroundColour = 0;  // a colour command of -1 draws in it
    Viewport viewport;
    ScreenMode mode = ScreenMode::HiRes16;
    int width = 0, height = 0;
};

// The raster of a macro run, and the state it left: the pixels it set, as
// screen index << 8 | colour, in the order set, or once `reduced` each
// pixel once with its last colour, in memory order. The end points of its
// moves, the start pixel included, span `left`..`right` and `top`..`bottom`
// pixels from the start pixel.
struct MacroRaster {
    bool kept = false;
    MacroStart start;
    Pen endPen;
    int endColour = 0, endRotation = 0;
    bool allNear = false;  // the pen near all the way: no far stretch, so it can be moved
    bool wholeInside = false;    // every end point inside the viewport: nothing clipped
    std::int64_t left = 0, top = 0, right = 0, bottom = 0;
    std::vector<std::uint32_t> pixels;
    bool reduced = false;
    std::uint64_t lastUsed = 0;
};
constexpr std::size_t macroRasterPixels = 1024;  // a longer run is not kept

// Macros run lately, each with its commands and the rasters of its latest
// runs: the viewscreens run the same few texts every frame, each is read
// only the first time, and a run repeated from the same start, or from one
// moved by whole pixels, sets its kept pixels straight.
struct ReadMacro {
    std::string text;
    std::vector<MacroCommand> commands;
    std::array<MacroRaster, 8> rasters;
};
struct ReadMacros {
    std::array<ReadMacro, 8> macros;
    std::size_t next = 0;    // the one to give up for a new text
    std::uint64_t runs = 0;  // counts runs, to give up the raster unused longest
    // The pixels set by the run being kept: up to a raster's worth, and
    // room for one more line.
    std::array<std::uint32_t, macroRasterPixels + maxScreenWidth> noted{};
};

// Viewscreen frames standing on the screen as last drawn, which setViewport
// need not draw again: the flight screen sets its three viewports every
// frame. All drawing lands inside the viewport in use, and text in its
// cells, so a frame is forgotten as soon as either may have touched it.
struct DrawnFrame {
    Viewport outline;  // the frame's pixels are this rectangle's edge
    int colour = 0;
};
struct DrawnFrames {
    std::array<DrawnFrame, 4> frames;
    std::size_t count = 0;
};

// Images of runs of text printed lately: the status line and the info
// panel print the same texts frame after frame, and a run's pixels follow
// from its characters, its ink and the mode's font alone, wherever it lands.
// `key` is a hash of all three, compared before the rest; `pixels` holds
// the run's cell rows one under the other; `lastUse` orders the entries for
// giving one up, 0 for an empty one. A run is kept only when it comes again
// soon after it was first painted (its key is among `seenOnce`), so figures
// that change every frame never push out the texts that do not.
struct PaintedRun {
    std::uint64_t key = 0;
    std::string text;
    std::uint8_t ink = 0;
    ScreenMode mode = ScreenMode::HiRes16;
    std::uint64_t lastUse = 0;
    std::vector<std::uint8_t> pixels;
};
struct PaintedRuns {
    static constexpr std::size_t maxBytes = 64 * 1024;  // twice a frame's texts
    std::array<PaintedRun, 32> runs;                    // a frame's status line and info panel
    std::size_t bytes = 0;                              // of all the images together
    std::uint64_t uses = 0;
    std::array<std::uint64_t, 32> seenOnce{};
    std::size_t nextSeen = 0;  // the one to give up for a new key
};

// Text cells standing on the screen as last printed: a print of the same
// character in the same colour over such a cell need not paint it again,
// and the info panel and the status line print mostly what they printed
// the frame before. Drawing marks the text rows whose pixels it may have
// touched (`changedRows`, bit r for grid row r + 1); a cell stands only
// while its row has not been marked since it was painted, that is while
// its `generation` is still its row's, once the marks are counted in.
constexpr int maxTextRows = 30;     // the tallest text grid, HiRes16
constexpr int maxTextColumns = 80;  // the widest
struct ShownCell {
    std::uint8_t character = 0, ink = 0;
    std::uint32_t generation = 0;
};
struct ShownText {
    static constexpr std::uint32_t allRows = (std::uint32_t{1} << maxTextRows) - 1;
    std::array<std::array<ShownCell, maxTextColumns>, maxTextRows> cells{};
    std::array<std::uint32_t, maxTextRows> rowGenerations{};
    std::uint32_t changedRows = allRows;
};

struct DisplayState {
    Framebuffer screen;
    Viewport viewport;
    int foregroundColour = 15;
    int drawingColour = 15;
    Pen pen;
    int macroRotation = 0;  // degrees, 0..359
    TextCursor cursor;
    std::uint32_t randomState = 327680;  // 24 bits
    bool modeChosen = false;
    FloodFillScratch fillScratch;
    RememberedFills rememberedFills;
    OutlineShapes outlineShapes;
    ReadMacros readMacros;
    DrawnFrames drawnFrames;
    PaintedRuns paintedRuns;
    ShownText shownText;
};

extern DisplayState display;

// The screen's text grid and cell size in the current mode.
int textRows();
int textColumns();
int cellHeight();
constexpr int cellWidth = 8;

// Colour -1 becomes the foreground colour.
int resolveColour(int colour);

// The part of the viewport on the screen: where drawing can set pixels.
inline Viewport visibleViewport() {
    const Viewport& v = display.viewport;
    return Viewport{std::max(v.x1, 0), std::max(v.y1, 0), std::min(v.x2, display.screen.width - 1),
                    std::min(v.y2, display.screen.height - 1)};
}

// Puts the pen on a whole pixel, fractions at one half.
void movePen(std::int64_t x, std::int64_t y);
// Puts the pen at a point given that lies too far to be drawn (toPixel
// refuses it), unless the point is infinite or NaN, which is nowhere.
void placeFarPen(double x, double y);

// Points farther than this from the screen are never drawn: every drawing
// reaches the screen within it, and line arithmetic on it cannot overflow.
constexpr double farthestPixel = 1 << 28;

// Converts to single precision, then to the nearest pixel, halves to even.
// Kept inline: the path tracer and the trail convert dozens of points a
// frame. An infinity or a NaN fails the comparison as a far point does.
inline PixelCoordinate toPixel(double coordinate) {
    const double single = static_cast<float>(coordinate);
    if (!(std::fabs(single) <= farthestPixel)) return std::nullopt;
    return nearestWhole(single);
}

// Sets one pixel on the screen, whatever the viewport; false when it lies
// off the screen.
inline bool plotUnclipped(std::int64_t x, std::int64_t y, int colour) {
    Framebuffer& screen = display.screen;
    if (x < 0 || y < 0 || x >= screen.width || y >= screen.height) return false;
    screen.pixels[static_cast<std::size_t>(y * screen.width + x)] = static_cast<std::uint8_t>(colour);
    return true;
}

// Sets one pixel if it lies inside the viewport (and so on the screen);
// false when it does not.
inline bool plotClipped(std::int64_t x, std::int64_t y, int colour) {
    return display.viewport.contains(x, y) && plotUnclipped(x, y, colour);
}

// A line between two whole pixels, both ends included, clipped; its cost
// follows the visible part, however far away the ends lie. The ends lie
// within 2^49 pixels of the origin and, on each axis, less than 2^31 apart
// (a point any drawing takes, or one macro move), which keeps its
// arithmetic from overflowing.
void drawClippedLine(std::int64_t x1, std::int64_t y1, std::int64_t x2, std::int64_t y2, int colour);

// The same line, stepped the same way, also writing every pixel it sets,
// in order, from `noted` on as its screen index (y * width + x) << 8 | its
// colour; it returns the end of what it wrote. A line sets one pixel a step
// along its longer axis, and only inside the viewport, so there must be
// room for maxScreenWidth of them.
std::uint32_t* drawNotedLine(std::int64_t x1, std::int64_t y1, std::int64_t x2, std::int64_t y2, int colour,
                             std::uint32_t* noted);


// Forgets the drawn frames that drawing anywhere in `area` may change.
void forgetFramesTouching(const Viewport& area);
void forgetAllFrames();

// A pixel row's text row is the row over the cell height, 16 or 8 pixels:
// a shift of 4 or 3.
inline int cellRowShift() { return display.screen.mode == ScreenMode::HiRes16 ? 4 : 3; }

// Marks the picture as changed for the host, anywhere on the screen.
inline void markChanged() {
    ++display.screen.changeCount;
    display.shownText.changedRows = ShownText::allRows;
}

// Marks the picture as changed for the host in pixel rows `top` to
// `bottom` only (none when top > bottom): the text cells elsewhere stand.
inline void markChanged(std::int64_t top, std::int64_t bottom) {
    ++display.screen.changeCount;
    top = std::max<std::int64_t>(top, 0);
    bottom = std::min<std::int64_t>(bottom, display.screen.height - 1);
    if (top > bottom) return;
    const std::uint32_t upToBottom = (std::uint32_t{2} << (bottom >> cellRowShift())) - 1;
    const std::uint32_t belowTop = (std::uint32_t{1} << (top >> cellRowShift())) - 1;
    display.shownText.changedRows |= upToBottom & ~belowTop;
}

// Marks the viewport's rows as changed: everything but text and the
// viewport's own frame is drawn inside it.
inline void markViewportChanged() { markChanged(display.viewport.y1, display.viewport.y2); }

// Counts a change for the host and marks no text row: text keeps its own
// account of the cells it paints, and a pixel set off the viewport changed
// nothing.
inline void countChange() { ++display.screen.changeCount; }

// As markChanged(y, y), for a pixel row y on the screen: the path tracer
// marks every pixel it sets.
inline void markRowChanged(std::int64_t y) {
    ++display.screen.changeCount;
    display.shownText.changedRows |= std::uint32_t{1} << (y >> cellRowShift());
}
