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

