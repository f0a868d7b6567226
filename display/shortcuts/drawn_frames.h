// Drawn viewscreen frames: a shortcut of setViewport.
#pragma once

#include <array>
#include <cstdint>

#include "display/display_types.h"

// Viewscreen frames standing on the screen as last drawn, which setViewport
// need not draw again: the flight screen sets its three viewports every
// frame. All drawing lands inside the viewport in use, and text in its
// cells, so a frame is forgotten as soon as either may have touched it.
struct DrawnFrame {
    Viewport outline;  // the frame's pixels are this rectangle's edge
    int colour = 0;
};
struct DrawnFrames {
    std::array<DrawnFrame, 4> frames;
    std::size_t count = 0;
};

