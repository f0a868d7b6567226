/*
 * Turns a craft's position and velocity into one thrust vector. The offset from the site's centre
 * is split into height above the surface and arc left to the pad, each gets its own planned speed,
 * and both join into a wanted velocity. The thrust closes the gap to that velocity while
 * cancelling gravity, within a push limit.
 */
#include "tools/autopilot/landing.h"

#include <algorithm>
#include <cmath>

#include "core/elementary.h"
namespace {

constexpr double pi = 3.14159265358979323846;

double wrapPi(double a) {
    while (a > pi) a -= 2 * pi;
    while (a <= -pi) a += 2 * pi;
    return a;
}

// The speed from which a braking of `brake` a frame stops within `distance`
// (the motion step moves a tenth of the velocity a frame).
double stoppingSpeed(double distance, double brake) { return std::sqrt(20 * brake * std::max(0.0, distance)); }

}  // namespace

Vec landingThrust(const LandingSite& site, const LandingGains& gains, Vec p, Vec v) {
    const Vec d = p - site.centre;
    const double r = length(d);
    const double theta = elementary::atan2(-d.y, d.x);
    const double arc = site.radius * wrapPi(site.polarAngle - theta);
    const Vec out = radialUnit(p, site.centre);
    const Vec along = tangentialUnit(p, site.centre);

    const double slide = std::copysign(std::min(gains.slideMax, stoppingSpeed(std::abs(arc), gains.slideBrake)), arc);
    const double height = r - site.radius;
    // With glide 0.3 and 10 of arc to go the floor is 3. At height 5, sinkBrake 0.0005 gives a
    // squared stopping speed of 0.02, so with touchdown 0.05 the sink is -sqrt(0.0225) = -0.15.
    const double floor = gains.glide * std::abs(arc);
    double sink;
    if (height >= floor)
        sink = -std::min(gains.sinkMax, std::sqrt(gains.touchdown * gains.touchdown +
                                                  stoppingSpeed(height - floor, gains.sinkBrake) *
                                                      stoppingSpeed(height - floor, gains.sinkBrake)));
    else
        sink = gains.climb * (floor - height);
    const Vec wanted = slide * along + sink * out;
    Vec thrust = (1 / gains.follow) * (wanted - v) - gravityAt(p);
    // Scaling the whole vector keeps its direction when the push is capped.
    if (length(thrust) > gains.maxPush) thrust = (gains.maxPush / length(thrust)) * thrust;
    return thrust;
}
