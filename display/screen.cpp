// Screen modes, viewport, colours, pixels, lines and boxes: the drawing
// basics every other display service builds on.
#include <algorithm>
#include <cmath>

#include "display/display_state.h"

DisplayState display;
DisplayShortcuts shortcuts;

void resetDisplay() {
    display = DisplayState{};
    shortcuts = DisplayShortcuts{};
}

namespace {

std::int64_t floorDiv(std::int64_t a, std::int64_t b) {
    const std::int64_t q = a / b;
    return (a % b != 0 && (a < 0) != (b < 0)) ? q - 1 : q;
}

std::int64_t ceilDiv(std::int64_t a, std::int64_t b) { return -floorDiv(-a, b); }

int colourMask() { return display.screen.mode == ScreenMode::HiRes16 ? 15 : 255; }

Viewport wholeScreen() { return Viewport{0, 0, display.screen.width - 1, display.screen.height - 1}; }

struct PixelPoint {
    std::int64_t x, y;
};

std::optional<PixelPoint> toPixelPoint(double x, double y) {
    const PixelCoordinate px = toPixel(x), py = toPixel(y);
    if (!px || !py) return std::nullopt;
    return PixelPoint{*px, *py};
}

// The pen goes to the point given to an operation, (x, y) as `point` has it.
void movePenTo(const std::optional<PixelPoint>& point, double x, double y) {
    if (point)
        movePen(point->x, point->y);
    else
        placeFarPen(x, y);
}

// A far point's whole pixel: single precision rounded to the nearest, or
// the double itself beyond the single-precision range, where every double
// is whole.
double farPixel(double coordinate) {
    const double single = static_cast<float>(coordinate);
    if (!std::isfinite(single)) return coordinate;
    return std::fabs(single) < 0x1p51 ? static_cast<double>(nearestWhole(single)) : single;
}

// One row of a frame, whatever part of it lies on the screen, in one fill:
// three viewscreens draw their frames every flight frame.
void drawOutlineRow(int x1, int x2, int y, int colour) {
    const Framebuffer& screen = display.screen;
    const int left = std::max(x1, 0), right = std::min(x2, screen.width - 1);
    if (y < 0 || y >= screen.height || left > right) return;
    std::fill_n(display.screen.pixels.begin() + y * screen.width + left, right - left + 1,
                static_cast<std::uint8_t>(colour));
}

// One column of a frame, the part of it on the screen, a row's width apart.
void drawOutlineColumn(int x, int y1, int y2, int colour) {
    Framebuffer& screen = display.screen;
    const int top = std::max(y1, 0), bottom = std::min(y2, screen.height - 1);
    if (x < 0 || x >= screen.width || top > bottom) return;
    std::uint8_t* pixel = screen.pixels.data() + static_cast<std::size_t>(top * screen.width + x);
    for (int y = top; y <= bottom; ++y, pixel += screen.width) *pixel = static_cast<std::uint8_t>(colour);
}

void drawOutline(int x1, int y1, int x2, int y2, int colour) {
    drawOutlineRow(x1, x2, y1, colour);
    drawOutlineRow(x1, x2, y2, colour);
    drawOutlineColumn(x1, y1, y2, colour);
    drawOutlineColumn(x2, y1, y2, colour);
}

// A viewport's frame, unless it still stands as last drawn; false then.
bool drawFrame(const Viewport& outline, int colour) {
    if (frameStands(outline, colour)) return false;
    forgetFramesTouching(outline);
    drawOutline(outline.x1, outline.y1, outline.x2, outline.y2, colour);
    noteFrameDrawn(outline, colour);
    return true;
}

// Where a line's pixels go: onto the screen, and for a macro run being
// kept, also into a list, as screen index << 8 | colour (turtle.cpp keeps
// the rasters of the macros drawn every frame). The stepping below is the same
// for both; it hands the destination back as it stands after the line.
struct OntoScreen {
    std::uint8_t* pixels;
    std::uint8_t colour;
    void operator()(std::int64_t index) const { pixels[index] = colour; }
};
struct OntoScreenNoted {
    std::uint8_t* pixels;
    std::uint8_t colour;
    std::uint32_t* next;
    void operator()(std::int64_t index) {
        pixels[index] = colour;
        *next++ = static_cast<std::uint32_t>(index) << 8 | colour;
    }
};

// A level or upright line, pixels `from` to `to` along the major axis at
// `minor` across it: the macros' pad crosses are made of these. Within the
// viewport as a plotted pixel would be, in one pass.
template <typename Pixels>
Pixels drawStraightRun(std::int64_t from, std::int64_t to, std::int64_t minor, bool upright, Pixels set) {
    const Viewport& v = display.viewport;
    const Framebuffer& screen = display.screen;
    const std::int64_t width = screen.width;
    const std::int64_t majorLo = std::max<std::int64_t>(upright ? v.y1 : v.x1, 0);
    const std::int64_t majorHi = std::min<std::int64_t>(upright ? v.y2 : v.x2, (upright ? screen.height : width) - 1);
    const std::int64_t minorLo = std::max<std::int64_t>(upright ? v.x1 : v.y1, 0);
    const std::int64_t minorHi = std::min<std::int64_t>(upright ? v.x2 : v.y2, (upright ? width : screen.height) - 1);
    from = std::max(from, majorLo);
    to = std::min(to, majorHi);
    if (minor < minorLo || minor > minorHi || from > to) return set;
    const std::int64_t step = upright ? width : 1;
    std::int64_t pixel = upright ? from * width + minor : minor * width + from;
    for (std::int64_t i = from; i <= to; ++i, pixel += step) set(pixel);
    return set;
}

// A line stepped along x (|dy| <= dx, dx > 0 after ordering): at step i the
// pixel is (x1 + i, y1 + sy * floor((2 i dy + dx) / (2 dx))). Only the steps
// whose pixel lies in the viewport are visited, so far-away ends cost nothing.
template <typename Pixels>
Pixels drawShallowLine(std::int64_t x1, std::int64_t y1, std::int64_t dx, std::int64_t dy, int sy, bool swapped,
                       Pixels set) {
    const Viewport& v = display.viewport;
    // In a steep line the roles of x and y are exchanged.
    const std::int64_t majorLo = swapped ? v.y1 : v.x1, majorHi = swapped ? v.y2 : v.x2;
    const std::int64_t minorLo = swapped ? v.x1 : v.y1, minorHi = swapped ? v.x2 : v.y2;
    std::int64_t first = std::max<std::int64_t>(0, majorLo - x1);
    std::int64_t last = std::min<std::int64_t>(dx, majorHi - x1);
    // The range of the minor offset q that stays inside the viewport, within
    // -1 and dy + 1, which leaves the steps found below as they are and keeps
    // their products to the size of dx times dy, however far the line lies.
    const std::int64_t qLo = std::clamp<std::int64_t>(sy > 0 ? minorLo - y1 : y1 - minorHi, -1, dy + 1);
    const std::int64_t qHi = std::clamp<std::int64_t>(sy > 0 ? minorHi - y1 : y1 - minorLo, -1, dy + 1);
    if (dy == 0) {
        if (qLo > 0 || qHi < 0 || first > last) return set;
        return drawStraightRun(x1 + first, x1 + last, y1, swapped, set);
    }
    // A line wholly inside, as the macros' short strokes nearly always are,
    // needs no clipping arithmetic.
    const bool wholeLine = first == 0 && last == dx && qLo <= 0 && qHi >= dy;
    if (!wholeLine) {
        first = std::max(first, ceilDiv(2 * dx * qLo - dx, 2 * dy));
        last = std::min(last, ceilDiv(2 * dx * (qHi + 1) - dx, 2 * dy) - 1);
    }
    if (first > last) return set;
    // The quotient and remainder of 2 i dy + dx over 2 dx, carried from step
    // to step (the quotient grows by at most one, since dy <= dx); from the
    // first step they are 0 and dx.
    const std::int64_t twoDx = std::max<std::int64_t>(2 * dx, 1), twoDy = 2 * dy;
    std::int64_t quotient = 0, remainder = dx;
    if (first != 0) {
        const std::int64_t numerator = first * twoDy + dx;
        quotient = numerator / twoDx;
        remainder = numerator % twoDx;
    }
    // Every step left lies inside the viewport, and so on the screen: its
    // pixels are set straight, a step along and now and then one across.
    const Framebuffer& screen = display.screen;
    const std::int64_t alongStep = swapped ? screen.width : 1, acrossStep = sy * (swapped ? 1 : screen.width);
    const std::int64_t major = x1 + first, minor = y1 + sy * quotient;
    std::int64_t pixel = swapped ? major * screen.width + minor : minor * screen.width + major;
    for (std::int64_t i = first; i <= last; ++i, pixel += alongStep) {
        set(pixel);
        remainder += twoDy;
        if (remainder >= twoDx) {
            remainder -= twoDx;
            pixel += acrossStep;
        }
    }
    return set;
}

// Orders a line's ends for the stepping: along the longer axis, from the
// lower end.
template <typename Pixels>
Pixels drawOrderedLine(std::int64_t x1, std::int64_t y1, std::int64_t x2, std::int64_t y2, Pixels set) {
    const bool steep = std::llabs(y2 - y1) > std::llabs(x2 - x1);
    if (steep) {
        std::swap(x1, y1);
        std::swap(x2, y2);
    }
    if (x2 < x1) {
        std::swap(x1, x2);
        std::swap(y1, y2);
    }
    const int sy = y2 >= y1 ? 1 : -1;
    return drawShallowLine(x1, y1, x2 - x1, std::llabs(y2 - y1), sy, steep, set);
}

}  // namespace

