// Drawn viewscreen frames: a shortcut of setViewport.
#pragma once

#include <array>
#include <cstdint>

#include "display/display_types.h"

// Viewscreen frames standing on the screen as last drawn, which setViewport
// need not draw again: the flight screen sets its three viewports every
// frame.
//
// Used: by setViewport, for a frame of the same rectangle and colour.
// Forgotten: all drawing lands inside the viewport in use, and text in its
// cells, so a frame is forgotten as soon as either may have touched it: a
// viewport whose clip reaches it, a frame drawn across it, text cells over
// it, a scroll, a clear or a mode switch.
struct DrawnFrame {
    Viewport outline;  // the frame's pixels are this rectangle's edge
    int colour = 0;
};
struct DrawnFrames {
    std::array<DrawnFrame, 4> frames;
    std::size_t count = 0;
};


// Whether the frame of `outline` in `colour` still stands as last drawn.
bool frameStands(const Viewport& outline, int colour);
// Notes the frame just drawn.
void noteFrameDrawn(const Viewport& outline, int colour);
// Forgets the drawn frames that drawing anywhere in `area` may change.
void forgetFramesTouching(const Viewport& area);
void forgetAllFrames();
