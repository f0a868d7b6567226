// The way home: out of the Moon orbit, the fall to the Earth and the landing
// on the red pad.
#include <cmath>
#include <cstdio>

#include "core/world.h"
#include "tools/autopilot/landing.h"
#include "tools/autopilot/phases.h"
#include "tools/autopilot/search_random.h"

namespace {

constexpr int maxFall = 40000;

Vec earthCentre() { return {world.earthCentre.x, world.earthCentre.y}; }
double earthDistance() { return length(position(game.comMod) - earthCentre()); }

// How close the ship would come to the Earth's centre coasting from here.
double predictEarthApproach(Flight& flight) {
    // The prediction flies the real simulation, so the state is saved here and must be restored on
    // the way out, or the coasted frames would stay in the plan.
    const SavedFlight here = save(flight);
    double best = INFINITY;
    for (int i = 0; i < maxFall && bothIntact(); ++i) {
        fly(flight, {});
        const double d = earthDistance();
        best = std::min(best, d);
        // The distance may grow by 30 over the closest one before the search stops: with a best of
        // 60 it ends beyond 90. A small rise on the way does not end it early.
        if (d > best + 30) break;
        const Vec p = position(game.comMod);
        if (p.x < -300 || p.x > 900 || p.y < -300 || p.y > 1000) break;
    }
    restore(flight, here);
    return best;
}

// Burns along the velocity until the fall would come within `within` of
// the Earth's centre.
bool leaveMoon(Flight& flight, int wait, double within, int maxBurn) {
    coast(flight, wait);
    for (int i = 0; i < maxBurn && bothIntact(); ++i) {
        // A prediction can simulate up to maxFall frames, so it runs only before every fifth burn
        // frame. The burn may therefore overshoot the first sufficient frame by up to four.
        if (i % 5 == 0 && predictEarthApproach(flight) < within) return true;
        Control c = steer((0.003 / length(velocity(game.comMod))) * velocity(game.comMod), 10);
        // steer picks a power for the push of 0.003; this replaces it with the highest level and
        // keeps the turn and the decision whether the engine burns.
        c.power = 9;
        fly(flight, c);
    }
    return false;
}

LandingSite earthPadSite() {
    // The pad's angle marks one edge, so half the span leads to its middle, and the quarter turn
    // brings it to the polar angle that landingThrust compares with.
    const double middle = game.earthPad.angle + world.earthPadSpan / 2 - world.padQuarterTurn;
    return {earthCentre(), world.earthAltitudeZero, middle};
}

// Falls without thrust down to guidanceFrom, then asks landingThrust for a new thrust every frame.
bool landOnEarth(Flight& flight, const HomeChoice& c) {
    for (int i = 0; i < maxFall && earthDistance() > c.guidanceFrom; ++i) {
        if (!bothIntact()) return false;
        fly(flight, {});
    }
    flight.marks.push_back({flight.frames.size(), "Landing on the Earth pad"});
    const LandingSite site = earthPadSite();
    for (int i = 0; i < 20000; ++i) {
        // Success is tested before the fuel, so a landing that used up the last of it still
        // counts.
        if (game.flightPhase == FlightPhase::Accomplished) return true;
        if (!bothIntact() || game.comModFuel <= world.engineFuelFloor) return false;
        fly(flight, steer(landingThrust(site, c.gains, position(game.comMod), velocity(game.comMod))));
    }
    return false;
}

// The draws share one random sequence, so adding or reordering them changes every later candidate.
// maxPush is not drawn and keeps its default.
LandingGains randomGains(SearchRandom& random) {
    LandingGains g;
    g.slideBrake = random.between(0.0002, 0.0012);
    g.slideMax = random.between(0.2, 1.5);
    g.sinkBrake = random.between(0.0001, 0.0008);
    g.sinkMax = random.between(0.2, 1.5);
    g.touchdown = random.between(0.05, 0.25);
    g.glide = random.between(0.0, 1.0);
    g.climb = random.between(0.01, 0.1);
    g.follow = random.between(3, 20);
    return g;
}

}  // namespace

bool flyHome(Flight& flight, const HomeChoice& c) {
    flight.marks.push_back({flight.frames.size(), "ReturnToEarth"});
    return leaveMoon(flight, c.wait, c.aim, 2000) && landOnEarth(flight, c);
}

// Searches in two stages: first the wait that leaves the Moon with the most fuel, then random
// landing gains for that one departure. With a period of 1400 the first stage tries 56 waits, 0 to
// 1375.
HomeChoice searchHome(Flight& flight, int period, int tries) {
    const SavedFlight start = save(flight);
    HomeChoice best;
    // The cheapest way out of the orbit first.
    for (int wait = 0; wait < period; wait += 25) {
        // The 60 equals the default aim that `best` keeps, so flyHome later repeats the same
        // departure.
        if (leaveMoon(flight, wait, 60, 2000) && game.comModFuel > best.fuelLeft) {
            best.wait = wait;
            best.fuelLeft = game.comModFuel;
        }
        restore(flight, start);
    }
    std::fprintf(stderr, "leaving the Moon: wait %d fuel left %.3f\n", best.wait, best.fuelLeft);
    SearchRandom random(3);
    HomeChoice landed;
    for (int t = 0; t < tries; ++t) {
        // Only the gains and the height where guidance begins vary; wait and aim come from the
        // first stage.
        HomeChoice c = best;
        c.gains = randomGains(random);
        c.guidanceFrom = random.between(40, 250);
        if (flyHome(flight, c) && game.comModFuel > landed.fuelLeft) {
            landed = c;
            landed.fuelLeft = game.comModFuel;
        }
        restore(flight, start);
    }
    std::fprintf(stderr, "home: fuel left %.3f\n", landed.fuelLeft);
    return landed;
}