int textRows() { return display.screen.mode == ScreenMode::HiRes16 ? 30 : 25; }
int textColumns() { return display.screen.mode == ScreenMode::HiRes16 ? 80 : 40; }
int cellHeight() { return display.screen.mode == ScreenMode::HiRes16 ? 16 : 8; }

int resolveColour(int colour) { return (colour == defaultColour ? display.foregroundColour : colour) & colourMask(); }

void movePen(std::int64_t x, std::int64_t y) { display.pen = Pen{x * penUnit + penUnit / 2, y * penUnit + penUnit / 2}; }

void placeFarPen(double x, double y) {
    if (!std::isfinite(x) || !std::isfinite(y)) return;
    display.pen = settledPen(Pen{penUnit / 2, penUnit / 2, true, farPixel(x), farPixel(y)});
}

Pen settledPen(const Pen& pen) {
    constexpr std::int64_t fraction = penUnit - 1;
    if (!pen.far) {
        const bool near = std::llabs(pen.pixelX()) <= nearPenPixels && std::llabs(pen.pixelY()) <= nearPenPixels;
        if (near) return pen;
        return Pen{pen.x & fraction, pen.y & fraction, true, static_cast<double>(pen.pixelX()),
                   static_cast<double>(pen.pixelY())};
    }
    // The moves made from the far pixel go into it, and the pen may be near again.
    const double x = pen.farX + static_cast<double>(pen.pixelX()), y = pen.farY + static_cast<double>(pen.pixelY());
    if (std::fabs(x) <= nearPenPixels && std::fabs(y) <= nearPenPixels)
        return Pen{static_cast<std::int64_t>(x) * penUnit + (pen.x & fraction),
                   static_cast<std::int64_t>(y) * penUnit + (pen.y & fraction)};
    return Pen{pen.x & fraction, pen.y & fraction, true, x, y};
}


