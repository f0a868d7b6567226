// The zoom viewscreen: pad crosses, craft dots, outlines at the zoom and the
// path tracer's dots.
#include "core/world.h"
#include "display/services.h"
#include "display/viewscreens.h"
#include "tests/test_support.h"

namespace {
// Covers the inside of the view only; the frame's pixels at column 321, column 639 and row 243
// stay out of the count.
int zoomCount(int colour) { return countColour(colour, 322, 1, 638, 242); }

// An upright cross of two 21-pixel strokes centred on (x, y).
void expectCross(int x, int y, int colour) {
    // A full count of 21 shows that the stroke has no gaps, and the pixels just past the top and
    // right ends show that it is no longer than that.
    EXPECT_EQ(countColour(colour, x, y - 10, x, y + 10), 21) << "vertical stroke at " << x << ", " << y;
    EXPECT_EQ(countColour(colour, x - 10, y, x + 10, y), 21) << "horizontal stroke at " << x << ", " << y;
    EXPECT_NE(pixelAt(x, y - 11), colour);
    EXPECT_NE(pixelAt(x + 11, y), colour);
}

class ZoomViewTest : public GameTest {
protected:
    // The craft in focus is drawn at (482, 120), so at zoom 3 a point (x, y) belongs at 482 + (x -
    // 300) * 3 and 120 + (y - 100) * 3. The tracer is off to keep its dots out of the colour
    // counts.
    void SetUp() override {
        GameTest::SetUp();
        game.zoomLevel = 3;
        game.tracerOn = 0;
        game.comMod = Craft{300, 100, 0, 0};  // far from both bodies
        game.earthPad = LandingPad{280, 80, 282, 80, 0};
        game.launchPad = LandingPad{320, 90, 320, 92, 0};
        game.moonPad = LandingPad{300, 130, 300, 130, 0};
    }
};

TEST_F(ZoomViewTest, PadCrossesAtTheZoomAndUpright) {
    game.heading = 180;  // the sprite leaves its turn behind
    drawCloseUpView();
    drawZoomView();
    // The cross lies midway between the pad's two points: 280 and 282 give 281, which is 19 left
    // of the craft and so 57 pixels at zoom 3.
    expectCross(482 - 19 * 3, 120 - 20 * 3, 12);
    expectCross(482 + 20 * 3, 120 - 9 * 3, 9);
    expectCross(482, 120 + 30 * 3, 10);
    EXPECT_EQ(pixelAt(321, 0), 8);
    EXPECT_EQ(pixelAt(639, 243), 8);
}

TEST_F(ZoomViewTest, FocusDotAndComModDotOnceSeparated) {
    game.separationStage = SeparationStage::Separated;
    game.flightPhase = FlightPhase::LanderDescent;
    game.lander = Craft{301, 101, 0, 0};
    drawZoomView();
    // The focus has moved to the lander, so the command module, one unit up and to the left,
    // appears 3 pixels away each way.
    EXPECT_EQ(pixelAt(482, 120), 12);
    EXPECT_EQ(pixelAt(482 - 3, 120 - 3), 10);
    EXPECT_EQ(zoomCount(12), 1) << "no Earth pad crosses once separated";
    EXPECT_EQ(zoomCount(9), 0);
    expectCross(482 - 3, 120 + 29 * 3, 10);
}

TEST_F(ZoomViewTest, OutlinesAndSeparationCircleScaleWithZoom) {
    game.zoomLevel = 10;
    // The craft is 45 left of x = 592. A circle of radius 40 round that point crosses the row 5
    // units to the craft's right, which is 50 pixels at zoom 10 and 5 at zoom 1.
    game.comMod = Craft{592 - 45, 360, 0, 0};
    game.flightPhase = FlightPhase::ToMoon;
    drawZoomView();
    EXPECT_EQ(pixelAt(482 + 50, 120), 4) << "separation circle at radius 400, 50 pixels to the right";
    game.zoomLevel = 1;
    drawZoomView();
    EXPECT_EQ(pixelAt(482 + 45 - 40, 120), 4);
    EXPECT_EQ(pixelAt(482 + 45 - 5, 120), 8) << "Moon outline of radius 5";
    game.flightPhase = FlightPhase::ReturnToEarth;
    drawZoomView();
    // The earlier pictures held this colour, so a count of zero also shows that the view wipes
    // what it drew before.
    EXPECT_EQ(zoomCount(4), 0);
}

TEST_F(ZoomViewTest, TracerDotsFollowTheCoastingPath) {
    game.tracerOn = 1;
    game.earthGravity = world.earthGravity;
    game.moonGravity = world.moonGravity;
    game.zoomLevel = 10;
    game.comMod = Craft{70, 360, 0, 0};  // at rest 20 to the right of the Earth's centre
    drawZoomView();
    // The first step takes the pull of both bodies into the velocity, then
    // moves five time units: about 0.47 units towards the Earth.
    EXPECT_EQ(pixelAt(477, 120), 1);
    EXPECT_EQ(countColour(1, 322, 121, 638, 242) + countColour(1, 322, 1, 638, 119), 0)
        << "a fall along the axis stays on its row";
    // The range stops at column 476 to leave out the first dot, which 0.47 units at zoom 10 put at
    // 477.
    EXPECT_GT(countColour(1, 322, 120, 476, 120), 0) << "later dots fall further";
}

TEST_F(ZoomViewTest, TracerDrawsFortyDotsAtMost) {
    game.tracerOn = 1;
    game.earthGravity = world.earthGravity;
    game.moonGravity = world.moonGravity;
    game.zoomLevel = 1;
    game.comMod = Craft{300, 300, 0.2, 0.1};
    drawZoomView();
    // Dots that share a pixel count once and dots outside the view not at all, so only bounds can
    // be tested.
    const int dots = zoomCount(1);
    EXPECT_GT(dots, 10);
    EXPECT_LE(dots, 40);
}

TEST_F(ZoomViewTest, NoTracerWhenOffOrCommandModuleLost) {
    game.earthGravity = world.earthGravity;
    game.moonGravity = world.moonGravity;
    game.comMod = Craft{300, 300, 0.2, 0.1};
    game.tracerOn = 0;
    drawZoomView();
    EXPECT_EQ(zoomCount(1), 0);
    game.tracerOn = 1;
    game.comModStatus = CraftStatus::Collided;
    drawZoomView();
    EXPECT_EQ(zoomCount(1), 0);
    // The module is made whole again so that the lander's wreck is the only damage in the last
    // case.
    game.comModStatus = CraftStatus::Intact;
    game.landerStatus = CraftStatus::CrashedMoon;
    drawZoomView();
    EXPECT_GT(zoomCount(1), 0) << "a wrecked lander's path is still predicted";
}
}  // namespace
