// The lift-off from the green pad and the docking with the command module.
#include <algorithm>
#include <cmath>
#include <cstdio>

#include "core/world.h"
#include "tools/autopilot/phases.h"
#include "tools/autopilot/search_random.h"
#include "tools/autopilot/steering.h"

namespace {

Vec moonCentre() { return {world.moonCentre.x, world.moonCentre.y}; }

// Closing on the command module: a wanted relative velocity that brakes to
// rest at the module, the difference of the two pulls made up, and a push
// away from the surface while the lander is low.
Vec dockingThrust(const DockingGains& g) {
    const Vec p = position(game.lander), c = position(game.comMod);
    const Vec r = p - c;
    const Vec u = velocity(game.lander) - velocity(game.comMod);
    const double gap = length(r);
    const double closing = std::min(g.closeMax, std::sqrt(20 * g.brake * gap));
    const Vec wanted = gap > 0 ? (-closing / gap) * r : Vec{};
    Vec thrust = (1 / g.follow) * (wanted - u) - (gravityAt(p) - gravityAt(c));
    const double height = length(p - moonCentre());
    if (height < g.safeHeight) {
        const Vec out = radialUnit(p, moonCentre());
        const double rising = dot(velocity(game.lander), out);
        if (rising < g.safeRise) thrust = thrust + ((g.safeRise - rising) / g.follow) * out;
    }
    if (length(thrust) > 0.003) thrust = (0.003 / length(thrust)) * thrust;
    return thrust;
}

DockingGains randomGains(SearchRandom& random) {
    DockingGains g;
    g.brake = random.between(0.0002, 0.0015);
    g.closeMax = random.between(0.1, 0.6);
    g.follow = random.between(3, 25);
    g.safeHeight = random.between(4.9, 6.0);
    g.safeRise = random.between(0.0, 0.1);
    return g;
}

}  // namespace

bool ascend(Flight& flight, const AscentChoice& choice, int maxFrames) {
    flight.marks.push_back({flight.frames.size(), "LanderLanded: waiting on the pad"});
    coast(flight, choice.wait);
    flight.marks.push_back({flight.frames.size(), "Lift-off"});
    for (int i = 0; i < maxFrames; ++i) {
        if (game.flightPhase == FlightPhase::ReturnToEarth) return true;
        if (!bothIntact() || game.landerFuel <= world.engineFuelFloor) return false;
        Control c = steer(dockingThrust(choice.gains));
        if (i == 0) c.engine = true;  // the lift-off itself
        fly(flight, c);
    }
    return false;
}

AscentChoice searchAscent(Flight& flight, int tries, int period) {
    const SavedFlight start = save(flight);
    SearchRandom random(2);
    AscentChoice best;
    for (int t = 0; t < tries; ++t) {
        AscentChoice c;
        c.wait = 1 + static_cast<int>(random.between(0, period));
        c.gains = randomGains(random);
        if (ascend(flight, c, 5000)) {
            c.fuelLeft = game.landerFuel;
            if (c.fuelLeft > best.fuelLeft) best = c;
        }
        restore(flight, start);
    }
    std::fprintf(stderr, "ascent: wait %d lander fuel left %.3f\n", best.wait, best.fuelLeft);
    return best;
}
