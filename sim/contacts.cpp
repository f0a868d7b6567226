// STUB: contacts (to be written).
#include "sim/flight_sim.h"

void checkContacts() {}
