/*
 * Records the frames standing on the screen in `shortcuts.frames`, whose first `count` entries are
 * valid. A frame is added once drawn, matched by exact corners and colour, and dropped when
 * drawing may have reached its edge.
 */
#include "display/shortcuts/drawn_frames.h"

#include "display/shortcuts/shortcuts.h"

namespace {

bool overlap(const Viewport& a, const Viewport& b) {
    return a.x1 <= b.x2 && b.x1 <= a.x2 && a.y1 <= b.y2 && b.y1 <= a.y2;
}

bool within(const Viewport& inner, const Viewport& outer) {
    return inner.x1 >= outer.x1 && inner.x2 <= outer.x2 && inner.y1 >= outer.y1 && inner.y2 <= outer.y2;
}

// Whether drawing in `area` can reach the edge of the frame's rectangle.
bool touches(const Viewport& area, const DrawnFrame& frame) {
    const Viewport& o = frame.outline;
    // For an outline from 10 to 20 on both axes the inside is 11 to 19: an area within that misses
    // the edge.
    return overlap(area, o) && !within(area, Viewport{o.x1 + 1, o.y1 + 1, o.x2 - 1, o.y2 - 1});
}

}  // namespace

bool frameStands(const Viewport& outline, int colour) {
    const DrawnFrames& drawn = shortcuts.frames;
    for (std::size_t i = 0; i < drawn.count; ++i) {
        const DrawnFrame& f = drawn.frames[i];
        if (f.colour == colour && f.outline.x1 == outline.x1 && f.outline.y1 == outline.y1 &&
            f.outline.x2 == outline.x2 && f.outline.y2 == outline.y2)
            return true;
    }
    return false;
}

void noteFrameDrawn(const Viewport& outline, int colour) {
    if (!shortcutsOn) return;
    DrawnFrames& drawn = shortcuts.frames;
    // Emptying a full list keeps the index below in range.
    if (drawn.count == drawn.frames.size()) forgetAllFrames();
    drawn.frames[drawn.count++] = DrawnFrame{outline, colour};
}

void forgetFramesTouching(const Viewport& area) {
    DrawnFrames& drawn = shortcuts.frames;
    std::size_t kept = 0;
    // `kept` never passes `i`, so survivors move down over entries already read.
    for (std::size_t i = 0; i < drawn.count; ++i)
        if (!touches(area, drawn.frames[i])) drawn.frames[kept++] = drawn.frames[i];
    drawn.count = kept;
}

void forgetAllFrames() { shortcuts.frames.count = 0; }
