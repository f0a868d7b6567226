// STUB: keyboard commands (to be written).
#include "core/keyboard_commands.h"

void processKeys() {}
