// Gravity, thrust and fuel: everything the motion step and the contact tests
// need, derived afresh every frame from the positions.
#include <cmath>

#include "core/elementary.h"
#include "core/world.h"
#include "sim/flight_sim.h"

double polarAngle(double x, double y, double cx) {
    const double dx = x - cx;
    const double dy = world.earthCentre.y - y;
    double theta;
    if (dx != 0) {
        theta = elementary::atan(dy / dx);
        if (dx < 0) theta = theta + world.pi;
    } else {
        theta = dy > 0 ? world.halfPi : world.threeHalvesPi;
    }
    if (theta < 0) theta = theta + world.twoPi;
    return theta;
}

namespace {

// Distances, polar angles and the pull of both bodies on one craft. The
// Earth pair counts y upwards, the Moon pair downwards.
struct CraftGravity {
    double& distEarth;
    double& distMoon;
    double& angleEarth;
    double& angleMoon;
    GravityPair& gravEarth;
    GravityPair& gravMoon;
};

double distance(const Craft& craft, const Point& centre) {
    const double dx = craft.x - centre.x;
    const double dy = craft.y - centre.y;
    return std::sqrt(dx * dx + dy * dy);
}

double pullDivisor(double dist) { return elementary::pow(dist, world.gravityExponent) * world.gravityDivisor; }

void updateCraftGravity(const Craft& craft, const CraftGravity& out) {
    out.distEarth = distance(craft, world.earthCentre);
    out.distMoon = distance(craft, world.moonCentre);
    out.angleEarth = polarAngle(craft.x, craft.y, world.earthCentre.x);
    out.angleMoon = polarAngle(craft.x, craft.y, world.moonCentre.x);

    const double earthDivisor = pullDivisor(out.distEarth);
    const elementary::SinCos earth = elementary::sinCos(out.angleEarth);
    out.gravEarth.x = -earth.cos / earthDivisor * game.earthGravity;
    out.gravEarth.y = -earth.sin / earthDivisor * game.earthGravity;

    const double moonDivisor = pullDivisor(out.distMoon);
    const elementary::SinCos moon = elementary::sinCos(out.angleMoon);
    out.gravMoon.x = -moon.cos / moonDivisor * game.moonGravity;
    out.gravMoon.y = moon.sin / moonDivisor * game.moonGravity;
}

// Thousandths of fuel burnt per frame at the current power setting.
double fuelBurn() {
    return std::floor(game.throttle * world.fuelBurnScale / world.fuelBurnDivisor) * world.fuelBurnUnit;
}

// The engine's push along the heading, the lift-offs it causes, and the fuel
// it takes from the tank of the craft being flown (cut when that is empty).
void updateThrustAndFuel() {
    if (game.engineOn != 1) {
        game.thrustX = 0;
        game.thrustY = 0;
        return;
    }
    const double h = game.heading * world.pi / world.halfTurnDegrees;
    const elementary::SinCos turn = elementary::sinCos(h);
    game.thrustX = turn.cos * game.throttle;
    game.thrustY = -turn.sin * game.throttle;

    if (game.flightPhase == FlightPhase::ReadyOnEarth) game.flightPhase = FlightPhase::ToMoon;
    if (game.flightPhase == FlightPhase::LanderLanded) game.flightPhase = FlightPhase::LanderAscent;

    double& tank = game.separationStage == SeparationStage::Separated ? game.landerFuel : game.comModFuel;
    if (tank > world.engineFuelFloor) {
        tank = tank - fuelBurn();
    } else {
        game.thrustX = 0;
        game.thrustY = 0;
        game.engineOn = 0;
    }
}

// The pad angle the landing tests compare with the pads. For the lander it
// is taken before the lander's angle is refreshed, so it lags one frame.
void updateSurfaceAngle() {
    const bool landerOnMoon =
        game.flightPhase == FlightPhase::LanderDescent || game.flightPhase == FlightPhase::LanderLanded;
    double s = (landerOnMoon ? game.landerAngleMoon : game.comModAngleEarth) + world.padQuarterTurn;
    if (s < 0) s = s + world.twoPi;
    if (s > world.twoPi) s = s - world.twoPi;
    game.surfaceAngle = s;
}

}  // namespace

void updateGravityAndThrust() {
    updateCraftGravity(game.comMod, {game.comModDistEarth, game.comModDistMoon, game.comModAngleEarth,
                                     game.comModAngleMoon, game.comModGravEarth, game.comModGravMoon});
    updateThrustAndFuel();
    updateSurfaceAngle();
    updateCraftGravity(game.lander, {game.landerDistEarth, game.landerDistMoon, game.landerAngleEarth,
                                     game.landerAngleMoon, game.landerGravEarth, game.landerGravMoon});
}
