// STUB: the lower viewscreen (to be written).
#include "display/viewscreens.h"

void drawLowerView() {}
void sampleTrail() {}
void eraseCraftMarkers() {}
