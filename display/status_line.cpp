// STUB: the status line (to be written).
#include "display/viewscreens.h"

void drawStatusLine() {}
