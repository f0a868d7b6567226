#include "display/shortcuts/remembered_fills.h"

#include <algorithm>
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

}  // namespace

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

// The pixels the fill just done can have read: those `filled` spans and
// one pixel more all round, within the viewport.
Viewport areaRead(const Viewport& filled, const FillKey& key) {
    return Viewport{std::max({filled.x1 - 1, key.viewport.x1, 0}), std::max({filled.y1 - 1, key.viewport.y1, 0}),
                    std::min({filled.x2 + 1, key.viewport.x2, key.width - 1}),
                    std::min({filled.y2 + 1, key.viewport.y2, key.height - 1})};
}

// Remembers the fill just done in place of the one longest unused, if it
// was small. Its area's pixels outside the spans were read and never
// written, so `before` is `after` with each span's old pixels put back.
void rememberFill(const FillKey& key, const Viewport& filled) {
    const FillNotes& notes = shortcuts.fills.notes;
    if (!shortcutsOn || !notes.keeping || filled.y1 > filled.y2) return;
    const Viewport area = areaRead(filled, key);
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


void startFillNotes() {
    FillNotes& notes = shortcuts.fills.notes;
    notes.keeping = shortcutsOn;
    notes.spans.clear();
    notes.overwrittenCount = 0;
}

void noteFillSpan(const std::uint8_t* pixels, int left, int right, int y) {
    FillNotes& notes = shortcuts.fills.notes;
    if (!notes.keeping) return;
    const int length = right - left + 1;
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
