// STUB: the main program (to be written).
#include "core/main_loop.h"

void runKestraval() {}
void initNewGame() {}
void runFlightFrame() {}
void paceFrame() {}
void runAccomplishedWait() { throw RestartRequested{}; }
void restartProgram() { throw RestartRequested{}; }
