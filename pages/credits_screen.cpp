// STUB: the credits screen (to be written).
#include "pages/pages.h"
#include "display/services.h"

void showCreditsScreen() { endProgram(); }