void drawClippedLine(std::int64_t x1, std::int64_t y1, std::int64_t x2, std::int64_t y2, int colour) {
    drawOrderedLine(x1, y1, x2, y2, OntoScreen{display.screen.pixels.data(), static_cast<std::uint8_t>(colour)});
}

std::uint32_t* drawNotedLine(std::int64_t x1, std::int64_t y1, std::int64_t x2, std::int64_t y2, int colour,
                             std::uint32_t* noted) {
    const OntoScreenNoted onto{display.screen.pixels.data(), static_cast<std::uint8_t>(colour), noted};
    return drawOrderedLine(x1, y1, x2, y2, onto).next;
}

const Framebuffer& framebuffer() { return display.screen; }

void setScreenMode(ScreenMode mode) {
    Framebuffer& screen = display.screen;
    screen.mode = mode;
    screen.width = mode == ScreenMode::HiRes16 ? 640 : 320;
    screen.height = mode == ScreenMode::HiRes16 ? 480 : 200;
    screen.pixels.fill(0);
    forgetAllFrames();
    display.viewport = wholeScreen();
    display.foregroundColour = 15;
    display.drawingColour = 15;
    display.macroRotation = 0;
    display.cursor = TextCursor{};
    display.modeChosen = true;
    markChanged();
}

