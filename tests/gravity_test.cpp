// Gravity, thrust and fuel: the polar angles, the pull of the bodies, the
// engine's push and its fuel, and the pad angle for the landing tests.
#include <cmath>

#include "core/world.h"
#include "sim/flight_sim.h"
#include "tests/test_support.h"

namespace {

struct AngleCase {
    double x, y, cx, expected;
};

TEST(PolarAngle, AxesAndQuadrants) {
    const double quarter = std::atan(1.0);
    const AngleCase cases[] = {
        {50, 300, 50, world.halfPi},              // straight above
        {50, 400, 50, world.threeHalvesPi},       // straight below
        {50, 360, 50, world.threeHalvesPi},       // at the centre itself
        {0, 360, 50, world.pi},                   // straight left
        {100, 360, 50, 0},                        // straight right
        {602, 350, 592, quarter},                 // up and right
        {582, 350, 592, -quarter + world.pi},     // up and left
        {582, 370, 592, quarter + world.pi},      // down and left
        {602, 370, 592, -quarter + world.twoPi},  // down and right
    };
    for (const AngleCase& c : cases)
        EXPECT_DOUBLE_EQ(polarAngle(c.x, c.y, c.cx), c.expected) << c.x << "," << c.y << " about " << c.cx;
}

class GravityTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        game.earthGravity = world.earthGravity;
        game.moonGravity = world.moonGravity;
        game.throttle = world.fullPower;
        game.comModFuel = 250;
        game.landerFuel = 120;
        game.flightPhase = FlightPhase::ToMoon;
    }
};

// The pull worked out as a vector: strength / (20 d^1.4) towards the centre.
Point expectedPull(double x, double y, const Point& centre, double strength) {
    const double dx = centre.x - x, dy = centre.y - y;
    const double d = std::hypot(dx, dy);
    const double a = strength / (20 * std::pow(d, 1.4));
    return {a * dx / d, a * dy / d};
}

// The game's pi of 3.14159 bends the direction of the pull by a few
// millionths; compare with a tolerance scaled to the pull.
void expectPull(const GravityPair& pull, const Point& expected, double ySign) {
    const double tolerance = std::hypot(expected.x, expected.y) * 1e-5;
    EXPECT_NEAR(pull.x, expected.x, tolerance);
    EXPECT_NEAR(pull.y, ySign * expected.y, tolerance);
}

TEST_F(GravityTest, PullOfBothBodiesOnBothCraftPointsAtTheirCentres) {
    game.comMod = {30, 340, 0, 0};
    game.lander = {595, 357, 0, 0};
    updateGravityAndThrust();

    // The Earth pairs count y upwards, the Moon pairs downwards.
    expectPull(game.comModGravEarth, expectedPull(30, 340, world.earthCentre, 2.5), -1);
    expectPull(game.comModGravMoon, expectedPull(30, 340, world.moonCentre, 0.45), +1);
    expectPull(game.landerGravEarth, expectedPull(595, 357, world.earthCentre, 2.5), -1);
    expectPull(game.landerGravMoon, expectedPull(595, 357, world.moonCentre, 0.45), +1);

    EXPECT_DOUBLE_EQ(game.comModDistEarth, std::hypot(20, 20));
    EXPECT_DOUBLE_EQ(game.landerDistMoon, std::hypot(3, 3));
    EXPECT_DOUBLE_EQ(game.landerDistEarth, std::hypot(545, 3));
}

TEST_F(GravityTest, PullOnThePadsIsAboutWhatThePowerSettingsAreMeasuredAgainst) {
    game.comMod = {50, 360 + 18.04, 0, 0};  // on a launch pad straight below the Earth
    game.lander = {592, 360 - 4.83, 0, 0};  // on a Moon pad straight above the Moon
    updateGravityAndThrust();
    EXPECT_NEAR(game.comModGravEarth.y, 0.00218, 0.000005);  // upwards, towards the Earth
    EXPECT_NEAR(game.landerGravMoon.y, 0.00248, 0.000005);   // downwards, towards the Moon
    EXPECT_GT(world.powerSettings[7], game.comModGravEarth.y);
    EXPECT_LT(world.powerSettings[6], game.comModGravEarth.y);
    EXPECT_GT(world.powerSettings[8], game.landerGravMoon.y);
    EXPECT_LT(world.powerSettings[7], game.landerGravMoon.y);
}

TEST_F(GravityTest, FuelBurntPerFrameAtEachPowerSetting) {
    const double burn[] = {0.010, 0.020, 0.029, 0.040, 0.050, 0.059, 0.069, 0.080, 0.090, 0.100};
    for (int i = 0; i < 10; ++i) {
        game.comModFuel = 250;
        game.throttle = world.powerSettings[i];
        game.engineOn = 1;
        updateGravityAndThrust();
        EXPECT_NEAR(250 - game.comModFuel, burn[i], 1e-6) << "power key " << (i + 1) % 10;
        EXPECT_EQ(game.engineOn, 1);
    }
}

