// STUB: the info panel (to be written).
#include "display/viewscreens.h"

void drawInfoPanel() {}
