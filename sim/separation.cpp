// STUB: separation (to be written).
#include "sim/flight_sim.h"

void runSeparationSequence() {}
