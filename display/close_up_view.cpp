// STUB: the close-up viewscreen (to be written).
#include "display/viewscreens.h"

void drawCloseUpView() {}
