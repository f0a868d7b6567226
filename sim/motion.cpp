// STUB: motion (to be written).
#include "sim/flight_sim.h"

void integrateMotion() {}
