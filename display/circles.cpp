// STUB: circles and arcs (to be written).
#include "display/display_state.h"

void drawCircle(double, double, double, int, const CircleOptions&) {}
