// STUB: turtle macros (to be written).
#include "display/display_state.h"

void drawMacro(std::string_view) {}
