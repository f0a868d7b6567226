// The close-up viewscreen: the focus craft, outlines and pads about it, the
// separation circle and the speed warning light.
#include "core/world.h"
#include "display/services.h"
#include "display/viewscreens.h"
#include "tests/test_support.h"

namespace {
// Counts inside the frame only: the border lies on column 0, column 319 and row 243, so a frame
// pixel of the same colour never enters the count.
int closeUpCount(int colour) { return countColour(colour, 1, 1, 318, 242); }

// The focus stays on the command module through the three stages before Separated. Addresses are
// compared, because equal craft values would not show which object was returned.
TEST_F(GameTest, FocusCraftIsTheLanderOnlyOnceSeparated) {
    for (SeparationStage stage : {SeparationStage::Docked, SeparationStage::Turning, SeparationStage::Releasing}) {
        game.separationStage = stage;
        EXPECT_EQ(&focusCraft(), &game.comMod);
    }
    game.separationStage = SeparationStage::Separated;
    EXPECT_EQ(&focusCraft(), &game.lander);
}

TEST_F(GameTest, CloseUpViewIsFramedAndCleared) {
    // Colour 3 covers the screen first, so a pixel the view failed to clear, or one it painted
    // outside its frame, shows up.
    fillBox(0, 0, 639, 479, 3);
    game.comMod = Craft{300, 100, 0, 0};  // far from both bodies
    drawCloseUpView();
    EXPECT_EQ(pixelAt(0, 0), 8);
    EXPECT_EQ(pixelAt(319, 243), 8);
    EXPECT_EQ(pixelAt(100, 243), 8);
    EXPECT_EQ(closeUpCount(3), 0);
    EXPECT_EQ(pixelAt(320, 100), 3) << "nothing outside the frame";
}

TEST_F(GameTest, EarthOutlineCentredFarBelowTheView) {
    // The view is centred on the ship at (160, 120) with 100 pixels to a unit: 18.5 units put the
    // Earth's centre on row 1970, and an outline on row 190 has a radius of 1780 pixels.
    game.comMod = Craft{50, 360 - 18.5, 0, 0};  // Earth centre 1850 pixels below
    game.comModDistEarth = 18.5;
    drawCloseUpView();
    EXPECT_EQ(pixelAt(160, 190), 7);
    // At the sides, 159 columns from the middle, the arc has dropped only about 159² / (2 · 1780)
    // = 7 rows, so rows 185 to 200 hold all of it.
    EXPECT_GT(countColour(7, 1, 185, 318, 200), 250) << "the outline crosses the whole view";
    // The warning light's rim is drawn in colour 8 as well, so its corner is taken off the count
    // before the Moon outline is ruled out.
    EXPECT_EQ(closeUpCount(8) - countColour(8, 300, 225, 318, 242), 0) << "no Moon outline";
}

struct PadCase {
    SeparationStage stage;
    FlightPhase phase;
    double distEarth, distMoon;
    bool earthPads, moonPad, separationCircle;
};

// GoogleTest finds this overload through the argument's namespace and prints the case readably in
// a failure instead of dumping its bytes.
void PrintTo(const PadCase& c, std::ostream* out) {
    *out << "stage" << int(c.stage) << "_phase" << int(c.phase) << "_earth" << c.distEarth << "_moon" << c.distMoon;
}

class CloseUpPadsTest : public GameTest, public ::testing::WithParamInterface<PadCase> {};

// Pads laid across the view whatever the real geometry: the distances alone
// decide which of them are drawn.
TEST_P(CloseUpPadsTest, PadsFollowDistanceAndStage) {
    const PadCase& c = GetParam();
    game.separationStage = c.stage;
    game.flightPhase = c.phase;
    game.comMod = Craft{300, 100, 0, 0};
    // With both craft in one place the view has the same centre whichever of them is in focus, so
    // the pad rows below hold for the Separated case too.
    game.lander = game.comMod;
    game.comModDistEarth = c.distEarth;
    game.comModDistMoon = c.distMoon;
    // Offsets of 0.5, 0.6 and 0.7 units below the ship become 50, 60 and 70 pixels, that is rows
    // 170, 180 and 190; the pads reach from column 60 to 260, so column 100 meets all three.
    game.earthPad = LandingPad{299, 100.5, 301, 100.5, 0};
    game.launchPad = LandingPad{299, 100.6, 301, 100.6, 0};
    game.moonPad = LandingPad{299, 100.7, 301, 100.7, 0};
    drawCloseUpView();
    // Comparing the two booleans checks absence as well as presence; one flag covers both pads on
    // the Earth.
    EXPECT_EQ(pixelAt(100, 170) == 12, c.earthPads);
    EXPECT_EQ(pixelAt(100, 180) == 9, c.earthPads);
    EXPECT_EQ(pixelAt(100, 190) == 10, c.moonPad);
    EXPECT_EQ(closeUpCount(4) > 0, c.separationCircle);
}

using S = SeparationStage;
using P = FlightPhase;
// Both limits are strict: 259.9 shows the Earth pads and 260 does not, 249.9 shows the Moon pad
// and 250 does not. Once separated, a command module 100 from the Earth and 900 from the Moon
// still gives the Moon pad alone.
INSTANTIATE_TEST_SUITE_P(
    Limits, CloseUpPadsTest,
    ::testing::Values(PadCase{S::Docked, P::ReadyOnEarth, 259.9, 300, true, false, false},
                      PadCase{S::Docked, P::ToMoon, 260, 249.9, false, true, false},  // circle centre out of reach
                      PadCase{S::Docked, P::ToMoon, 300, 250, false, false, false},
                      PadCase{S::Turning, P::ToMoon, 100, 100, true, true, false},
                      PadCase{S::Separated, P::LanderDescent, 100, 900, false, true, false},
                      PadCase{S::Releasing, P::ReturnToEarth, 300, 30, false, true, false}));

TEST_F(GameTest, SeparationCircleArcPassesThroughTheShipAtForty) {
    game.flightPhase = FlightPhase::ToMoon;
    game.comMod = Craft{552, 360, 0, 0};
    game.comModDistMoon = 40;
    game.comModDistEarth = 502;
    drawCloseUpView();
    // A radius of 40 units is 4000 pixels, so over the 120 rows above or below the ship the arc
    // bends by only 120² / 8000 = 1.8 columns and stays in this narrow band.
    EXPECT_GT(countColour(4, 155, 1, 175, 242), 230) << "the arc crosses the view top to bottom";
    EXPECT_EQ(countColour(4, 1, 1, 150, 242) + countColour(4, 180, 1, 318, 242), 0);
    EXPECT_EQ(pixelAt(160, 120), 4) << "the circle covers the ship";
}

// Same place and Moon distance as in the test before, so the phase alone keeps the circle away.
TEST_F(GameTest, SeparationCircleOnlyFlyingToTheMoon) {
    game.comMod = Craft{552, 360, 0, 0};
    game.comModDistMoon = 40;
    for (FlightPhase phase : {FlightPhase::ReadyOnEarth, FlightPhase::ReturnToEarth}) {
        game.flightPhase = phase;
        drawCloseUpView();
        EXPECT_EQ(closeUpCount(4), 0);
    }
}

TEST_F(GameTest, MoonOutlineFarAwayDrawsNothing) {
    game.comMod = Craft{50, 360 - 17.95, 0, 0};  // on the Earth: the Moon 54 thousand pixels away
    game.comModDistEarth = 17.95;
    game.comModDistMoon = 542;
    drawCloseUpView();
    EXPECT_EQ(closeUpCount(8) - countColour(8, 300, 225, 318, 242), 0);
}

struct LightCase {
    FlightPhase phase;
    Craft comMod, lander;
    bool lit;
};

void PrintTo(const LightCase& c, std::ostream* out) {
    *out << "phase" << int(c.phase) << "_cm" << c.comMod.vx << "," << c.comMod.vy << "_lm" << c.lander.vx << ","
         << c.lander.vy;
}

// The light is judged on velocities alone: the craft in all the cases share one position.
class WarningLightTest : public GameTest, public ::testing::WithParamInterface<LightCase> {};

TEST_P(WarningLightTest, LitBeyondTheNextContactsLimit) {
    const LightCase& c = GetParam();
    game.flightPhase = c.phase;
    // The lander phases need the Separated stage, which makes the lander the focus craft; the
    // other phases are drawn docked.
    game.separationStage = c.phase == FlightPhase::LanderDescent || c.phase == FlightPhase::LanderAscent
                               ? SeparationStage::Separated
                               : SeparationStage::Docked;
    game.comMod = c.comMod;
    game.lander = c.lander;
    drawCloseUpView();
    EXPECT_EQ(pixelAt(306, 235), 8) << "the rim";
    EXPECT_EQ(pixelAt(314, 235), 8);
    // The centre and a pixel off it are both read, so the light must be filled, red when lit and
    // black when not.
    EXPECT_EQ(pixelAt(310, 235), c.lit ? 12 : 0);
    EXPECT_EQ(pixelAt(308, 234), c.lit ? 12 : 0);
}

const double limit01 = single(0.1), limit005 = single(0.05), limit03 = single(0.3);
const Craft still{300, 100, 0, 0};
Craft moving(double vx, double vy) { return Craft{300, 100, vx, vy}; }

// Each axis is judged by itself: differences of 0.0499 on both axes stay dark though together they
// make 0.07. Exactly at the limit the light is dark for the two landings but lit for docking, as
// the contact tests land at their limit and collide at 0.05. Phases with no contact ahead stay
// dark even at speed 5.
INSTANTIATE_TEST_SUITE_P(
    Boundaries, WarningLightTest,
    ::testing::Values(LightCase{P::LanderDescent, still, moving(limit01, -limit01), false},
                      LightCase{P::LanderDescent, still, moving(0, 0.1001), true},
                      LightCase{P::LanderDescent, moving(5, 5), moving(-0.1001, 0), true},
                      LightCase{P::LanderAscent, moving(limit005, 0), still, true},
                      LightCase{P::LanderAscent, moving(0.3, 0.2), moving(0.3 - 0.0499, 0.2 + 0.0499), false},
                      LightCase{P::LanderAscent, moving(0, 1), moving(0, 1 - limit005 * 1.001), true},
                      LightCase{P::ReturnToEarth, moving(limit03, -limit03), still, false},
                      LightCase{P::ReturnToEarth, moving(0, -0.3001), still, true},
                      LightCase{P::ReadyOnEarth, moving(5, 5), moving(5, 5), false},
                      LightCase{P::ToMoon, moving(5, 5), moving(5, 5), false},
                      LightCase{P::LanderLanded, moving(5, 5), moving(5, 5), false},
                      LightCase{P::Accomplished, moving(5, 5), moving(5, 5), false}));
}  // namespace
