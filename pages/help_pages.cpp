// STUB: the help pages (to be written).
#include "pages/pages.h"

void showHelpPages() {}
