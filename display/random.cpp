// STUB: the random generator (to be written).
#include "display/display_state.h"

float randomUniform() { return 0; }
void seedRandom(double) {}
