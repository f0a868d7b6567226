// The info panel: labels, number formats and colours of its rows.
#include "core/world.h"
#include "display/services.h"
#include "display/viewscreens.h"
#include "tests/test_support.h"

namespace {
// Cells (row, first column .. first column + length - 1) in pixels.
int inkOfColour(int colour, int row, int column, int length) {
    // Rows and columns count from 1, cells are 8 pixels wide and 16 high, and both corners are
    // inclusive. Row 17, column 42, length 20 covers x 328 to 487 and y 256 to 271, so cells next
    // to each other share no pixel.
    return countColour(colour, (column - 1) * 8, (row - 1) * 16, (column + length - 1) * 8 - 1, row * 16 - 1);
}

class InfoPanelTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        game.zoomLevel = 3;
        game.throttle = world.fullPower;
        game.comModFuel = 250;
        game.landerFuel = 120;
        // An altitude row shows the distance less the zero altitude, times 1000: 0.25 here gives
        // 250, and 500 for the Moon gives 500000.
        game.comModDistEarth = world.earthAltitudeZero + 0.25;
        game.comModDistMoon = world.moonAltitudeZero + 500;
    }
};

TEST_F(InfoPanelTest, ShipRowsBeforeSeparation) {
    // The speed is 0.5003, or 500.3 thousandths, so the row's 500 also shows that the fraction is
    // dropped.
    game.comMod.vx = 0.3005;
    game.comMod.vy = -0.4;
    drawInfoPanel();
    EXPECT_EQ(textOnRow(17, 70, 9), "Zoom: 3  ");
    EXPECT_EQ(textOnRow(17, 2, 25), "Altitude (Earth)  : 250  ");
    EXPECT_EQ(textOnRow(18, 2, 28), "Altitude (Moon)   : 500000  ");
    EXPECT_EQ(textOnRow(17, 42, 21), "Fuel (ComMod) : 250  ");
    EXPECT_EQ(textOnRow(18, 42, 21), "Fuel (Lander) : 120  ");
    EXPECT_EQ(textOnRow(20, 2, 28), "Throttle : 100 % (Inactive) ");
    EXPECT_EQ(textOnRow(21, 2, 15), "Relative Speed ");
    EXPECT_EQ(textOnRow(22, 4, 16), "Planetary: 500  ");
    EXPECT_EQ(textOnRow(23, 4, 19), "ComMod   : N/A     ");
}

TEST_F(InfoPanelTest, BothCraftAboutTheMoonOnceSeparated) {
    game.separationStage = SeparationStage::Separated;
    game.comModDistMoon = world.moonAltitudeZero + 2;
    // Below the zero altitude the row prints -500, the minus sign taking the cell that is blank
    // before a positive number.
    game.landerDistMoon = world.moonAltitudeZero - 0.5;
    game.comMod.vx = 0.1;
    // The lander's speed is about 0.0504, hence Planetary 50. The command module's 0.1 would give
    // 100, so the row follows the lander once separated.
    game.lander.vx = 0.0405;
    game.lander.vy = 0.03;
    game.engineOn = 1;
    drawInfoPanel();
    EXPECT_EQ(textOnRow(17, 2, 26), "Altitude (ComMod) : 2000  ");
    EXPECT_EQ(textOnRow(18, 2, 26), "Altitude (Lander) :-500   ");
    EXPECT_EQ(textOnRow(20, 19, 10), "(Burning) ");
    EXPECT_EQ(textOnRow(22, 4, 16), "Planetary: 50   ");
    // Relative (0.0595, -0.03): 66.6... thousandths, floored.
    EXPECT_EQ(textOnRow(23, 4, 16), "ComMod   : 66   ");
}

TEST_F(InfoPanelTest, AltitudesPrintAtSinglePrecision) {
    game.comModDistEarth = 18.0416;
    drawInfoPanel();
    // (18.0416 - 17.899999618530273) * 1000, held in single precision.
    EXPECT_EQ(textOnRow(17, 2, 30), "Altitude (Earth)  : 141.6004  ");
    // The label and the blank after it fill columns 2 to 21, so the digits start at column 22.
    EXPECT_EQ(textOnRow(17, 22, 5), "141.6");
}

struct FuelCase {
    double comModFuel, landerFuel;
    bool comModRed, landerRed;
};

// GoogleTest finds this by argument lookup, so it must stay in the namespace of FuelCase. Without
// it a failing case is printed as raw bytes.
void PrintTo(const FuelCase& c, std::ostream* out) { *out << "comMod" << c.comModFuel << "_lander" << c.landerFuel; }

class FuelColourTest : public InfoPanelTest, public ::testing::WithParamInterface<FuelCase> {};

TEST_P(FuelColourTest, LowTankRowIsLightRed) {
    game.comModFuel = GetParam().comModFuel;
    game.landerFuel = GetParam().landerFuel;
    drawInfoPanel();
    // Red and white ink are both counted, so a row drawn partly in each colour fails.
    EXPECT_EQ(inkOfColour(12, 17, 42, 20) > 0, GetParam().comModRed);
    EXPECT_EQ(inkOfColour(15, 17, 42, 20) > 0, !GetParam().comModRed);
    EXPECT_EQ(inkOfColour(12, 18, 42, 20) > 0, GetParam().landerRed);
    EXPECT_EQ(inkOfColour(15, 18, 42, 20) > 0, !GetParam().landerRed);
    // The rest of the panel, and the colour it leaves, are white.
    EXPECT_EQ(inkOfColour(12, 20, 1, 80) + inkOfColour(12, 23, 1, 80), 0);
    EXPECT_EQ(display.foregroundColour, 15);
}

// The limit is exclusive: 30 stays white and 29.99 turns red. The last two cases each run one tank
// low, showing that the rows are coloured separately.
INSTANTIATE_TEST_SUITE_P(Boundary, FuelColourTest,
                         ::testing::Values(FuelCase{30, 30, false, false}, FuelCase{29.99, 120, true, false},
                                           FuelCase{250, 0, false, true}));

TEST_F(InfoPanelTest, LowestPowerSetting) {
    // Two blanks follow the shorter "10 %", which keeps the engine state at column 19, as with
    // "100 %".
    game.throttle = world.powerSettings[0];
    drawInfoPanel();
    EXPECT_EQ(textOnRow(20, 2, 27), "Throttle : 10 %  (Inactive)");
}
}  // namespace
