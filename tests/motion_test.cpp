// The motion step: which forces reach which craft, and the step itself.
#include <cmath>

#include "core/world.h"
#include "sim/flight_sim.h"
#include "tests/test_support.h"

namespace {

// Gives each test a flight to the Moon with fixed pulls and thrust already in the state, so a
// single call of integrateMotion can be checked by adding up a few constants. Tests that need
// other conditions overwrite these fields before the step.
class MotionTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        game.flightPhase = FlightPhase::ToMoon;
        // The four pulls and the thrust differ in size, so a missing or exchanged term changes the
        // sum. Only the Earth's y is counted upwards: the step subtracts it from vy, while it adds
        // the Moon's y and the thrust's as they stand.
        game.comModGravEarth = {0.001, 0.002};  // y counted upwards
        game.comModGravMoon = {0.0001, 0.0003};
        game.landerGravEarth = {0.00001, 0.00002};
        game.landerGravMoon = {-0.0004, 0.0005};
        game.thrustX = 0.003;
        game.thrustY = -0.0006;
    }
};

// With both pulls cleared, the thrust alone becomes the velocity, and the position moves by a
// tenth of that new velocity: 0.003 gives 0.0003 in x. A step that used the old velocity would
// leave the ship at 100.
TEST_F(MotionTest, FromRestOneFrameOfThrustMovesATenthOfIt) {
    game.comModGravEarth = {};
    game.comModGravMoon = {};
    game.comMod = {100, 200, 0, 0};
    integrateMotion();
    EXPECT_DOUBLE_EQ(game.comMod.vx, 0.003);
    EXPECT_DOUBLE_EQ(game.comMod.vy, -0.0006);
    EXPECT_NEAR(game.comMod.x, 100 + 0.0003, 1e-9);
    EXPECT_NEAR(game.comMod.y, 200 - 0.00006, 1e-9);
}

TEST_F(MotionTest, ShipTakesGravityAndThrustThenMovesWithTheNewVelocity) {
    game.comMod = {100, 200, 0.5, -0.25};
    integrateMotion();
    // Worked through, vx is 0.5041 and vy is -0.2523, so the ship ends at x 100.05041 and y
    // 199.97477.
    const double vx = 0.5 + 0.001 + 0.0001 + 0.003;
    const double vy = -0.25 - 0.002 + 0.0003 - 0.0006;
    EXPECT_NEAR(game.comMod.vx, vx, 1e-15);
    EXPECT_NEAR(game.comMod.vy, vy, 1e-15);
    EXPECT_NEAR(game.comMod.x, 100 + vx * 0.1, 1e-9);
    EXPECT_NEAR(game.comMod.y, 200 + vy * 0.1, 1e-9);
    EXPECT_EQ(game.lander.x, 0);  // the lander stays put until it is released
    EXPECT_EQ(game.lander.vx, 0);
}

TEST_F(MotionTest, WhatReachesTheShip) {
    // The three flags are independent. A crashed ship still gains velocity from gravity and thrust
    // while its position stays frozen, and losing the lander cuts the thrust even though the stage
    // is Docked.
    const struct {
        const char* situation;
        FlightPhase phase;
        SeparationStage stage;
        CraftStatus comMod, lander;
        bool gravity, thrust, moves;
    } cases[] = {
        {"on the launch pad", FlightPhase::ReadyOnEarth, SeparationStage::Docked, CraftStatus::Intact,
         CraftStatus::Intact, false, true, true},
        {"turning", FlightPhase::ToMoon, SeparationStage::Turning, CraftStatus::Intact, CraftStatus::Intact, true,
         false, true},
        {"coasting", FlightPhase::LanderDescent, SeparationStage::Separated, CraftStatus::Intact, CraftStatus::Intact,
         true, false, true},
        {"crashed", FlightPhase::ReturnToEarth, SeparationStage::Docked, CraftStatus::CrashedEarth, CraftStatus::Intact,
         true, true, false},
        {"lander lost", FlightPhase::ReturnToEarth, SeparationStage::Docked, CraftStatus::Intact, CraftStatus::Collided,
         true, false, true},
        {"accomplished", FlightPhase::Accomplished, SeparationStage::Docked, CraftStatus::Intact, CraftStatus::Intact,
         false, true, true},
    };
    for (const auto& c : cases) {
        // The step changes the ship in place, so each case sets the phase, the stage, both
        // statuses and the ship again; nothing carries over from the case before.
        game.flightPhase = c.phase;
        game.separationStage = c.stage;
        game.comModStatus = c.comMod;
        game.landerStatus = c.lander;
        game.comMod = {100, 200, 0, 0};
        integrateMotion();
        // The x pulls of Earth and Moon, 0.001 and 0.0001, add up to 0.0011. Turning therefore
        // expects vx 0.0011, the launch pad 0.003, and the crashed ship 0.0041 with x still at
        // 100.
        const double vx = (c.gravity ? 0.0011 : 0) + (c.thrust ? 0.003 : 0);
        EXPECT_NEAR(game.comMod.vx, vx, 1e-15) << c.situation;
        EXPECT_NEAR(game.comMod.x, c.moves ? 100 + vx * 0.1 : 100, 1e-9) << c.situation;
    }
}

