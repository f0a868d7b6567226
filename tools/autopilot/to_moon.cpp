// The climb from the launch pad and the transfer to the Moon.
#include <cmath>
#include <cstdio>

#include "core/elementary.h"
#include "core/world.h"
#include "tools/autopilot/phases.h"
#include "tools/autopilot/steering.h"

namespace {

constexpr int maxCoast = 40000;

double moonDistance() { return length(position(game.comMod) - Vec{world.moonCentre.x, world.moonCentre.y}); }

// The ship coasting from here: how close it comes to the Moon's centre,
// and after how many frames. Infinity when it falls back to the Earth or
// leaves.
struct Approach {
    double distance = INFINITY;
    int frame = -1;
};

Approach predictApproach(Flight& flight, double within) {
    const SavedFlight here = save(flight);
    Approach best;
    for (int i = 0; i < maxCoast; ++i) {
        fly(flight, {});
        if (!bothIntact()) break;
        const double d = moonDistance();
        if (d < best.distance) best = {d, i};
        if (d < within) break;
        if (d > best.distance + 50) break;
        const Vec p = position(game.comMod);
        if (p.x < -300 || p.x > 900 || p.y < -300 || p.y > 1000) break;
    }
    restore(flight, here);
    return best;
}

Control headingHold(int wanted) {
    Control c;
    c.engine = true;
    const int off = ((wanted - game.heading) % 360 + 540) % 360 - 180;
    c.turn = off > 0 ? 1 : off < 0 ? -1 : 0;
    return c;
}

}  // namespace

// Climbs radially for `riseFrames`, then burns at full power along world
// heading `heading` until the coast would pass within `within` of the Moon.
bool launch(Flight& flight, int riseFrames, int heading, double within, int maxBurn) {
    Control full;
    full.engine = true;
    full.power = 9;
    fly(flight, full);
    for (int i = 1; i < riseFrames; ++i) fly(flight, {-1, false, true, 0});
    for (int i = 0; i < maxBurn; ++i) {
        if (!bothIntact()) return false;
        if (i % 10 == 0 && predictApproach(flight, within).distance < within) return true;
        fly(flight, headingHold(heading));
    }
    return false;
}

LaunchChoice searchLaunch(Flight& flight, double within) {
    const SavedFlight start = save(flight);
    LaunchChoice best;
    for (int rise = 0; rise <= 200; rise += 25) {
        for (int heading = 0; heading < 360; heading += 10) {
            if (launch(flight, rise, heading, within, 1500)) {
                const double fuelLeft = game.comModFuel;
                if (fuelLeft > best.fuelLeft) best = {rise, heading, fuelLeft};
            }
            restore(flight, start);
        }
    }
    std::fprintf(stderr, "launch: rise %d heading %d fuel left %.3f\n", best.rise, best.heading, best.fuelLeft);
    return best;
}

namespace {

Vec moonCentre() { return {world.moonCentre.x, world.moonCentre.y}; }

// The speed of a circular orbit of the Moon at distance r.
double circularSpeed(double r) {
    const double pull = world.moonGravity / (elementary::pow(r, world.gravityExponent) * world.gravityDivisor);
    return std::sqrt(10 * pull * r);
}

// Counter-clockwise on the screen (+1) or clockwise (-1) about the Moon.
int senseAboutMoon() {
    const Vec r = position(game.comMod) - moonCentre();
    const Vec v = velocity(game.comMod);
    return r.x * v.y - r.y * v.x < 0 ? 1 : -1;
}

}  // namespace

void coastUntilMoonWithin(Flight& flight, double distance, int maxFrames) {
    for (int i = 0; i < maxFrames && bothIntact() && moonDistance() >= distance; ++i) fly(flight, {});
}

// A short burn at low power that sets the closest approach to the Moon to
// `periapsis`; the cheapest that comes within `tolerance`.
bool correctCourse(Flight& flight, double periapsis, double tolerance) {
    const SavedFlight start = save(flight);
    int bestHeading = -1, bestBurn = 0;
    for (int heading = 0; heading < 360; heading += 5) {
        restore(flight, start);
        while (game.heading % 360 != heading % 360) {
            Control c = headingHold(heading);
            c.engine = false;
            fly(flight, c);
        }
        for (int burn = 1; burn <= 80 && (bestHeading < 0 || burn < bestBurn); ++burn) {
            Control c;
            c.engine = true;
            c.power = 2;
            fly(flight, c);
            if (std::abs(predictApproach(flight, 0).distance - periapsis) < tolerance) {
                bestHeading = heading;
                bestBurn = burn;
                break;
            }
        }
    }
    restore(flight, start);
    if (bestHeading < 0) return false;
    while (game.heading % 360 != bestHeading % 360) {
        Control c = headingHold(bestHeading);
        c.engine = false;
        fly(flight, c);
    }
    for (int burn = 0; burn < bestBurn; ++burn) fly(flight, {2, false, true, 0});
    fly(flight, {});
    std::fprintf(stderr, "course: heading %d burn %d, approach %.3f\n", bestHeading, bestBurn, predictApproach(flight, 0).distance);
    return true;
}

// At the closest approach, burns to the circular speed of that distance.
void enterMoonOrbit(Flight& flight) {
    for (;;) {
        const Vec r = position(game.comMod) - moonCentre();
        if (dot(r, velocity(game.comMod)) >= 0 || !bothIntact()) break;
        fly(flight, {});
    }
    const int sense = senseAboutMoon();
    for (int i = 0; i < 2000 && bothIntact(); ++i) {
        const Vec p = position(game.comMod);
        const double r = length(p - moonCentre());
        const Vec wanted = (sense * circularSpeed(r)) * tangentialUnit(p, moonCentre());
        const Vec miss = wanted - velocity(game.comMod);
        if (length(miss) < 0.004) break;
        Vec thrust = miss;
        if (length(thrust) > 0.003) thrust = (0.003 / length(thrust)) * thrust;
        fly(flight, steer(thrust, 10));
    }
    fly(flight, {});
}
