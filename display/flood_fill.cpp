// Boundary fill: a span at a time, with an explicit list of seeds, so that
// neither a large area nor an awkward shape can exhaust the stack, and with
// visited marks, so that a fill colour other than the border colour never
// goes round in circles.
#include <algorithm>
#include <bit>
#include <cstring>

#include "display/display_state.h"

namespace {

// Copies and compares runs of pixels as short as a small fill's rows, eight
// pixels at a time where they reach that far, without a library call.
std::uint64_t eightAt(const std::uint8_t* pixels) {
    std::uint64_t eight;
    std::memcpy(&eight, pixels, sizeof eight);
    return eight;
}
std::uint32_t fourAt(const std::uint8_t* pixels) {
    std::uint32_t four;
    std::memcpy(&four, pixels, sizeof four);
    return four;
}

void copyPixels(std::uint8_t* to, const std::uint8_t* from, int count) {
    if (count >= 8) {
        for (int i = 0; i < count - 8; i += 8) std::memcpy(to + i, from + i, 8);
        std::memcpy(to + count - 8, from + count - 8, 8);
    } else if (count >= 4) {
        std::memcpy(to, from, 4);
        std::memcpy(to + count - 4, from + count - 4, 4);
    } else {
        for (int i = 0; i < count; ++i) to[i] = from[i];
    }
}

bool samePixels(const std::uint8_t* a, const std::uint8_t* b, int count) {
    if (count >= 8) {
        for (int i = 0; i < count - 8; i += 8)
            if (eightAt(a + i) != eightAt(b + i)) return false;
        return eightAt(a + count - 8) == eightAt(b + count - 8);
    }
    if (count >= 4) return fourAt(a) == fourAt(b) && fourAt(a + count - 4) == fourAt(b + count - 4);
    for (int i = 0; i < count; ++i)
        if (a[i] != b[i]) return false;
    return true;
}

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
    // Keeps a span's pixels before it is set, while the whole fill could
    // still be small enough to remember.
    void keepOverwritten(const std::uint8_t* pixels, int left, int right, int y) {
        const int length = right - left + 1;
        FillNotes& notes = shortcuts.fills.notes;
        if (notes.overwrittenCount + length > maxRememberedFillArea) {
            notes.keeping = false;
            return;
        }
        notes.spans.push_back(y);
        notes.spans.push_back(left);
        notes.spans.push_back(right);
        copyPixels(&notes.overwritten[static_cast<std::size_t>(notes.overwrittenCount)], pixels + left, length);
        notes.overwrittenCount += length;
    }
    void fillSpanAround(int x, int y) {
        std::uint8_t* pixels = pixelRow(y);
        std::uint64_t* marks = marksRow(y);
        if (!open(pixels, marks, x)) return;
        const int left = lastBorder(pixels, viewport.x1, x - 1) + 1;
        const int right = firstBorder(pixels, x + 1, viewport.x2) - 1;
        mark(marks, left, right);
        if (shortcuts.fills.notes.keeping) keepOverwritten(pixels, left, right, y);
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
    FillNotes& notes = shortcuts.fills.notes;
    notes.keeping = true;
    notes.spans.clear();
    notes.overwrittenCount = 0;
    return scratch;
}

void clearMarks(FloodFillScratch& scratch) {
    if (scratch.top > scratch.bottom) return;
    std::fill(scratch.visited.begin() + scratch.top * visitedWordsPerRow,
              scratch.visited.begin() + (scratch.bottom + 1) * visitedWordsPerRow, 0);
}

// Remembered fills. What a fill does follows from its start pixel, its two
// colours, the viewport, the screen's size and mode, and the pixels it
// reads, and it reads none outside its filled spans' bounding box grown by
// one pixel (within the viewport): a span's own row only out to the border
// pixel or viewport edge on either side, the rows above and below it only
// between the span's ends. The border searches load eight pixels at a time,
// so past the border they stop at, but what they return depends only on the
// pixels up to that border; and the marks start clear every time. So a fill
// with the same key that finds that area as the last one did reads the same
// at every step, sets the same spans, all inside the area, and leaves the
// area as that one left it.
int areaWidth(const Viewport& area) { return area.x2 - area.x1 + 1; }
int areaHeight(const Viewport& area) { return area.y2 - area.y1 + 1; }

std::uint8_t* screenAt(int x, int y) {
    return display.screen.pixels.data() + static_cast<std::size_t>(y) * display.screen.width + x;
}

bool sameKey(const FillKey& a, const FillKey& b) {
    return a.x == b.x && a.y == b.y && a.fillColour == b.fillColour && a.borderColour == b.borderColour &&
           a.viewport.x1 == b.viewport.x1 && a.viewport.y1 == b.viewport.y1 && a.viewport.x2 == b.viewport.x2 &&
           a.viewport.y2 == b.viewport.y2 && a.mode == b.mode && a.width == b.width && a.height == b.height;
}

// Whether the screen's `area` holds `pixels`, row by row.
bool screenHolds(const Viewport& area, const std::vector<std::uint8_t>& pixels) {
    const int width = areaWidth(area);
    const std::uint8_t* row = pixels.data();
    for (int y = area.y1; y <= area.y2; ++y, row += width)
        if (!samePixels(screenAt(area.x1, y), row, width)) return false;
    return true;
}

void copyToScreen(const Viewport& area, const std::vector<std::uint8_t>& pixels) {
    const int width = areaWidth(area);
    const std::uint8_t* row = pixels.data();
    for (int y = area.y1; y <= area.y2; ++y, row += width) copyPixels(screenAt(area.x1, y), row, width);
}

void copyFromScreen(const Viewport& area, std::vector<std::uint8_t>& pixels) {
    const int width = areaWidth(area);
    pixels.resize(static_cast<std::size_t>(width * areaHeight(area)));
    std::uint8_t* row = pixels.data();
    for (int y = area.y1; y <= area.y2; ++y, row += width) copyPixels(row, screenAt(area.x1, y), width);
}

// Does a remembered fill over again if its key and its area's pixels are
// those of the fill asked for.
bool replayRememberedFill(const FillKey& key) {
    RememberedFills& memory = shortcuts.fills;
    for (RememberedFill& fill : memory.fills)
        if (fill.lastUse != 0 && sameKey(fill.key, key) && screenHolds(fill.area, fill.before)) {
            copyToScreen(fill.area, fill.after);
            fill.lastUse = ++memory.uses;
            return true;
        }
    return false;
}

// The pixels the fill just done can have read.
Viewport areaRead(const FloodFillScratch& scratch, const FillKey& key) {
    return Viewport{std::max({scratch.left - 1, key.viewport.x1, 0}), std::max({scratch.top - 1, key.viewport.y1, 0}),
                    std::min({scratch.right + 1, key.viewport.x2, key.width - 1}),
                    std::min({scratch.bottom + 1, key.viewport.y2, key.height - 1})};
}

// Remembers the fill just done in place of the one longest unused, if it
// was small. Its area's pixels outside the spans were read and never
// written, so `before` is `after` with each span's old pixels put back.
void rememberFill(const FillKey& key, const FloodFillScratch& scratch) {
    const FillNotes& notes = shortcuts.fills.notes;
    if (!notes.keeping || scratch.top > scratch.bottom) return;
    const Viewport area = areaRead(scratch, key);
    if (areaWidth(area) * areaHeight(area) > maxRememberedFillArea) return;
    RememberedFills& memory = shortcuts.fills;
    RememberedFill& fill = *std::min_element(
        memory.fills.begin(), memory.fills.end(),
        [](const RememberedFill& a, const RememberedFill& b) { return a.lastUse < b.lastUse; });
    fill.key = key;
    fill.area = area;
    fill.lastUse = ++memory.uses;
    copyFromScreen(area, fill.after);
    fill.before = fill.after;
    const std::uint8_t* old = notes.overwritten.data();
    for (std::size_t i = 0; i < notes.spans.size(); i += 3) {
        const int y = notes.spans[i], left = notes.spans[i + 1], length = notes.spans[i + 2] - left + 1;
        copyPixels(&fill.before[static_cast<std::size_t>((y - area.y1) * areaWidth(area) + left - area.x1)], old,
                   length);
        old += length;
    }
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
        rememberFill(key, fillRun.scratch);
        clearMarks(fillRun.scratch);
    }
    markViewportChanged();
}
