// The pads and the placing of a craft on a pad.
#include <cmath>

#include "core/world.h"
#include "sim/flight_sim.h"
#include "tests/test_support.h"

namespace {

// Puts the first end at `angle` and the second at `angle + span` on a circle around (cx, 360). The
// angle runs from the positive y axis, since x takes the sine: padAt(0, 17.85, 0.1, 50) has its
// ends at (50, 377.85) and about (51.78, 377.76).
LandingPad padAt(double angle, double radius, double span, double cx) {
    return {std::sin(angle) * radius + cx, std::cos(angle) * radius + 360, std::sin(angle + span) * radius + cx,
            std::cos(angle + span) * radius + 360, angle};
}

// The middle of the straight line between the ends lies slightly inside the circle, at radius *
// cos(span / 2), and the craft stands 1.2 percent further out. Launch pad: 17.85 * cos(0.05) =
// 17.828, times 1.012 = 18.04.
TEST(PlaceOnPad, StandsOnTheRayThroughTheMiddleOfThePad) {
    const struct {
        double angle, radius, span, cx, distance;
    } cases[] = {
        {0, 17.85, 0.1, 50, 18.04},                                   // launch pad: clear of the Earth's 17.94
        {2.1, 17.85, 0.1, 50, 18.04}, {5.79, 17.73, 0.1, 50, 17.92},  // Earth landing pad
        {0, 4.8, 0.2, 592, 4.833},                                    // Moon pad: clear of the lander's 4.82
        {3.7, 4.8, 0.2, 592, 4.833},
    };
    for (const auto& c : cases) {
        const LandingPad pad = padAt(c.angle, c.radius, c.span, c.cx);
        const PadPlacement on = placeOnPad(pad, c.cx);
        const double mx = (pad.x1 + pad.x2) / 2, my = (pad.y1 + pad.y2) / 2;
        EXPECT_NEAR(on.x, c.cx + (mx - c.cx) * 1.012, 1e-5) << c.angle;
        EXPECT_NEAR(on.y, 360 + (my - 360) * 1.012, 1e-5) << c.angle;
        const double distance = std::hypot(on.x - c.cx, on.y - 360);
        EXPECT_NEAR(distance, c.distance, 0.005) << c.angle;
        if (c.cx == 592) {
            EXPECT_GT(distance, world.moonContactRadiusDescent);
        }
    }
}

TEST(PlaceOnPad, HeadingPointsAwayFromTheBodyToTheNearestFiveDegrees) {
    const double divisor = world.padHeadingDivisor;
    // Angles whose n is exactly a half: those go to the even neighbour.
    const double twoAndAHalf = 2.5 * divisor / 180;
    const double threeAndAHalf = 3.5 * divisor / 180;
    // The products must come back as exact halves; a last-bit error would turn the two rows below
    // into ordinary rounding.
    ASSERT_EQ(twoAndAHalf * 180 / divisor, 2.5);
    ASSERT_EQ(threeAndAHalf * 180 / divisor, 3.5);
    // The headings fit 5 * n - 90, not wrapped into 0 to 359. n = 2.5 goes down to 2 and gives
    // -80, where rounding halves up would give -75; 3.5 goes up to 4 and gives -70.
    const struct {
        double angle;
        int heading;
    } cases[] = {{0, -90}, {0.05, -85}, {twoAndAHalf, -80}, {threeAndAHalf, -70}, {3.14159, 90}, {5.7999, 240}};
    for (const auto& c : cases) EXPECT_EQ(placeOnPad(padAt(c.angle, 17.85, 0.1, 50), 50).heading, c.heading) << c.angle;
}

TEST_F(GameTest, PlacingThePadsStandsTheShipOnTheLaunchPad) {
    placeLaunchPad();
    placeEarthPad();
    placeMoonPad();
    const struct {
        const LandingPad& pad;
        double cx, radius, span;
    } pads[] = {{game.launchPad, 50, 17.85, 0.1}, {game.earthPad, 50, 17.73, 0.1}, {game.moonPad, 592, 4.8, 0.2}};
    for (const auto& p : pads) {
        // The test accepts any angle in this range and works out the expected ends from the angle
        // the pad got.
        EXPECT_GE(p.pad.angle, 0);
        EXPECT_LT(p.pad.angle, 5.8);
        const LandingPad expected = padAt(p.pad.angle, p.radius, p.span, p.cx);
        EXPECT_NEAR(p.pad.x1, expected.x1, 1e-5);
        EXPECT_NEAR(p.pad.y1, expected.y1, 1e-5);
        EXPECT_NEAR(p.pad.x2, expected.x2, 1e-5);
        EXPECT_NEAR(p.pad.y2, expected.y2, 1e-5);
    }
    const PadPlacement on = placeOnPad(game.launchPad, 50);
    // Compared exactly: the ship must stand where placeOnPad puts it, not merely near.
    EXPECT_EQ(game.comMod.x, on.x);
    EXPECT_EQ(game.comMod.y, on.y);
    EXPECT_EQ(game.heading, on.heading);
    EXPECT_NEAR(std::hypot(game.comMod.x - 50, game.comMod.y - 360), 18.04, 0.005);
    EXPECT_GT(std::hypot(game.comMod.x - 50, game.comMod.y - 360), world.earthContactRadius);
    EXPECT_EQ(game.comMod.vx, 0);
    EXPECT_EQ(game.comMod.vy, 0);
}

}  // namespace