TEST_F(GravityTest, ThrustFollowsTheHeading) {
    const struct {
        int heading;
        double x, y;
    } cases[] = {{0, 1, 0}, {90, 0, -1}, {180, -1, 0}, {270, 0, 1}, {-90, 0, 1}, {45, 0.70710678, -0.70710678}};
    game.engineOn = 1;
    for (const auto& c : cases) {
        game.heading = static_cast<std::int16_t>(c.heading);
        updateGravityAndThrust();
        EXPECT_NEAR(game.thrustX, c.x * world.fullPower, 1e-7) << c.heading;
        EXPECT_NEAR(game.thrustY, c.y * world.fullPower, 1e-7) << c.heading;
    }
    game.engineOn = 0;
    const double fuel = game.comModFuel;
    updateGravityAndThrust();
    EXPECT_EQ(game.thrustX, 0);
    EXPECT_EQ(game.thrustY, 0);
    EXPECT_EQ(game.comModFuel, fuel);
}

TEST_F(GravityTest, EachStageBurnsItsOwnTank) {
    const struct {
        SeparationStage stage;
        bool lander;
    } cases[] = {{SeparationStage::Docked, false},
                 {SeparationStage::Turning, false},
                 {SeparationStage::Releasing, false},
                 {SeparationStage::Separated, true}};
    for (const auto& c : cases) {
        game.comModFuel = 250;
        game.landerFuel = 120;
        game.separationStage = c.stage;
        game.engineOn = 1;
        updateGravityAndThrust();
        EXPECT_EQ(game.comModFuel < 250, !c.lander) << static_cast<int>(c.stage);
        EXPECT_EQ(game.landerFuel < 120, c.lander) << static_cast<int>(c.stage);
    }
}

TEST_F(GravityTest, AnEmptyTankCutsTheEngineButStillLiftsOff) {
    game.comModFuel = 0.15;
    game.flightPhase = FlightPhase::ReadyOnEarth;
    game.engineOn = 1;
    updateGravityAndThrust();
    EXPECT_NEAR(game.comModFuel, 0.05, 1e-8);
    EXPECT_EQ(game.flightPhase, FlightPhase::ToMoon);

    game.engineOn = 1;
    updateGravityAndThrust();
    EXPECT_NEAR(game.comModFuel, 0.05, 1e-8);
    EXPECT_EQ(game.engineOn, 0);
    EXPECT_EQ(game.thrustX, 0);
    EXPECT_EQ(game.thrustY, 0);

    game.separationStage = SeparationStage::Separated;
    game.flightPhase = FlightPhase::LanderLanded;
    game.landerFuel = 0.1;
    game.engineOn = 1;
    updateGravityAndThrust();
    EXPECT_EQ(game.flightPhase, FlightPhase::LanderAscent);
    EXPECT_EQ(game.engineOn, 0);
    EXPECT_EQ(game.landerFuel, 0.1);
}

// The engine needs more fuel than the single-precision 0.1 (0.100000001490116...):
// exactly that much cuts it, the next double above burns.
TEST_F(GravityTest, TheEngineNeedsMoreThanTheFuelFloor) {
    constexpr double floorValue = 0.100000001490116119384765625;
    struct Case {
        double fuel;
        bool burns;
    };
    const Case cases[] = {{floorValue, false},
                          {std::nextafter(floorValue, 1.0), true},
                          {std::nextafter(floorValue, 0.0), false},
                          {0.15, true}};
    for (const Case& c : cases) {
        game.separationStage = SeparationStage::Separated;
        game.landerFuel = c.fuel;
        game.throttle = world.powerSettings[9];
        game.engineOn = 1;
        updateGravityAndThrust();
        EXPECT_EQ(game.engineOn, c.burns ? 1 : 0) << std::hexfloat << c.fuel;
        EXPECT_EQ(game.landerFuel < c.fuel, c.burns) << std::hexfloat << c.fuel;
    }
}

TEST_F(GravityTest, SurfaceAngleOfTheShipAboutTheEarth) {
    game.comMod = {50, 380, 0, 0};  // straight below: 4.712385 + 1.5707, left unwrapped
    updateGravityAndThrust();
    EXPECT_DOUBLE_EQ(game.surfaceAngle, world.threeHalvesPi + world.padQuarterTurn);
    EXPECT_LE(game.surfaceAngle, world.twoPi);

    game.comMod = {60, 370, 0, 0};  // below and right: wraps past a full turn
    updateGravityAndThrust();
    EXPECT_DOUBLE_EQ(game.surfaceAngle, game.comModAngleEarth + world.padQuarterTurn - world.twoPi);
}

TEST_F(GravityTest, SurfaceAngleOfTheLanderLagsOneFrame) {
    for (FlightPhase phase : {FlightPhase::LanderDescent, FlightPhase::LanderLanded}) {
        game.flightPhase = phase;
        game.separationStage = SeparationStage::Separated;
        game.landerAngleMoon = 1;  // last frame's angle
        game.lander = {592, 355, 0, 0};
        updateGravityAndThrust();
        EXPECT_DOUBLE_EQ(game.surfaceAngle, 1 + world.padQuarterTurn);
        EXPECT_DOUBLE_EQ(game.landerAngleMoon, world.halfPi);
    }
    game.flightPhase = FlightPhase::LanderAscent;  // the ship's angle again
    updateGravityAndThrust();
    EXPECT_DOUBLE_EQ(game.surfaceAngle, game.comModAngleEarth + world.padQuarterTurn);
}

}  // namespace
