// STUB: the confirmation prompts (to be written).
#include "pages/pages.h"

void confirmPrompt(double, double&) {}
