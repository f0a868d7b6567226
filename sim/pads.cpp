// The three pads, drawn at random angles on the two surfaces at the start of
// every game, and the rule that stands a craft on a pad.
#include <cmath>

#include "core/elementary.h"
#include "core/world.h"
#include "display/services.h"
#include "sim/flight_sim.h"

namespace {

LandingPad randomPad(double centreX, double radius, double span) {
    const double cy = world.earthCentre.y;
    const double a = randomUniform() * world.padAngleRange;
    LandingPad pad;
    const elementary::SinCos first = elementary::sinCos(a), second = elementary::sinCos(a + span);
    pad.x1 = first.sin * radius + centreX;
    pad.y1 = first.cos * radius + cy;
    pad.x2 = second.sin * radius + centreX;
    pad.y2 = second.cos * radius + cy;
    pad.angle = a;
    return pad;
}

}  // namespace

// The craft stands on the ray from the centre through the middle of the
// pad, a little above it, facing away from the body to the nearest 5 degrees.
PadPlacement placeOnPad(const LandingPad& pad, double centreX) {
    const double offsetX = centreX == world.moonCentre.x ? world.moonPadOffsetX : world.earthPadOffsetX;
    PadPlacement placement;
    placement.x = (pad.x1 + pad.x2) * world.padStandOff / 2 + offsetX;
    placement.y = (pad.y1 + pad.y2) * world.padStandOff / 2 + world.padOffsetY;
    const double n = std::nearbyint(pad.angle * world.halfTurnDegrees / world.padHeadingDivisor);
    placement.heading = static_cast<std::int16_t>(n * world.rotationStep - 90);
    return placement;
}

void placeLaunchPad() {
    game.launchPad = randomPad(world.earthCentre.x, world.launchPadRadius, world.launchPadSpan);
    const PadPlacement onPad = placeOnPad(game.launchPad, world.earthCentre.x);
    game.comMod.x = onPad.x;
    game.comMod.y = onPad.y;
    game.heading = onPad.heading;
}

void placeEarthPad() { game.earthPad = randomPad(world.earthCentre.x, world.earthPadRadius, world.earthPadSpan); }

void placeMoonPad() { game.moonPad = randomPad(world.moonCentre.x, world.moonPadRadius, world.moonPadSpan); }
