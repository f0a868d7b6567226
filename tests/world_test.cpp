// The fixed numbers of the world: fractions are held as the nearest
// single-precision values of their decimals, and these are their exact values.
#include <gtest/gtest.h>

#include "core/world.h"

namespace {

struct ConstantCase {
    // Used only in the failure message. The power names count from 1 and the array from 0, so
    // "power 3" is index 2.
    const char* name;
    double value, exact;
};

TEST(WorldConstants, FractionsAreTheirSinglePrecisionValues) {
    const ConstantCase cases[] = {
        {"engineFuelFloor", world.engineFuelFloor, 0.100000001490116119384765625},
        {"integrationStep", world.integrationStep, 0.100000001490116119384765625},
        {"gravityExponent", world.gravityExponent, 1.39999997615814208984375},
        {"moonGravity", world.moonGravity, 0.449999988079071044921875},
        {"earthGravity", world.earthGravity, 2.5},
        {"power 3", world.powerSettings[2], 0.0008999999845400452613830566},
        {"power 6", world.powerSettings[5], 0.001799999969080090522766113},
        {"power 7", world.powerSettings[6], 0.002099999925121665000915527},
        {"full power", world.fullPower, 0.0030000000260770320892333984},
        {"earthContactRadius", world.earthContactRadius, 17.9400005340576171875},
        {"moonContactRadiusAscent", world.moonContactRadiusAscent, 4.80499982833862304688},
        {"padHeadingDivisor", world.padHeadingDivisor, 15.70795059204101562500},
        {"fuelBurnUnit", world.fuelBurnUnit, 0.001000000047497451305389404},
    };
    // Compared without tolerance on purpose: 0.1 held in double precision differs from the
    // expected value by only about 1.5e-9, which a tolerance could hide. A value such as 2.5 is
    // exact in both precisions, so its row catches a changed number but not a changed precision.
    for (const ConstantCase& c : cases) EXPECT_EQ(c.value, c.exact) << c.name;
}

}  // namespace
