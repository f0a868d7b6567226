// The craft sprites: turn prefixes, the docked ship at its headings, the
// flame, and the command module beside the lander after the release.
#include "display/services.h"
#include "display/viewscreens.h"
#include "tests/test_support.h"

namespace {
struct PrefixCase {
    std::int16_t heading;
    const char* prefix;
};

void PrintTo(const PrefixCase& c, std::ostream* out) { *out << "heading" << c.heading; }

class TurnPrefixTest : public ::testing::TestWithParam<PrefixCase> {};

TEST_P(TurnPrefixTest, RunsStraightIntoTheMacro) { EXPECT_EQ(turnPrefix(GetParam().heading), GetParam().prefix); }

INSTANTIATE_TEST_SUITE_P(Headings, TurnPrefixTest,
                         ::testing::Values(PrefixCase{135, "ta 45"}, PrefixCase{90, "ta 0"}, PrefixCase{-90, "ta-180"},
                                           PrefixCase{360, "ta 270"}, PrefixCase{0, "ta-90"}, PrefixCase{85, "ta-5"}));

// Draws the sprite the way the close-up viewscreen does: clipped to it.
void drawSprite(std::int16_t heading, std::int16_t engineOn) {
    setViewport(closeUpView.x1, closeUpView.y1, closeUpView.x2, closeUpView.y2, viewFrameColour);
    drawCraftSprite(heading, engineOn);
}

struct NoseCase {
    std::int16_t heading;
    int noseX, noseY;  // the outline's point farthest ahead
    int tailX, tailY;  // a pixel of the skirt's edge
    int aheadX, aheadY;  // just beyond the nose
};

void PrintTo(const NoseCase& c, std::ostream* out) { *out << "heading" << c.heading; }

class DockedShipTest : public GameTest, public ::testing::WithParamInterface<NoseCase> {};

TEST_P(DockedShipTest, NosePointsAlongTheHeading) {
    const NoseCase& c = GetParam();
    drawSprite(c.heading, 0);
    EXPECT_EQ(pixelAt(c.noseX, c.noseY), 7);
    EXPECT_EQ(pixelAt(c.tailX, c.tailY), 7);
    EXPECT_EQ(pixelAt(160, 120), 15) << "the body is filled white";
    EXPECT_EQ(pixelAt(c.aheadX, c.aheadY), 0);
    EXPECT_EQ(countColour(4, 143, 103, 177, 137), 0) << "no flame with the engine off";
}

INSTANTIATE_TEST_SUITE_P(Headings, DockedShipTest,
                         ::testing::Values(NoseCase{90, 160, 115, 150, 140, 160, 114}, NoseCase{180, 155, 120, 180, 130, 154, 120},
                                           NoseCase{0, 165, 120, 140, 110, 166, 120},
                                           NoseCase{270, 160, 125, 170, 100, 160, 126}));

TEST_F(GameTest, ShipAtHeading90EndsOnRow140) {
    drawSprite(90, 0);
    EXPECT_GT(countColour(7, 143, 140, 177, 140), 0);
    EXPECT_EQ(countColour(7, 143, 103, 177, 114), 0);
    EXPECT_EQ(countColour(7, 143, 141, 177, 160), 0);
}

TEST_F(GameTest, FlameHangsBelowTheEngineNotch) {
    drawSprite(90, 1);
    EXPECT_EQ(pixelAt(160, 138), 15);  // the white segment through the notch
    EXPECT_EQ(pixelAt(160, 139), 12);  // the light red stroke starts on the red top
    EXPECT_EQ(pixelAt(160, 143), 4);   // bottom of the red diamond
    EXPECT_EQ(pixelAt(162, 141), 4);
    EXPECT_EQ(pixelAt(160, 142), 12);  // the light red diamond inside it
    EXPECT_EQ(pixelAt(161, 141), 12);
}

TEST_F(GameTest, SeparatedCraftTouchRightAfterTheRelease) {
    game.separationStage = SeparationStage::Separated;
    game.comMod = Craft{555, 360, 0, 0};
    game.lander = Craft{555 - 0.04, 360, 0, 0};
    drawSprite(180, 0);
    // The command module: flat face on x 164, body 20 pixels to its right.
    EXPECT_EQ(pixelAt(164, 115), 7);
    EXPECT_EQ(pixelAt(164, 125), 7);
    EXPECT_EQ(pixelAt(169, 120), 15);
    EXPECT_EQ(pixelAt(184, 110), 7);
    EXPECT_EQ(pixelAt(184, 130), 7);
    EXPECT_EQ(pixelAt(185, 120), 0);
    // The lander, pointing left, its base against the face.
    EXPECT_EQ(pixelAt(157, 120), 7);
    EXPECT_EQ(pixelAt(160, 120), 15);
    EXPECT_EQ(pixelAt(156, 120), 0);
}

TEST_F(GameTest, LanderFlameAndNoComModFlame) {
    game.separationStage = SeparationStage::Separated;
    game.comMod = Craft{555, 360, 0, 0};
    game.lander = Craft{555, 360.5, 0, 0};  // command module 50 pixels above
    drawSprite(90, 1);
    EXPECT_EQ(pixelAt(160, 129), 4);   // bottom of the lander's red diamond
    EXPECT_EQ(pixelAt(160, 128), 12);
    EXPECT_EQ(countColour(4, 1, 1, 318, 100) + countColour(12, 1, 1, 318, 100), 0);
    EXPECT_EQ(pixelAt(165, 70), 15) << "the command module is filled";
}

TEST_F(GameTest, ComModPartlyOutsideIsDrawnButNotFilled) {
    game.separationStage = SeparationStage::Separated;
    game.comMod = Craft{555, 360, 0, 0};
    game.lander = Craft{555 - 1.56, 360, 0, 0};  // P at (316, 120): the fill point lies outside
    drawSprite(90, 0);
    EXPECT_EQ(pixelAt(316, 118), 7);
    EXPECT_EQ(countColour(15, 300, 100, 318, 140), 0);
    EXPECT_EQ(pixelAt(160, 120), 15) << "the lander is drawn as usual";
}
}  // namespace
