// Boundary fill: a span at a time, with an explicit list of seeds, so that
// neither a large area nor an awkward shape can exhaust the stack, and with
// visited marks, so that a fill colour other than the border colour never
// goes round in circles.
#include <algorithm>
#include <bit>
#include <cstring>

#include "display/display_state.h"

namespace {

struct Fill {
    FloodFillScratch& scratch;
    const Viewport viewport;
    const int width;
    const std::uint8_t fillColour, borderColour;

    std::uint8_t* pixelRow(int y) const { return display.screen.pixels.data() + static_cast<std::size_t>(y) * width; }
    std::uint64_t* marksRow(int y) const { return &scratch.visited[static_cast<std::size_t>(y) * visitedWordsPerRow]; }
    static bool marked(const std::uint64_t* marks, int x) { return (marks[x >> 6] >> (x & 63)) & 1; }
    bool open(const std::uint8_t* pixels, const std::uint64_t* marks, int x) const {
        return pixels[x] != borderColour && !marked(marks, x);
    }
    // Sets the marks of pixels `left` to `right` of a row, a word at a time.
    static void mark(std::uint64_t* marks, int left, int right) {
        for (int word = left >> 6; word <= right >> 6; ++word) {
            const int from = std::max(left, word * 64) & 63, to = std::min(right, word * 64 + 63) & 63;
            marks[word] |= (~std::uint64_t{0} >> (63 - to)) & (~std::uint64_t{0} << from);
        }
    }
    void push(int x, int y) {
        scratch.seeds.push_back(x);
        scratch.seeds.push_back(y);
    }
    // Bit 8k + 7 set where byte k of the eight pixels is the border colour.
    std::uint64_t borderBytes(const std::uint8_t* eight) const {
        std::uint64_t bytes;
        std::memcpy(&bytes, eight, sizeof bytes);
        const std::uint64_t x = bytes ^ (0x0101010101010101u * borderColour), low7 = 0x7F7F7F7F7F7F7F7Fu;
        return ~(((x & low7) + low7) | x | low7);
    }
    // A filled span runs from border to border (or the viewport's edge), so
    // along a row an open run ends at a border pixel, never at a visited one:
    // runs are measured by the border colour alone, eight pixels at a time.

    // The first pixel of `from`..`to` in the border colour, or to + 1.
    int firstBorder(const std::uint8_t* pixels, int from, int to) const {
        int x = from;
        for (; x + 7 <= to; x += 8)
            if (const std::uint64_t border = borderBytes(pixels + x)) return x + std::countr_zero(border) / 8;
        while (x <= to && pixels[x] != borderColour) ++x;
        return x;
    }
    // The last pixel of `from`..`to` in the border colour, or from - 1.
    int lastBorder(const std::uint8_t* pixels, int from, int to) const {
        int x = to;
        for (; x - 7 >= from; x -= 8)
            if (const std::uint64_t border = borderBytes(pixels + x - 7)) return x - std::countl_zero(border) / 8;
        while (x >= from && pixels[x] != borderColour) --x;
        return x;
    }
    // Seeds one point of every open run of row `y` between `left` and `right`.
    // Runs already visited, as the row a span came from mostly is, are
    // passed over a word of marks at a time.
    void seedRow(int left, int right, int y) {
        if (y < viewport.y1 || y > viewport.y2) return;
        const std::uint8_t* pixels = pixelRow(y);
        const std::uint64_t* marks = marksRow(y);
        int x = left;
        while (x <= right) {
            const std::uint64_t visited = marks[x >> 6] >> (x & 63);
            if (visited & 1) {
                x += std::countr_one(visited);
                continue;
            }
            if (pixels[x] == borderColour) {
                ++x;
                continue;
            }
            push(x, y);
            x = firstBorder(pixels, x + 1, right);
        }
    }
    void fillSpanAround(int x, int y) {
        std::uint8_t* pixels = pixelRow(y);
        std::uint64_t* marks = marksRow(y);
        if (!open(pixels, marks, x)) return;
        const int left = lastBorder(pixels, viewport.x1, x - 1) + 1;
        const int right = firstBorder(pixels, x + 1, viewport.x2) - 1;
        mark(marks, left, right);
        noteFillSpan(pixels, left, right, y);
        std::memset(pixels + left, fillColour, static_cast<std::size_t>(right - left + 1));
        scratch.top = std::min(scratch.top, y);
        scratch.bottom = std::max(scratch.bottom, y);
        scratch.left = std::min(scratch.left, left);
        scratch.right = std::max(scratch.right, right);
        for (const int row : {y - 1, y + 1}) seedRow(left, right, row);
    }
    void run(int x, int y) {
        push(x, y);
        while (!scratch.seeds.empty()) {
            const int sy = scratch.seeds.back();
            scratch.seeds.pop_back();
            const int sx = scratch.seeds.back();
            scratch.seeds.pop_back();
            fillSpanAround(sx, sy);
        }
    }
};

// Marks are left clear between fills: each fill clears the rows it marked.
FloodFillScratch& freshScratch() {
    FloodFillScratch& scratch = display.fillScratch;
    scratch.seeds.clear();
    scratch.top = maxScreenHeight;
    scratch.bottom = -1;
    scratch.left = maxScreenWidth;
    scratch.right = -1;
    startFillNotes();
    return scratch;
}

void clearMarks(FloodFillScratch& scratch) {
    if (scratch.top > scratch.bottom) return;
    std::fill(scratch.visited.begin() + scratch.top * visitedWordsPerRow,
              scratch.visited.begin() + (scratch.bottom + 1) * visitedWordsPerRow, 0);
}

}  // namespace

void floodFill(double x, double y, int fillColour, int borderColour) {
    const int fill = resolveColour(fillColour), border = resolveColour(borderColour);
    display.drawingColour = fill;
    const PixelCoordinate px = toPixel(x), py = toPixel(y);
    if (!px || !py) return placeFarPen(x, y);
    movePen(*px, *py);
    if (!display.viewport.contains(*px, *py)) return;
    const FillKey key{static_cast<int>(*px), static_cast<int>(*py), static_cast<std::uint8_t>(fill),
                      static_cast<std::uint8_t>(border), display.viewport, display.screen.mode,
                      display.screen.width, display.screen.height};
    if (!replayRememberedFill(key)) {
        Fill fillRun{freshScratch(), key.viewport, key.width, key.fillColour, key.borderColour};
        fillRun.run(key.x, key.y);
        const FloodFillScratch& done = fillRun.scratch;
        rememberFill(key, Viewport{done.left, done.top, done.right, done.bottom});
        clearMarks(fillRun.scratch);
    }
    markViewportChanged();
}
