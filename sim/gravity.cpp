// STUB: gravity, thrust and fuel (to be written).
#include "sim/flight_sim.h"

double polarAngle(double, double, double) { return 0; }
void updateGravityAndThrust() {}
