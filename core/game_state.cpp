/*
 * Owns the shared game state.
 */
#include "core/game_state.h"

#include "display/services.h"

GameState game;

Craft& controlledCraft() {
    // Turning already selects the lander.
    return game.separationStage == SeparationStage::Docked ? game.comMod : game.lander;
}

// Wipes the snapshot too.
void resetAllVariables() { game = GameState{}; }
