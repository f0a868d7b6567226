// The separation sequence: the ship turns to face heading 180, then lets the
// lander go just to its left with the ship's own velocity.
#include <string>

#include "core/world.h"
#include "display/services.h"
#include "sim/flight_sim.h"

namespace {

constexpr int messageRow = 17;
constexpr int messageColumn = 42;
constexpr std::string_view separationMessage = "INITIATING SEPARATION SEQUENCE...";

// Release needs exact equality, so the heading must lie a whole number of turns from the target.
// The comparison is of plain numbers, not of the shorter way round: with a target of 180, a
// heading of -90 climbs all 270 degrees.
void turnTowardsRelease() {
    setTextCursor(messageRow, messageColumn);
    printLine(separationMessage);
    if (game.heading < world.separationHeading)
        game.heading = static_cast<std::int16_t>(game.heading + world.separationTurn);
    if (game.heading > world.separationHeading)
        game.heading = static_cast<std::int16_t>(game.heading - world.separationTurn);
    if (game.heading == world.separationHeading) game.separationStage = SeparationStage::Releasing;
}

void releaseLander() {
    setTextCursor(messageRow, messageColumn);
    // 34 spaces: the message's 33 characters and one more.
    printLine(std::string(separationMessage.size() + 1, ' '));
    game.lander.x = game.comMod.x - world.landerReleaseOffset;
    game.lander.y = game.comMod.y;
    game.lander.vx = game.comMod.vx;
    game.lander.vy = game.comMod.vy;
    // From here thrust moves the lander and burns its fuel, no longer the ship's.
    game.separationStage = SeparationStage::Separated;
    game.flightPhase = FlightPhase::LanderDescent;
}

}  // namespace

void runSeparationSequence() {
    if (game.separationStage == SeparationStage::Turning) turnTowardsRelease();
    // Tested second, so the call that completes the turn also releases the lander.
    if (game.separationStage == SeparationStage::Releasing) releaseLander();
}
