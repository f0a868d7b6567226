// STUB: the title screen (to be written).
#include "pages/pages.h"

void showTitleScreen() {}
