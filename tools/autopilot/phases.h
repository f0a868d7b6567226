// The phases of the mission, each planned on `game` and recorded in the
// flight. A search tries its candidates from a saved point and comes back
// to it; the fly functions then fly the chosen one for good. Every choice
// keeps the fuel left after it, -1 when no candidate made it.
#pragma once

#include "tools/autopilot/flight.h"
#include "tools/autopilot/landing.h"

// The climb: straight up from the pad for `rise` frames, then full power
// along world heading `heading` until the coast would pass within `within`
// of the Moon's centre.
struct LaunchChoice {
    int rise = 0, heading = 0;
    double fuelLeft = -1;
};
bool launch(Flight& flight, int riseFrames, int heading, double within, int maxBurn);
LaunchChoice searchLaunch(Flight& flight, double within);

// The transfer: the coast, one small correction that sets the closest
// approach, and the burn into a circular orbit there.
void coastUntilMoonWithin(Flight& flight, double distance, int maxFrames);
bool correctCourse(Flight& flight, double periapsis, double tolerance);
void enterMoonOrbit(Flight& flight);

// The separation after `wait` frames in the orbit, and the descent to the
// green pad.
struct DescentChoice {
    int wait = 0;
    LandingGains gains;
    double fuelLeft = -1;
};
DescentChoice searchDescent(Flight& flight, int tries, int period);
bool flyDescent(Flight& flight, const DescentChoice& choice);

// The lift-off after `wait` frames on the pad and the chase to the docking.
struct DockingGains {
    double brake = 0.0005;     // braking the closing speed is planned on
    double closeMax = 0.3;     // fastest closing speed
    double follow = 8;         // frames to take up a velocity error
    double safeHeight = 5.2;   // below this distance from the Moon's centre ...
    double safeRise = 0.05;    // ... the lander rises at least this fast
};
struct AscentChoice {
    int wait = 1;
    DockingGains gains;
    double fuelLeft = -1;
};
bool ascend(Flight& flight, const AscentChoice& choice, int maxFrames);
AscentChoice searchAscent(Flight& flight, int tries, int period);

// The way home: out of the orbit after `wait` frames, burning until the fall
// would pass within `aim` of the Earth's centre, the fall, and the landing
// guidance from `guidanceFrom` on.
struct HomeChoice {
    int wait = 0;
    double aim = 60;
    double guidanceFrom = 150;
    LandingGains gains;
    double fuelLeft = -1;
};
HomeChoice searchHome(Flight& flight, int period, int tries);
bool flyHome(Flight& flight, const HomeChoice& c);
