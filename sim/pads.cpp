// STUB: pads (to be written).
#include "sim/flight_sim.h"

void placeLaunchPad() {}
void placeEarthPad() {}
void placeMoonPad() {}
PadPlacement placeOnPad(const LandingPad&, double) { return {0, 0, 0}; }
