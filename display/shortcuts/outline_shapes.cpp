/*
 * Finds and stores circle outlines in a shared ring of shapes.
 */
#include "display/shortcuts/outline_shapes.h"

#include <utility>

#include "display/shortcuts/shortcuts.h"

// The pointer is into the ring, so a later keepOutline may overwrite its shape.
const OutlineShape* knownOutline(double rx, double ry, int width) {
    for (const OutlineShape& shape : shortcuts.outlines.shapes)
        if (shape.rx == rx && shape.ry == ry && shape.width == width) return &shape;
    return nullptr;
}

void keepOutline(OutlineShape shape) {
    OutlineShapes& known = shortcuts.outlines;
    known.shapes[known.next] = std::move(shape);
    known.next = (known.next + 1) % known.shapes.size();
}
