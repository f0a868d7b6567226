// The contact tests: what the two craft have touched this frame, and the
// mission phases and craft statuses that follow from it.
//
// Distances are those of the positions at the start of the frame, speeds
// those after this frame's motion. Distances and relative speeds must be
// strictly below their limits; landing speeds may equal theirs; a pad is hit
// only strictly between its two ends.
#include <cmath>

#include "core/world.h"
#include "display/services.h"
#include "sim/flight_sim.h"

namespace {

constexpr int statusRow = 27;
constexpr int statusColumn = 2;
constexpr std::string_view lonelyComModCrash = "The command module crashed on the earth. Darn.           ";

bool slowerThan(const Craft& craft, double limit) { return std::abs(craft.vx) <= limit && std::abs(craft.vy) <= limit; }

bool onPad(const LandingPad& pad, double span) {
    return pad.angle < game.surfaceAngle && game.surfaceAngle < pad.angle + span;
}

void comModOnEarth() {
    if (!(game.comModDistEarth < world.earthContactRadius)) return;
    if (game.separationStage != SeparationStage::Docked) {
        printLine(lonelyComModCrash);
        game.comModStatus = CraftStatus::CrashedEarth;
    } else if (game.flightPhase == FlightPhase::ReturnToEarth && slowerThan(game.comMod, world.earthLandingSpeed)) {
        if (onPad(game.earthPad, world.earthPadSpan))
            game.flightPhase = FlightPhase::Accomplished;
        else
            game.comModStatus = CraftStatus::MissedPad;
    } else {
        game.comModStatus = CraftStatus::CrashedEarth;
    }
}

void landOnMoonPad() {
    game.flightPhase = FlightPhase::LanderLanded;
    game.lander.vx = 0;
    game.lander.vy = 0;
    const PadPlacement onPad = placeOnPad(game.moonPad, world.moonCentre.x);
    game.lander.x = onPad.x;
    game.lander.y = onPad.y;
    game.engineOn = 0;
    game.heading = onPad.heading;
}

void landerComingDown() {
    if (!(game.landerDistMoon < world.moonContactRadiusDescent && game.flightPhase == FlightPhase::LanderDescent))
        return;
    if (!slowerThan(game.lander, world.moonLandingSpeed))
        game.landerStatus = CraftStatus::CrashedMoon;
    else if (onPad(game.moonPad, world.moonPadSpan))
        landOnMoonPad();
    else
        game.landerStatus = CraftStatus::MissedPad;
}

void rejoining() {
    if (game.flightPhase != FlightPhase::LanderAscent) return;
    const double dx = game.lander.x - game.comMod.x;
    const double dy = game.lander.y - game.comMod.y;
    if (!(std::sqrt(dx * dx + dy * dy) < world.dockingDistance)) return;
    if (std::abs(game.comMod.vx - game.lander.vx) < world.dockingSpeed &&
        std::abs(game.comMod.vy - game.lander.vy) < world.dockingSpeed) {
        game.flightPhase = FlightPhase::ReturnToEarth;
        game.heading = static_cast<std::int16_t>(world.headingAfterDocking);
        game.separationStage = SeparationStage::Docked;
    } else {
        game.landerStatus = CraftStatus::Collided;
        game.comModStatus = CraftStatus::Collided;
    }
}

}  // namespace

void checkContacts() {
    setTextCursor(statusRow, statusColumn);
    comModOnEarth();
    if (game.comModDistMoon < world.moonContactRadiusComMod) game.comModStatus = CraftStatus::CrashedMoon;
    if (game.landerDistEarth < world.earthContactRadius) game.landerStatus = CraftStatus::CrashedEarth;
    landerComingDown();
    if (game.landerDistMoon < world.moonContactRadiusAscent && game.flightPhase == FlightPhase::LanderAscent)
        game.landerStatus = CraftStatus::CrashedMoon;
    rejoining();
}
