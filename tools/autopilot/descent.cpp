// The separation in the Moon orbit and the lander's descent to the green pad.
#include <cmath>
#include <cstdio>

#include "core/world.h"
#include "tools/autopilot/landing.h"
#include "tools/autopilot/phases.h"
#include "tools/autopilot/search_random.h"

namespace {

LandingSite moonPadSite() {
    // Half the span leads from the pad's angle to its middle.
    const double middle = game.moonPad.angle + world.moonPadSpan / 2 - world.padQuarterTurn;
    return {{world.moonCentre.x, world.moonCentre.y}, world.moonPadRadius, middle};
}

// Each turning frame is flown and recorded like any other, so the craft moves on meanwhile. The
// loop ends only on an exact match of the headings.
void turnTo(Flight& flight, int heading) {
    while (game.heading % 360 != heading % 360) {
        // The shortest signed turn, from -180 to 179; adding 540 keeps the remainder from going
        // negative. From 350 to 10 gives 20, and from 10 to 350 gives -20.
        const int off = ((heading - game.heading) % 360 + 540) % 360 - 180;
        Control c;
        c.turn = off > 0 ? 1 : -1;
        fly(flight, c);
    }
}

// Lets the lander go after `wait` frames; true once it flies alone.
bool separate(Flight& flight, int wait) {
    turnTo(flight, world.separationHeading);
    coast(flight, wait);
    Control s;
    s.separate = true;
    // A mark carries the index of the frame about to be flown, so it goes in before that frame is
    // recorded.
    flight.marks.push_back({flight.frames.size(), "Separation"});
    fly(flight, s);
    return game.separationStage == SeparationStage::Separated && bothIntact();
}

bool descend(Flight& flight, const LandingGains& gains, int maxFrames) {
    const LandingSite site = moonPadSite();
    for (int i = 0; i < maxFrames; ++i) {
        // Landing is tested before the failures, so a touchdown that uses the last of the fuel
        // still counts.
        if (game.flightPhase == FlightPhase::LanderLanded) return true;
        if (!bothIntact() || game.landerFuel <= world.engineFuelFloor) return false;
        fly(flight, steer(landingThrust(site, gains, position(game.lander), velocity(game.lander))));
    }
    // The last frame allowed may be the one that lands, and the loop ends without looking at it.
    return game.flightPhase == FlightPhase::LanderLanded;
}

LandingGains randomGains(SearchRandom& random) {
    LandingGains g;
    g.slideBrake = random.between(0.0003, 0.0015);
    g.slideMax = random.between(0.1, 0.5);
    g.sinkBrake = random.between(0.0002, 0.001);
    g.sinkMax = random.between(0.05, 0.4);
    g.touchdown = random.between(0.02, 0.08);
    g.glide = random.between(0.0, 1.0);
    g.climb = random.between(0.01, 0.1);
    g.follow = random.between(3, 20);
    return g;
}

}  // namespace

DescentChoice searchDescent(Flight& flight, int tries, int period) {
    const SavedFlight start = save(flight);
    // The fixed seed gives the same tries on each run; adding or reordering draws changes the
    // tries that follow.
    SearchRandom random(1);
    DescentChoice best;
    for (int t = 0; t < tries; ++t) {
        DescentChoice c;
        c.wait = static_cast<int>(random.between(0, period));
        c.gains = randomGains(random);
        if (separate(flight, c.wait) && descend(flight, c.gains, 6000)) {
            c.fuelLeft = game.landerFuel;
            if (c.fuelLeft > best.fuelLeft) best = c;
        }
        // Rewinds after a success too, so the search leaves the flight as it found it and the
        // chosen descent still has to be flown.
        restore(flight, start);
    }
    std::fprintf(stderr, "descent: wait %d fuel left %.3f\n", best.wait, best.fuelLeft);
    return best;
}

bool flyDescent(Flight& flight, const DescentChoice& choice) {
    return separate(flight, choice.wait) && descend(flight, choice.gains, 6000);
}