ScreenMode currentScreenMode() { return display.screen.mode; }

void setViewport(double x1, double y1, double x2, double y2, int borderColour) {
    const auto corner1 = toPixelPoint(x1, y1), corner2 = toPixelPoint(x2, y2);
    const int colour = resolveColour(borderColour);
    display.drawingColour = colour;
    display.macroRotation = 0;
    if (!corner1 || !corner2) return;
    const Viewport screen = wholeScreen();
    auto clampX = [&](std::int64_t x) { return static_cast<int>(std::clamp<std::int64_t>(x, screen.x1, screen.x2)); };
    auto clampY = [&](std::int64_t y) { return static_cast<int>(std::clamp<std::int64_t>(y, screen.y1, screen.y2)); };
    Viewport v{clampX(std::min(corner1->x, corner2->x)), clampY(std::min(corner1->y, corner2->y)),
               clampX(std::max(corner1->x, corner2->x)), clampY(std::max(corner1->y, corner2->y))};
    display.viewport = v;
    const bool framed = drawFrame(Viewport{v.x1 - 1, v.y1 - 1, v.x2 + 1, v.y2 + 1}, colour);
    forgetFramesTouching(v);
    markChanged(framed ? v.y1 - 1 : 1, framed ? v.y2 + 1 : 0);
}

void resetViewport() {
    display.viewport = wholeScreen();
    display.macroRotation = 0;
    forgetAllFrames();
}

void clearScreen() {
    forgetAllFrames();
    std::fill_n(display.screen.pixels.begin(), display.screen.width * display.screen.height, 0);
    display.cursor = TextCursor{};
    markChanged();
}

void setColour(int colour) { display.foregroundColour = resolveColour(colour); }

void drawLine(double x1, double y1, double x2, double y2, int colour) {
    const int c = resolveColour(colour);
    display.drawingColour = c;
    const auto from = toPixelPoint(x1, y1), to = toPixelPoint(x2, y2);
    movePenTo(to, x2, y2);
    if (!from || !to) return;
    drawClippedLine(from->x, from->y, to->x, to->y, c);
    markViewportChanged();
}

void fillBox(double x1, double y1, double x2, double y2, int colour) {
    const int c = resolveColour(colour);
    display.drawingColour = c;
    const auto corner1 = toPixelPoint(x1, y1), corner2 = toPixelPoint(x2, y2);
    movePenTo(corner2, x2, y2);
    if (!corner1 || !corner2) return;
    const Viewport& v = display.viewport;
    const std::int64_t left = std::max<std::int64_t>(std::min(corner1->x, corner2->x), v.x1);
    const std::int64_t right = std::min<std::int64_t>(std::max(corner1->x, corner2->x), v.x2);
    const std::int64_t top = std::max<std::int64_t>(std::min(corner1->y, corner2->y), v.y1);
    const std::int64_t bottom = std::min<std::int64_t>(std::max(corner1->y, corner2->y), v.y2);
    auto& pixels = display.screen.pixels;
    for (std::int64_t y = top; y <= bottom && left <= right; ++y)
        std::fill_n(pixels.begin() + y * display.screen.width + left, right - left + 1, static_cast<std::uint8_t>(c));
    markChanged(top, bottom);
}

// The path tracer and the trail set dozens of single pixels a frame: the
// point is rounded and plotted here, with nothing passed through memory.
void setPixel(double x, double y, int colour) {
    const int c = resolveColour(colour);
    display.drawingColour = c;
    const PixelCoordinate px = toPixel(x), py = toPixel(y);
    if (!px || !py) return placeFarPen(x, y);
    movePen(*px, *py);
    if (plotClipped(*px, *py, c))
        markRowChanged(*py);
    else
        countChange();
}

void resetPixel(double x, double y) { setPixel(x, y, 0); }

int readPixel(double x, double y) {
    const auto point = toPixelPoint(x, y);
    const Framebuffer& screen = display.screen;
    if (!point || point->x < 0 || point->y < 0 || point->x >= screen.width || point->y >= screen.height) return 0;
    return screen.at(static_cast<int>(point->x), static_cast<int>(point->y));
}
