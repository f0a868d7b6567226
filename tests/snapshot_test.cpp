/*
 * Checks saving a flight and bringing it back. The fixture fills the live game state, takeSnapshot
 * copies it into numbered positions and a trail inside that same state, and restoreSnapshot writes
 * them back. The tests overwrite live fields, or the stored values themselves, between the two
 * calls to see what returns, what is reset and what stays. The last test follows the effect of
 * both calls on the screen.
 */
#include <gtest/gtest.h>

#include "core/snapshot.h"
#include "display/services.h"
#include "tests/test_support.h"

namespace {
class SnapshotTest : public GameTest {
protected:
    // A flight in progress, every saved field with its own value.
    void SetUp() override {
        // The base set-up comes first, so nothing it does can overwrite the values below.
        GameTest::SetUp();
        // Running numbers across the craft, and again across the pads, make two swapped fields
        // show up as a wrong value.
        game.comMod = {101, 102, 103, 104};
        game.lander = {105, 106, 107, 108};
        game.heading = 275;
        game.engineOn = 1;
        game.throttle = 0.0021;
        game.zoomLevel = 7;
        game.separationStage = SeparationStage::Turning;
        game.flightPhase = FlightPhase::ToMoon;
        game.tracerOn = 0;
        game.trailIndex = 17;
        game.trailFrameCount = 42;
        game.comModFuel = 201.5;
        game.landerFuel = 99.25;
        game.earthPad = {20, 21, 22, 23, 24};
        game.moonPad = {25, 26, 27, 28, 29};
        game.surfaceAngle = 1.25;
        // Sign and fraction tell x from y, and the whole part tells the row: row 200 holds 200.5
        // and -200.25. These fractions are exact in binary, so plain equality works.
        for (int row = 1; row <= trailRows; ++row) game.flightPathTrail[row] = {row + 0.5, -row - 0.25};
    }
};

// One expected entry of the snapshot's value array, counted from 1.
struct Position {
    int position;
    double expected;
};

TEST_F(SnapshotTest, SavesTheThirtyValuesInTheirOrderAndTheTrail) {
    takeSnapshot();
    // Enumerators are stored as plain numbers: Turning at position 13 and ToMoon at 14 both read
    // 1.
    const Position positions[] = {
        {1, 101}, {2, 102},  {3, 103},    {4, 104},  {5, 105},  {6, 106},    {7, 107},  {8, 108},
        {9, 275}, {10, 1},   {11, 0.0021}, {12, 7},  {13, 1},   {14, 1},     {15, 0},   {16, 17},
        {17, 42}, {18, 201.5}, {19, 99.25}, {20, 20}, {21, 21}, {22, 22},    {23, 23},  {24, 24},
        {25, 25}, {26, 26},  {27, 27},    {28, 28},  {29, 29},  {30, 1.25},
    };
    for (const auto& [position, expected] : positions)
        EXPECT_EQ(game.snapshot.value[position], expected) << "position " << position;
    EXPECT_EQ(game.snapshot.trail[1].x, 1.5);
    EXPECT_EQ(game.snapshot.trail[200].y, -200.25);
}

TEST_F(SnapshotTest, RestoreBringsBackTheSavedFlightAgainAndAgain) {
    takeSnapshot();
    // This copy stays untouched while the live state is overwritten, so it serves as the reference
    // for both passes.
    const GameState saved = game;
    // The second pass shows that a restore does not use up or alter the snapshot: no new one is
    // taken in between.
    for (int time = 0; time < 2; ++time) {
        game.comMod = {1, 2, 3, 4};
        game.lander = {5, 6, 7, 8};
        game.heading = 10;
        game.engineOn = 0;
        game.throttle = 0.0003;
        game.zoomLevel = 1;
        game.separationStage = SeparationStage::Separated;
        game.flightPhase = FlightPhase::LanderLanded;
        game.tracerOn = 1;
        game.trailIndex = game.trailFrameCount = game.comModFuel = game.landerFuel = 0;
        game.earthPad = game.moonPad = {};
        game.surfaceAngle = 0;
        // The fill covers row 0 as well, which lets the last check of the loop see whether the
        // restore wrote there.
        game.flightPathTrail.fill({9, 9});
        restoreSnapshot();

        EXPECT_EQ(game.comMod.vy, saved.comMod.vy);
        EXPECT_EQ(game.lander.x, saved.lander.x);
        EXPECT_EQ(game.heading, 275);
        EXPECT_EQ(game.engineOn, 1);
        EXPECT_EQ(game.throttle, 0.0021);
        EXPECT_EQ(game.zoomLevel, 7);
        EXPECT_EQ(game.separationStage, SeparationStage::Turning);
        EXPECT_EQ(game.flightPhase, FlightPhase::ToMoon);
        EXPECT_EQ(game.tracerOn, 0);
        EXPECT_EQ(game.trailIndex, 17);
        EXPECT_EQ(game.trailFrameCount, 42);
        EXPECT_EQ(game.comModFuel, 201.5);
        EXPECT_EQ(game.landerFuel, 99.25);
        EXPECT_EQ(game.earthPad.angle, 24);
        EXPECT_EQ(game.moonPad.x1, 25);
        EXPECT_EQ(game.surfaceAngle, 1.25);
        for (int row = 1; row <= trailRows; ++row) {
            EXPECT_EQ(game.flightPathTrail[row].x, saved.flightPathTrail[row].x);
            EXPECT_EQ(game.flightPathTrail[row].y, saved.flightPathTrail[row].y);
        }
        EXPECT_EQ(game.flightPathTrail[0].x, 9) << "row 0 is not part of the snapshot";
    }
}

TEST_F(SnapshotTest, RestoreMakesBothCraftIntactAndLeavesTheRestAlone) {
    takeSnapshot();
    // No stored position holds a craft's status, so the restore has to set both to Intact itself;
    // otherwise a crash after the save would outlast it.
    game.comModStatus = CraftStatus::CrashedEarth;
    game.landerStatus = CraftStatus::Collided;
    // These fields change after the save and must keep their new values through the restore.
    game.launchPad = {1, 2, 3, 4, 5};
    game.infoMode = 1;
    game.realTimeDelay = 0;
    game.earthGravity = 2.5;
    game.nextFrameTime = 500;
    game.key = "x";
    restoreSnapshot();
    EXPECT_EQ(game.comModStatus, CraftStatus::Intact);
    EXPECT_EQ(game.landerStatus, CraftStatus::Intact);
    EXPECT_EQ(game.launchPad.angle, 5);
    EXPECT_EQ(game.infoMode, 1);
    EXPECT_EQ(game.realTimeDelay, 0);
    EXPECT_EQ(game.earthGravity, 2.5);
    EXPECT_EQ(game.nextFrameTime, 500);
    EXPECT_EQ(game.key, "x");
    EXPECT_EQ(game.fullRedraw, 1);
}

TEST_F(SnapshotTest, SixteenBitFieldsComeBackAsTheNearestWholeNumber) {
    struct Case {
        double stored;
        std::int16_t expected;
    };
    // Ties go to the even neighbour: 89.5 and 90.5 both give 90, and -0.5 gives 0. Adding a half
    // and truncating would turn 90.5 into 91.
    const Case cases[] = {{89.4, 89}, {89.5, 90}, {90.5, 90}, {-0.5, 0}, {-90.6, -91}};
    for (const auto& [stored, expected] : cases) {
        // Writing positions 9 and 10 directly feeds the restore fractions that the 16-bit fields
        // could never have saved. engineOn takes 89 as readily as heading does: the value is
        // rounded, not limited to 0 or 1.
        game.snapshot.value[9] = stored;
        game.snapshot.value[10] = stored;
        restoreSnapshot();
        EXPECT_EQ(game.heading, expected) << stored;
        EXPECT_EQ(game.engineOn, expected) << stored;
    }
    game.snapshot.value[14] = 2.5;
    restoreSnapshot();
    EXPECT_EQ(game.flightPhase, FlightPhase::LanderDescent);
    // The phase is rounded before it becomes an enumerator; 4.6 is nearest to 5, where truncation
    // would pick the phase numbered 4.
    game.snapshot.value[14] = 4.6;
    restoreSnapshot();
    EXPECT_EQ(game.flightPhase, FlightPhase::ReturnToEarth);
}

TEST_F(SnapshotTest, TakingDrawsNothingAndRestoringClearsTheLowerViewscreen) {
    // Colour 14 is neither the cleared background, 0, nor the frame, 8, so a pixel that was drawn
    // over can be told from one left alone.
    fillBox(0, 0, 639, 479, 14);
    takeSnapshot();
    EXPECT_EQ(countColour(14, 0, 0, 639, 479), 640 * 480);

    restoreSnapshot();
    // The inside runs from column 1 to 638 and row 250 to 478, which is 638 by 229 pixels; the
    // frame lies one pixel outside it.
    EXPECT_EQ(countColour(0, 1, 250, 638, 478), 638 * 229);
    EXPECT_EQ(countColour(8, 0, 249, 639, 249), 640) << "frame above";
    EXPECT_EQ(countColour(8, 0, 479, 639, 479), 640) << "frame below";
    // Rows 249 to 479 inclusive make 231, both corners counted.
    EXPECT_EQ(countColour(8, 0, 249, 0, 479), 231) << "frame left";
    EXPECT_EQ(countColour(14, 0, 0, 639, 248), 640 * 249) << "nothing above the frame changes";
}
}  // namespace
