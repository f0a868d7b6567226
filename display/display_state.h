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

#include "display/display_types.h"
#include "display/framebuffer.h"
#include "display/services.h"
#include "display/shortcuts/shortcuts.h"

// Working memory of the flood fill, kept from call to call: a visited mark
// a pixel, which a fill clears again on the rows it touched (`top` to
// `bottom`), so that the many small fills of a frame never clear a
// screen-sized array.
constexpr int visitedWordsPerRow = maxScreenWidth / 64;
struct FloodFillScratch {
    std::array<std::uint64_t, maxScreenHeight * visitedWordsPerRow> visited{};
    int top = 0, bottom = -1;
    int left = 0, right = -1;  // the columns filled
    std::vector<std::int32_t> seeds;  // x, y pairs still to look at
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
};

extern DisplayState display;

// The services as at the start of the run, their shortcuts forgotten.
void resetDisplay();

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


// A pixel row's text row is the row over the cell height, 16 or 8 pixels:
// a shift of 4 or 3.
inline int cellRowShift() { return display.screen.mode == ScreenMode::HiRes16 ? 4 : 3; }

// Marks the picture as changed for the host, anywhere on the screen.
inline void markChanged() {
    ++display.screen.changeCount;
    markAllTextRows();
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
    markTextRows(upToBottom & ~belowTop);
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
    markTextRows(std::uint32_t{1} << (y >> cellRowShift()));
}

