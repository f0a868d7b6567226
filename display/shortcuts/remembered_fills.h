// Remembered fills: a shortcut of the flood fill.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "display/display_types.h"

// Small fills done lately, each with everything its outcome depends on:
// the sprite's body and the warning light are filled every frame, mostly
// over the very same pixels, and such a fill just writes what it wrote
// before. `area` holds every pixel the fill can have read; `before` and
// `after` are its pixels, row by row, as the fill found and left them.
constexpr int maxRememberedFillArea = 48 * 48;  // pixels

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
// What the fill under way notes while it could still be small enough to
// remember: each span it set (row, first and last column), and the pixels
// the spans held before.
struct FillNotes {
    bool keeping = false;
    std::vector<std::int32_t> spans;
    std::array<std::uint8_t, maxRememberedFillArea> overwritten{};
    int overwrittenCount = 0;
};

struct RememberedFills {
    std::array<RememberedFill, 8> fills;
    std::uint64_t uses = 0;
    FillNotes notes;
};

// Used: by floodFill, for a fill of the same key over the same pixels.
// Forgotten: never for what it is, since a fill that meets other pixels is
// done afresh; the fill used longest ago gives way to a new one.
//
// Why this is exact. What a fill does follows from its start pixel, its two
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

// Does a remembered fill over again if its key and its area's pixels are
// those of the fill asked for; false when none is.
bool replayRememberedFill(const FillKey& key);
// What the fill under way notes, from its start: every span it sets, with
// the pixels of the row before it sets them.
void startFillNotes();
void noteFillSpan(const std::uint8_t* pixels, int left, int right, int y);
// Remembers the fill just done, whose spans lie within `filled`, if it was small.
void rememberFill(const FillKey& key, const Viewport& filled);
