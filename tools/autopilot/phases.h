// The phases of the mission, each planned on `game` and recorded in the
// flight.
#pragma once

#include "tools/autopilot/flight.h"

struct LaunchChoice {
    int rise = 0, heading = 0;
    double fuelLeft = -1;
};
bool launch(Flight& flight, int riseFrames, int heading, double within, int maxBurn);
LaunchChoice searchLaunch(Flight& flight, double within);
void coastUntilMoonWithin(Flight& flight, double distance, int maxFrames);
bool correctCourse(Flight& flight, double periapsis, double tolerance);
void enterMoonOrbit(Flight& flight);
void describeMoonOrbit(Flight& flight, int frames);

#include "tools/autopilot/landing.h"
struct DescentChoice {
    int wait = 0;
    LandingGains gains;
    double fuelLeft = -1;
};
DescentChoice searchDescent(Flight& flight, int tries, int period);
bool flyDescent(Flight& flight, const DescentChoice& choice);
