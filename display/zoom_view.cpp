// STUB: the zoom viewscreen and path tracer (to be written).
#include "display/viewscreens.h"

void drawZoomView() {}
void drawPathTracer() {}