TEST_F(MotionTest, WhatReachesTheLander) {
    // The lander flies only when it is both separated and intact. On the pad it is spared gravity
    // but not thrust, which is how it can lift off.
    const struct {
        const char* situation;
        FlightPhase phase;
        SeparationStage stage;
        CraftStatus status;
        bool gravity, flies;
    } cases[] = {
        {"coming down", FlightPhase::LanderDescent, SeparationStage::Separated, CraftStatus::Intact, true, true},
        {"going up", FlightPhase::LanderAscent, SeparationStage::Separated, CraftStatus::Intact, true, true},
        {"on the pad", FlightPhase::LanderLanded, SeparationStage::Separated, CraftStatus::Intact, false, true},
        {"crashed", FlightPhase::LanderDescent, SeparationStage::Separated, CraftStatus::CrashedMoon, true, false},
        {"turning", FlightPhase::ToMoon, SeparationStage::Turning, CraftStatus::Intact, true, false},
        {"docked again", FlightPhase::ReturnToEarth, SeparationStage::Docked, CraftStatus::Intact, true, false},
    };
    for (const auto& c : cases) {
        game.flightPhase = c.phase;
        game.separationStage = c.stage;
        game.landerStatus = c.status;
        game.lander = {590, 355, 0.01, 0.02};
        integrateMotion();
        // A lander that doesn't fly keeps its velocity as well as its position, unlike the crashed
        // ship. No arithmetic touches the values, so they are compared exactly, and the gravity
        // flag of these cases is not read.
        if (!c.flies) {
            EXPECT_EQ(game.lander.x, 590) << c.situation;
            EXPECT_EQ(game.lander.vx, 0.01) << c.situation;
            continue;
        }
        // In flight the pulls come to -0.00039 in x and 0.00048 in y, giving vx 0.01261 and vy
        // 0.01988. On the pad only the thrust counts, giving vx 0.013.
        const double vx = 0.01 + (c.gravity ? 0.00001 - 0.0004 : 0) + 0.003;
        const double vy = 0.02 + (c.gravity ? -0.00002 + 0.0005 : 0) - 0.0006;
        EXPECT_NEAR(game.lander.vx, vx, 1e-15) << c.situation;
        EXPECT_NEAR(game.lander.vy, vy, 1e-15) << c.situation;
        EXPECT_NEAR(game.lander.x, 590 + vx * 0.1, 1e-9) << c.situation;
        EXPECT_NEAR(game.lander.y, 355 + vy * 0.1, 1e-9) << c.situation;
    }
}

// A hundred frames of coasting past the Earth, against the same steps worked
// out with vectors: a = G / (20 d^1.4) towards each centre.
TEST_F(MotionTest, CoastingFollowsTheInverseDistancePowerLaw) {
    // The strengths come from the world's own values here, since updateGravityAndThrust works out
    // the pulls afresh and the constants of SetUp must not take part.
    game.earthGravity = world.earthGravity;
    game.moonGravity = world.moonGravity;
    game.comMod = {50, 300, 0.9, 0.1};
    double x = 50, y = 300, vx = 0.9, vy = 0.1;
    for (int frame = 0; frame < 100; ++frame) {
        // The pulls must be worked out before the move, from the position at the start of the
        // frame. This call also has to replace the thrust of SetUp: 0.003 a frame would add 0.3 to
        // vx over the run, far outside the tolerance.
        updateGravityAndThrust();
        integrateMotion();
        // Both pulls are taken at the same x and y, which change only after this inner loop. The
        // centres are the Earth at (50, 360) and the Moon at (592, 360).
        for (const auto& [cx, strength] : {std::pair{50.0, 2.5}, std::pair{592.0, 0.45}}) {
            const double dx = cx - x, dy = 360 - y, d = std::hypot(dx, dy);
            const double a = strength / (20 * std::pow(d, 1.4));
            vx += a * dx / d;
            vy += a * dy / d;
        }
        x += 0.1 * vx;
        y += 0.1 * vy;
    }
    EXPECT_NEAR(game.comMod.x, x, 1e-4);
    EXPECT_NEAR(game.comMod.y, y, 1e-4);
    EXPECT_NEAR(game.comMod.vx, vx, 1e-5);
    EXPECT_NEAR(game.comMod.vy, vy, 1e-5);
    // Guards against both sides agreeing on no pull at all, which would leave vy at 0.1. At the
    // starting distance of 60 the Earth adds about 0.0004 a frame, or about 0.04 in a hundred
    // frames.
    EXPECT_GT(game.comMod.vy, 0.13);  // bent towards the Earth below
}

}  // namespace
