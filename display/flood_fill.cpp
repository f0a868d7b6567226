// Boundary fill: a span at a time, with an explicit list of seeds, so that
// neither a large area nor an awkward shape can exhaust the stack, and with
// visited marks, so that a fill colour other than the border colour never
// goes round in circles.
#include <algorithm>

#include "display/display_state.h"

namespace {

struct Fill {
    FloodFillScratch& scratch;
    int fillColour, borderColour;

    std::uint32_t& stamp(std::int64_t x, std::int64_t y) {
        return scratch.stamps[static_cast<std::size_t>(y * maxScreenWidth + x)];
    }
    int colourAt(std::int64_t x, std::int64_t y) const { return display.screen.at(static_cast<int>(x), static_cast<int>(y)); }
    bool open(std::int64_t x, std::int64_t y) {
        return display.viewport.contains(x, y) && colourAt(x, y) != borderColour && stamp(x, y) != scratch.generation;
    }
    void push(std::int64_t x, std::int64_t y) {
        scratch.seeds.push_back(static_cast<std::int32_t>(x));
        scratch.seeds.push_back(static_cast<std::int32_t>(y));
    }
    // Seeds one point of every open run of row `y` between `left` and `right`.
    // Only the part inside the viewport can be open, so the row is read
    // straight from the framebuffer and the marks there.
    void seedRow(std::int64_t left, std::int64_t right, std::int64_t y) {
        const Viewport& v = display.viewport;
        if (y < v.y1 || y > v.y2) return;
        const std::int64_t first = std::max<std::int64_t>(left, v.x1), last = std::min<std::int64_t>(right, v.x2);
        const std::uint8_t* pixels = &display.screen.pixels[static_cast<std::size_t>(y * display.screen.width)];
        const std::uint32_t* marks = &stamp(0, y);
        bool inRun = false;
        for (std::int64_t x = first; x <= last; ++x) {
            const bool isOpen = pixels[x] != borderColour && marks[x] != scratch.generation;
            if (isOpen && !inRun) push(x, y);
            inRun = isOpen;
        }
    }
    void fillSpanAround(std::int64_t x, std::int64_t y) {
        std::int64_t left = x, right = x;
        while (open(left - 1, y)) --left;
        while (open(right + 1, y)) ++right;
        const std::size_t count = static_cast<std::size_t>(right - left + 1);
        std::fill_n(&stamp(left, y), count, scratch.generation);
        std::fill_n(&display.screen.pixels[static_cast<std::size_t>(y * display.screen.width + left)], count,
                    static_cast<std::uint8_t>(fillColour));
        seedRow(left, right, y - 1);
        seedRow(left, right, y + 1);
    }
    void run(std::int64_t x, std::int64_t y) {
        push(x, y);
        while (!scratch.seeds.empty()) {
            const std::int64_t sy = scratch.seeds.back();
            scratch.seeds.pop_back();
            const std::int64_t sx = scratch.seeds.back();
            scratch.seeds.pop_back();
            if (open(sx, sy)) fillSpanAround(sx, sy);
        }
    }
};

// A fresh generation of visited marks, clearing them only when the counter
// wraps round.
FloodFillScratch& freshScratch() {
    FloodFillScratch& scratch = display.fillScratch;
    if (scratch.stamps.empty()) scratch.stamps.assign(maxScreenWidth * maxScreenHeight, 0);
    if (++scratch.generation == 0) {
        std::fill(scratch.stamps.begin(), scratch.stamps.end(), 0);
        scratch.generation = 1;
    }
    scratch.seeds.clear();
    return scratch;
}

}  // namespace

void floodFill(double x, double y, int fillColour, int borderColour) {
    const int fill = resolveColour(fillColour), border = resolveColour(borderColour);
    display.drawingColour = fill;
    const PixelCoordinate px = toPixel(x), py = toPixel(y);
    if (!px || !py) return;
    movePen(*px, *py);
    if (!display.viewport.contains(*px, *py)) return;
    Fill{freshScratch(), fill, border}.run(*px, *py);
    markChanged();
}
