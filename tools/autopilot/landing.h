// Landing guidance: a wanted velocity at every point above a body, sliding
// along the surface to the pad and sinking onto it, and the thrust that
// follows it against gravity.
#pragma once

#include "tools/autopilot/steering.h"

struct LandingGains {
    double slideBrake = 0.001;  // braking along the surface that the slide is planned on
    double slideMax = 0.4;      // fastest slide along the surface
    double sinkBrake = 0.0005;  // braking in the height that the sinking is planned on
    double sinkMax = 0.5;       // fastest sinking
    double touchdown = 0.05;    // sinking speed at the surface
    double glide = 0.3;         // height kept per unit of surface still to go
    double climb = 0.05;        // rising speed per unit of height below the glide
    double follow = 8;          // frames to take up a velocity error
    double maxPush = 0.003;
};

struct LandingSite {
    Vec centre;
    double radius;       // of the surface aimed at
    double polarAngle;   // of the pad's middle (counter-clockwise, y up)
};

// The thrust for a craft at `p` moving with `v`.
Vec landingThrust(const LandingSite& site, const LandingGains& gains, Vec p, Vec v);
