// The lower viewscreen: the trail ring, the full repaint, the system map and
// the end-of-frame erase of the craft dots.
#include "core/world.h"
#include "display/services.h"
#include "display/viewscreens.h"
#include "tests/test_support.h"

namespace {
// Counts the inside of the lower viewscreen only: columns 1 to 638 and rows 250 to 478. The border
// pixels at columns 0 and 639 and rows 249 and 479 stay out, so a count of 0 holds even with the
// frame drawn.
int lowerCount(int colour) { return countColour(colour, 1, 250, 638, 478); }

class LowerViewTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        // Each pad is two pixels wide, so its middle is x + 1: 41, 61 and 591. The map test looks
        // ten pixels from these middles, for example at (41, 366), above the Earth pad's row 376.
        game.earthPad = LandingPad{40, 376, 42, 376, 0};
        game.launchPad = LandingPad{60, 344, 62, 344, 0};
        game.moonPad = LandingPad{590, 365, 592, 365, 0};
        game.comMod = Craft{300, 300, 0, 0};
    }
    // One frame's part of the lower viewscreen, with the end-of-frame erase.
    void frame() {
        drawLowerView();
        eraseCraftMarkers();
    }
    void frames(int count) {
        for (int i = 0; i < count; ++i) frame();
    }
};

// The counter climbs to 100 first, so a sample falls on every 101st frame. A sample's dot appears
// only when the next one is taken: the point (300, 300) from frame 101 shows at frame 202.
TEST_F(LowerViewTest, FirstDotAtTheSecondSample) {
    frames(100);
    EXPECT_EQ(game.trailIndex, 0);
    EXPECT_EQ(game.trailFrameCount, 100);
    frame();
    EXPECT_EQ(game.trailIndex, 1);
    EXPECT_EQ(game.trailFrameCount, 0);
    EXPECT_EQ(game.flightPathTrail[1].x, 300);
    EXPECT_EQ(game.flightPathTrail[1].y, 300);
    EXPECT_EQ(lowerCount(14), 0) << "the first sample shows no dot yet";
    game.comMod = Craft{310, 300, 0, 0};
    frames(101);
    EXPECT_EQ(game.trailIndex, 2);
    EXPECT_EQ(pixelAt(300, 300), 14);
    EXPECT_EQ(lowerCount(14), 1);
    EXPECT_EQ(game.flightPathTrail[0].x, 0) << "row 0 is never written";
}

TEST_F(LowerViewTest, The201stSampleErasesTheFirst) {
    // Row n lies at x = 100 + n, so a pixel tells which row drew it: 101 is row 1, 300 is row 200.
    for (int row = 1; row <= trailRows; ++row) game.flightPathTrail[row] = TrailPoint{100.0 + row, 400};
    game.trailIndex = 200;
    // With the counter at 100 the very next frame takes a sample, and the index wraps from 200 to
    // 1.
    game.trailFrameCount = 100;
    game.fullRedraw = 1;
    game.comMod = Craft{300, 300, 0, 0};
    frame();
    EXPECT_EQ(game.fullRedraw, 0);
    EXPECT_EQ(game.trailIndex, 1);
    EXPECT_EQ(pixelAt(101, 400), 0) << "the oldest dot goes";
    EXPECT_EQ(pixelAt(102, 400), 14);
    EXPECT_EQ(pixelAt(300, 400), 14) << "the 200th sample shows";
    EXPECT_EQ(game.flightPathTrail[1].x, 300);
}

TEST_F(LowerViewTest, FullRepaintClearsAndDrawsEveryRow) {
    // Colour 3 stands for old contents; none of it may survive the repaint.
    fillBox(1, 250, 638, 478, 3);
    game.flightPathTrail[7] = TrailPoint{200, 260};
    // Fractions round to the nearest pixel: 210.4 gives 210 and 470.6 gives 471.
    game.flightPathTrail[150] = TrailPoint{210.4, 470.6};
    game.fullRedraw = 1;
    frame();
    EXPECT_EQ(lowerCount(3), 0);
    EXPECT_EQ(pixelAt(200, 260), 14);
    EXPECT_EQ(pixelAt(210, 471), 14);
    EXPECT_EQ(pixelAt(0, 249), 8);
    EXPECT_EQ(pixelAt(639, 479), 8);
}

TEST_F(LowerViewTest, InfoModeSamplesButDrawsNoTrail) {
    game.infoMode = 1;
    game.fullRedraw = 1;
    game.flightPathTrail[1] = TrailPoint{200, 300};
    game.trailIndex = 1;
    game.trailFrameCount = 100;
    frame();
    EXPECT_EQ(game.trailIndex, 2);
    EXPECT_EQ(game.flightPathTrail[2].x, 300);
    EXPECT_EQ(lowerCount(14), 0);
    EXPECT_EQ(lowerCount(4), 0) << "no map under the panel";
    // Back to the map: the repaint shows the samples taken meanwhile.
    game.infoMode = 0;
    // Without a full repaint the dot of row 1 would not come back, since an ordinary frame adds
    // dots only as samples are taken.
    game.fullRedraw = 1;
    frame();
    EXPECT_EQ(pixelAt(200, 300), 14);
    // Row 2 of the trail and the command module share this pixel, so erasing the craft takes the
    // trail dot with it.
    EXPECT_EQ(pixelAt(300, 300), 0) << "the craft dot is erased at the frame's end";
}

TEST_F(LowerViewTest, SystemMapInEveryPhase) {
    game.flightPhase = FlightPhase::ReturnToEarth;
    // Called without the erase that frame() adds, so the command module's dot is still there to be
    // checked.
    drawLowerView();
    EXPECT_EQ(pixelAt(50, 360 - 18), 15) << "Earth";
    EXPECT_EQ(pixelAt(592 + 5, 360), 15) << "Moon";
    EXPECT_EQ(pixelAt(592 - 40, 360), 4) << "separation circle";
    EXPECT_EQ(pixelAt(41, 366), 12);
    EXPECT_EQ(pixelAt(51, 344), 9);
    EXPECT_EQ(pixelAt(591, 375), 10);
    EXPECT_EQ(pixelAt(300, 300), 10) << "command module dot";
}

TEST_F(LowerViewTest, LanderDotOnlyOnceReleased) {
    game.lander = Craft{310, 300, 0, 0};
    drawLowerView();
    EXPECT_EQ(pixelAt(310, 300), 0);
    game.separationStage = SeparationStage::Turning;
    drawLowerView();
    EXPECT_EQ(pixelAt(310, 300), 12);
    eraseCraftMarkers();
    EXPECT_EQ(pixelAt(310, 300), 0);
    EXPECT_EQ(pixelAt(300, 300), 0);
}

TEST_F(LowerViewTest, EraseOutsideTheViewChangesNothing) {
    drawLowerView();
    setViewport(lowerView.x1, lowerView.y1, lowerView.x2, lowerView.y2, viewFrameColour);
    // Both craft move after the draw to points above row 250. The erase must go by these present
    // positions: clearing the dot drawn at (300, 300) would leave the count one short.
    game.lander = Craft{0, 0, 0, 0};
    game.comMod = Craft{100, 100, 0, 0};
    fillBox(0, 0, 639, 479, 5);  // clipped to the lower viewscreen
    eraseCraftMarkers();
    EXPECT_EQ(lowerCount(5), 638 * 229);
}
}  // namespace
