// The fixed numbers of the Earth-Moon world.
//
// Every fractional constant of the game is the nearest single-precision value
// to its decimal, widened to double: the game was written with single-precision
// literals, and the difference shows wherever a result is floored or compared
// at a boundary (the fuel burn at power 3 is 0.029, not 0.030).
#pragma once

#include <array>

// The nearest single-precision value to `decimal`, widened to double.
constexpr double single(double decimal) { return static_cast<double>(static_cast<float>(decimal)); }

struct Point {
    double x, y;
};

struct WorldConstants {
    Point earthCentre{50, 360};
    Point moonCentre{592, 360};

    double earthOutlineRadius = single(17.8);
    double moonOutlineRadius = single(4.8);  // also the Moon pad's radius

    double earthContactRadius = single(17.94);
    double moonContactRadiusComMod = single(4.81);
    double moonContactRadiusDescent = single(4.82);
    double moonContactRadiusAscent = single(4.805);

    double earthAltitudeZero = single(17.9);
    double moonAltitudeZero = single(4.8);

    double launchPadRadius = single(17.85);
    double launchPadSpan = single(0.1);
    double earthPadRadius = single(17.73);
    double earthPadSpan = single(0.1);
    double moonPadRadius = single(4.8);
    double moonPadSpan = single(0.2);
    double padAngleRange = single(5.8);

    double separationRange = 40;

    double earthGravity = single(2.5);
    double moonGravity = single(0.45);
    double gravityExponent = single(1.4);
    double gravityDivisor = 20;

    double integrationStep = single(0.1);

    // Standing a craft on a pad: 1.012 times as far out as the middle of the
    // pad's chord, computed as (x1 + x2) * 1.012 / 2 plus a fixed offset.
    double padStandOff = single(1.012);
    double earthPadOffsetX = single(-0.59999824);
    double moonPadOffsetX = single(-7.103979);
    double padOffsetY = single(-4.3199873);
    double padHeadingDivisor = single(15.707951);  // five times pi
    double halfTurnDegrees = 180;

    // Fuel burnt per frame: floor(throttle * 100000 / 3) thousandths.
    double fuelBurnScale = 100000;
    double fuelBurnDivisor = 3;
    double fuelBurnUnit = single(0.001);

    // Separation: the ship turns to face this heading, then lets the lander
    // go this far to its left.
    int separationHeading = 180;
    double landerReleaseOffset = single(0.04);

    // Contacts: landing speeds per axis (at most), docking distance and
    // relative speed per axis (strictly below).
    double earthLandingSpeed = single(0.3);
    double moonLandingSpeed = single(0.1);
    double dockingDistance = single(0.06);
    double dockingSpeed = single(0.05);
    int headingAfterDocking = 180;

    // Power settings of the keys 1..9 and 0.
    std::array<double, 10> powerSettings{
        single(0.0003), single(0.0006), single(0.0009), single(0.0012), single(0.0015),
        single(0.0018), single(0.0021), single(0.0024), single(0.0027), single(0.003),
    };
    double fullPower = single(0.003);

    double engineFuelFloor = single(0.1);  // the engine needs more than this
    double comModFuelAtStart = 250;
    double landerFuelAtStart = 120;

    double zoomAtStart = 3;
    double zoomMin = 1;
    double zoomMax = 10;

    int rotationStep = 5;
    int separationTurn = 1;

    int trailPoints = 200;
    int trailInterval = 101;

    double realTimeDelay = single(0.01);
    double accomplishedWait = 10;

    // Pi as the game writes it, and its multiples.
    double pi = single(3.14159);
    double halfPi = single(1.570795);
    double threeHalvesPi = single(4.712385);
    double twoPi = single(6.28318);
    double padQuarterTurn = single(1.5707);  // polar angle to pad angle
};

inline constexpr WorldConstants world{};
