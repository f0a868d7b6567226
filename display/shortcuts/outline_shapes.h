// Known outline shapes: a shortcut of the circles.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "display/display_types.h"

// Whole outlines drawn lately, by their radii, as offsets from the centre
// pixel on a screen `width` pixels wide: the viewscreens draw the same few
// outlines every frame, and one that lies wholly inside the clip is set
// straight from these. `reachX` and `reachY` are the farthest offsets.
//
// Used: by drawCircle, for a whole outline of the same radii that fits the
// clip; the shape is worked out the first time and drawn the long way.
// Forgotten: never for what it is, since a shape follows from its radii and
// the screen's width alone; the one kept longest gives way to a new one.
struct OutlineShape {
    double rx = -1, ry = -1;
    int width = 0;
    std::int64_t reachX = 0, reachY = 0;
    std::vector<std::int32_t> offsets;
};
struct OutlineShapes {
    std::array<OutlineShape, 8> shapes;
    std::size_t next = 0;  // the one to give up for a new shape
};


// The known shape of an outline of these radii on a screen this wide, or none.
const OutlineShape* knownOutline(double rx, double ry, int width);
void keepOutline(OutlineShape shape);
