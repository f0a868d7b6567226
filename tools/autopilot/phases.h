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

struct DockingGains {
    double brake = 0.0005, closeMax = 0.3, follow = 8, safeHeight = 5.2, safeRise = 0.05;
};
struct AscentChoice {
    int wait = 1;
    DockingGains gains;
    double fuelLeft = -1;
};
bool ascend(Flight& flight, const AscentChoice& choice, int maxFrames);
AscentChoice searchAscent(Flight& flight, int tries, int period);

struct HomeChoice {
    int wait = 0;
    double aim = 60;
    double guidanceFrom = 150;
    LandingGains gains;
    double fuelLeft = -1;
};
HomeChoice searchHome(Flight& flight, int period, int tries);
bool flyHome(Flight& flight, const HomeChoice& c);
