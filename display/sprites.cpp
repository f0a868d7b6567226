// STUB: the craft sprites (to be written).
#include "display/viewscreens.h"

void drawCraftSprite(std::int16_t, std::int16_t) {}
