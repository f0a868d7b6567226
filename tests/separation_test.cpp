// The separation sequence: the turn to heading 180 and the release.
#include "core/world.h"
#include "sim/flight_sim.h"
#include "tests/test_support.h"

namespace {

// Drives the separation sequence one call per frame on the shared game state and checks the turn,
// the release and the message. The fixture puts the ship on its way to the Moon with the turn
// already begun, so a test need only choose a heading and call the sequence. The release changes
// the separation stage, the flight phase and the lander together.
class SeparationTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        game.flightPhase = FlightPhase::ToMoon;
        game.separationStage = SeparationStage::Turning;
        game.comMod = {570, 350, 0.2, -0.1};
    }
    // Frames until the lander is released (the frame of the release counted).
    int framesToRelease() {
        // 400 calls are more than the longest turn in the table, 270, so -1 means that the release
        // never came.
        for (int frame = 1; frame <= 400; ++frame) {
            runSeparationSequence();
            if (game.separationStage != SeparationStage::Turning) return frame;
        }
        return -1;
    }
};

TEST_F(SeparationTest, TurnsOneDegreeAFrameThenReleasesInTheSameCall) {
    // The call that reaches 180 also releases, so 179 takes one frame, just as 180 does. The
    // heading is not wrapped: -90 climbs through 0 in 270 steps, though 270 degrees would be only
    // 90 away.
    const struct {
        int heading, frames;
    } cases[] = {{180, 1}, {179, 1}, {181, 1}, {170, 10}, {200, 20}, {0, 180}, {360, 180}, {-90, 270}};
    for (const auto& c : cases) {
        game.heading = static_cast<std::int16_t>(c.heading);
        game.separationStage = SeparationStage::Turning;
        EXPECT_EQ(framesToRelease(), c.frames) << c.heading;
        EXPECT_EQ(game.heading, 180);
        EXPECT_EQ(game.separationStage, SeparationStage::Separated);
    }
}

TEST_F(SeparationTest, TheLanderLeavesBesideTheShipWithItsVelocity) {
    game.heading = 178;
    runSeparationSequence();
    EXPECT_EQ(game.separationStage, SeparationStage::Turning);
    EXPECT_EQ(game.flightPhase, FlightPhase::ToMoon);
    EXPECT_EQ(game.lander.x, 0);
    runSeparationSequence();
    EXPECT_EQ(game.flightPhase, FlightPhase::LanderDescent);
    // The lander is set 0.04 to the side, at 569.96; the ship itself stays at 570.
    EXPECT_NEAR(game.lander.x, 570 - 0.04, 1e-9);
    EXPECT_EQ(game.lander.y, 350);
    EXPECT_EQ(game.lander.vx, 0.2);
    EXPECT_EQ(game.lander.vy, -0.1);
    EXPECT_EQ(game.comMod.x, 570);
}

TEST_F(SeparationTest, NothingHappensOutsideTheSequence) {
    for (SeparationStage stage : {SeparationStage::Docked, SeparationStage::Separated}) {
        game.separationStage = stage;
        game.heading = 90;
        runSeparationSequence();
        EXPECT_EQ(game.heading, 90);
        EXPECT_EQ(game.separationStage, stage);
        EXPECT_EQ(game.flightPhase, FlightPhase::ToMoon);
    }
}

TEST_F(SeparationTest, ASecondSeparationAfterDockingPutsTheLanderOutAgain) {
    game.flightPhase = FlightPhase::ReturnToEarth;
    game.heading = 180;
    // Left-over values that the release must overwrite with the ship's.
    game.lander = {1, 2, 3, 4};
    runSeparationSequence();
    EXPECT_EQ(game.flightPhase, FlightPhase::LanderDescent);
    EXPECT_EQ(game.lander.vx, 0.2);
}

TEST_F(SeparationTest, TheMessageShowsWhileTurningAndGoesWithTheRelease) {
    game.heading = 178;
    runSeparationSequence();
    EXPECT_EQ(textOnRow(17, 42, 34), "INITIATING SEPARATION SEQUENCE... ");
    runSeparationSequence();
    EXPECT_EQ(textOnRow(17, 42, 34), std::string(34, ' '));
    EXPECT_EQ(countColour(15, 0, 256, 639, 271), 0);  // nothing else on the row
}

}  // namespace
