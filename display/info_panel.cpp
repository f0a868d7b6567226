// The info panel of the lower viewscreen: zoom, altitudes, fuel, power,
// engine state and speeds, printed over the previous frame's figures.
#include <cmath>

#include "core/world.h"
#include "display/services.h"
#include "display/viewscreens.h"

namespace {
// Turns the shared game and world state into text at fixed cells of the lower view, one helper per
// group of figures. Nothing is cleared here, so labels and padding must cover what was printed
// before. The text colour carries over between helpers: printFuel may leave it red, and
// printPower, which must follow, sets it back.
constexpr int lowFuel = 30;
constexpr int lowFuelColour = 12;  // light red

// Altitudes are figured in thousandths and shown to single precision.
void printAltitude(std::string_view label, double distance, double altitudeZero) {
    printText(label);
    printNumber(static_cast<float>((distance - altitudeZero) * 1000), Precision::Single, true);
}

void printWhole(double value) { printNumber(value, Precision::Double, true); }

// Length of the velocity vector in thousandths, rounded down: components 1 and 1 give 1414.
double speedOf(double vx, double vy) { return std::floor(std::sqrt(vx * vx + vy * vy) * 1000); }

// Both stages' labels are 19 characters long, so either pair overwrites the other completely.
void printAltitudes() {
    setTextCursor(17, 2);
    if (game.separationStage != SeparationStage::Separated) {
        printAltitude("Altitude (Earth)  :", game.comModDistEarth, world.earthAltitudeZero);
        setTextCursor(std::nullopt, 2);
        printAltitude("Altitude (Moon)   :", game.comModDistMoon, world.moonAltitudeZero);
    } else {
        printAltitude("Altitude (ComMod) :", game.comModDistMoon, world.moonAltitudeZero);
        setTextCursor(std::nullopt, 2);
        printAltitude("Altitude (Lander) :", game.landerDistMoon, world.moonAltitudeZero);
    }
}

// The unrounded fuel is compared, so 29.9 prints as 29 in red while exactly 30 stays normal.
void printFuel(int row, std::string_view label, double fuel) {
    setColour(fuel < lowFuel ? lowFuelColour : viewColour::text);
    setTextCursor(row, 42);
    printText(label);
    printWhole(std::floor(fuel));
}

void printPower() {
    setColour(viewColour::text);
    setTextCursor(20, 2);
    printText("Throttle :");
    // A throttle of 0.0015 gives 150 / 2.99, shown as 50.
    printNumber(std::floor(game.throttle * 100000 / single(2.99)), Precision::Double, false);
    printLine("% ");
    setTextCursor(20, 19);
    // Both texts are ten characters, so neither leaves remains of the other.
    printLine(game.engineOn == 0 ? "(Inactive)" : "(Burning) ");
}

void printSpeeds() {
    setTextCursor(21, 2);
    printLine("Relative Speed");
    setTextCursor(22, 4);
    printText("Planetary:");
    printWhole(speedOf(focusCraft().vx, focusCraft().vy));
    setTextCursor(23, 4);
    printText("ComMod   :");
    if (game.separationStage != SeparationStage::Separated)
        printLine(" N/A    ");
    else
        printWhole(speedOf(game.comMod.vx - game.lander.vx, game.comMod.vy - game.lander.vy));
}
}  // namespace

void drawInfoPanel() {
    setTextCursor(17, 70);
    printText("Zoom:");
    printWhole(game.zoomLevel);
    printAltitudes();
    printFuel(17, "Fuel (ComMod) :", game.comModFuel);
    printFuel(18, "Fuel (Lander) :", game.landerFuel);
    printPower();
    printSpeeds();
}
