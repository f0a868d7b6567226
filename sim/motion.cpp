// Motion: one fixed step per frame. Velocities take this frame's gravity and
// thrust first; a craft that is still intact then moves a tenth of its
// velocity.
#include "core/world.h"
#include "sim/flight_sim.h"

namespace {

bool intact(CraftStatus status) { return status == CraftStatus::Intact; }

// The ship takes gravity from lift-off to the end of the mission, whatever
// has happened to it; it takes thrust only while the lander is still on it.
void moveComMod() {
    Craft& cm = game.comMod;
    if (game.flightPhase != FlightPhase::ReadyOnEarth && game.flightPhase != FlightPhase::Accomplished) {
        cm.vx = cm.vx + game.comModGravEarth.x + game.comModGravMoon.x;
        cm.vy = cm.vy - game.comModGravEarth.y + game.comModGravMoon.y;
    }
    if (game.separationStage == SeparationStage::Docked && intact(game.landerStatus)) {
        cm.vx = cm.vx + game.thrustX;
        cm.vy = cm.vy + game.thrustY;
    }
    if (intact(game.comModStatus)) {
        cm.x = cm.x + cm.vx * world.integrationStep;
        cm.y = cm.y + cm.vy * world.integrationStep;
    }
}

// The lander flies only between its release and the docking; standing on
// the Moon pad it takes no gravity.
void moveLander() {
    if (game.separationStage != SeparationStage::Separated || !intact(game.landerStatus)) return;
    Craft& lm = game.lander;
    if (game.flightPhase == FlightPhase::LanderDescent || game.flightPhase == FlightPhase::LanderAscent) {
        lm.vx = lm.vx + game.landerGravEarth.x + game.landerGravMoon.x;
        lm.vy = lm.vy - game.landerGravEarth.y + game.landerGravMoon.y;
    }
    lm.vx = lm.vx + game.thrustX;
    lm.vy = lm.vy + game.thrustY;
    lm.x = lm.x + lm.vx * world.integrationStep;
    lm.y = lm.y + lm.vy * world.integrationStep;
}

}  // namespace

void integrateMotion() {
    moveComMod();
    moveLander();
}
