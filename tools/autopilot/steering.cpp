/*
 * Holds the vector geometry and gravity that the guidance works with, and turns a wanted thrust
 * into one frame's keys. Positions have y growing downwards, so y is negated wherever an angle is
 * taken. steer reads the current heading from the shared `game` but changes nothing there.
 */
#include "tools/autopilot/steering.h"

#include <algorithm>
#include <cmath>

#include "core/elementary.h"
#include "core/world.h"

namespace {

constexpr double degreesPerRadian = 180 / 3.14159265358979323846;

double wrap180(double degrees) {
    while (degrees > 180) degrees -= 360;
    while (degrees <= -180) degrees += 360;
    return degrees;
}

Vec pullOf(Vec point, Point centre, double strength) {
    const Vec towards{centre.x - point.x, centre.y - point.y};
    const double d = length(towards);
    // The inner quotient is the size of the pull; the further division by d makes `towards` a unit
    // vector.
    return (strength / (elementary::pow(d, world.gravityExponent) * world.gravityDivisor) / d) * towards;
}

}  // namespace

double length(Vec a) { return elementary::hypot(a.x, a.y); }
double dot(Vec a, Vec b) { return a.x * b.x + a.y * b.y; }

Vec gravityAt(Vec point) {
    return pullOf(point, world.earthCentre, world.earthGravity) + pullOf(point, world.moonCentre, world.moonGravity);
}

Vec radialUnit(Vec point, Vec centre) {
    const Vec d = point - centre;
    return (1 / length(d)) * d;
}

// Counter-clockwise as seen on the screen, where y grows downwards.
Vec tangentialUnit(Vec point, Vec centre) {
    const Vec r = radialUnit(point, centre);
    return {r.y, -r.x};
}

Control steer(Vec thrust, double toleranceDegrees) {
    Control control;
    const double push = length(thrust);
    // Counts in units of the first power setting: a push of 3.4 units gives level 3 and power 2.
    // Below half a unit the level is 0 and the engine stays off.
    const int level = std::min(10, static_cast<int>(std::lround(push / world.powerSettings[0])));
    if (level == 0) return control;
    const double wanted = elementary::atan2(-thrust.y, thrust.x) * degreesPerRadian;
    const double off = wrap180(wanted - game.heading);
    // The dead band of 2.5 is half a turn step, so the heading does not swing to and fro around
    // the target.
    control.turn = off > 2.5 ? 1 : off < -2.5 ? -1 : 0;
    const double after = std::abs(wrap180(wanted - (game.heading + world.rotationStep * control.turn)));
    control.engine = after <= toleranceDegrees;
    control.power = level - 1;
    return control;
}
