// STUB: flood fill (to be written).
#include "display/display_state.h"

void floodFill(double, double, int, int) {}
