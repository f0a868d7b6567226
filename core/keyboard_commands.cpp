// The keyboard commands of the flight. One typed key a frame, compared whole
// with each command in turn; the engine and the rotation follow the held
// Shift, Alt and Ctrl keys afresh every frame.
#include "core/keyboard_commands.h"

#include <array>
#include <string>

#include "core/game_state.h"
#include "core/main_loop.h"
#include "core/snapshot.h"
#include "core/world.h"
#include "display/services.h"
#include "pages/pages.h"

namespace {

constexpr double restartQuestion = 0;
constexpr double endQuestion = 1;

// The power keys 1..9 and 0, each also as the character it gives with Shift
// held on a US keyboard, since Shift is the engine key.
struct PowerKey {
    char plain, shifted;
};
constexpr std::array<PowerKey, 10> powerKeys{{
    {'1', '!'},
    {'2', '@'},
    {'3', '#'},
    {'4', '$'},
    {'5', '%'},
    {'6', '^'},
    {'7', '&'},
    {'8', '*'},
    {'9', '('},
    {'0', ')'},
}};

bool keyIs(const std::string& key) { return game.key == key; }
bool keyIsEither(char plain, char shifted) {
    return game.key == std::string(1, plain) || game.key == std::string(1, shifted);
}

bool bothCraftIntact() { return game.comModStatus == CraftStatus::Intact && game.landerStatus == CraftStatus::Intact; }

// The flight keys act only while the craft they fly is intact.
bool controlledCraftIntact() {
    const CraftStatus status = game.separationStage == SeparationStage::Docked ? game.comModStatus : game.landerStatus;
    return status == CraftStatus::Intact;
}

void pagesAndSnapshot() {
    if (keyIs(keys::F1)) showHelpPages();
    if (keyIs(keys::F2)) {
        confirmPrompt(restartQuestion, game.restartConfirmed);
        if (game.restartConfirmed != 0) restartProgram();
    }
    if (keyIs(keys::esc)) {
        confirmPrompt(endQuestion, game.endConfirmed);
        if (game.endConfirmed != 0) showCreditsScreen();
    }
    if (keyIs(keys::F5)) restoreSnapshot();
    if (keyIs(keys::F9) && bothCraftIntact()) takeSnapshot();
}

void displayToggles() {
    if (keyIs(keys::enter)) {
        game.infoMode = game.infoMode == 0 ? 1 : 0;
        game.fullRedraw = 1;
    }
    if (keyIs("y")) game.realTimeDelay = game.realTimeDelay == world.realTimeDelay ? 0 : world.realTimeDelay;
    if (keyIs("t")) game.tracerOn = game.tracerOn == 0 ? 1 : 0;
    if (keyIsEither('=', '+')) game.zoomLevel = game.zoomLevel + 1;
    if (keyIsEither('-', '_')) game.zoomLevel = game.zoomLevel - 1;
    if (game.zoomLevel < world.zoomMin) game.zoomLevel = world.zoomMin;
    if (game.zoomLevel > world.zoomMax) game.zoomLevel = world.zoomMax;
}

// The lander may leave only close to the Moon. The distance is last frame's;
// before the first frame of a game it is still 0, so the ship standing on the
// launch pad is ruled out by its phase.
bool separationInRange() {
    return game.separationStage == SeparationStage::Docked && game.flightPhase != FlightPhase::ReadyOnEarth &&
           game.comModDistMoon < world.separationRange;
}

void turn(int degrees) { game.heading = static_cast<std::int16_t>(game.heading + degrees); }

void flightControls() {
    const auto held = [](std::uint8_t bits) { return (game.shiftFlags & bits) != 0; };
    game.engineOn = held(shiftBits::rightShift | shiftBits::leftShift) ? 1 : 0;
    for (std::size_t i = 0; i < powerKeys.size(); ++i)
        if (keyIsEither(powerKeys[i].plain, powerKeys[i].shifted)) game.throttle = world.powerSettings[i];
    if (held(shiftBits::alt)) turn(world.rotationStep);
    if (held(shiftBits::ctrl)) turn(-world.rotationStep);
    if (game.heading < 0) turn(360);
    if (game.heading > 360) turn(-360);
    if (keyIs("s") && separationInRange()) game.separationStage = SeparationStage::Turning;
}

}  // namespace

void processKeys() {
    pagesAndSnapshot();
    displayToggles();
    if (controlledCraftIntact())
        flightControls();
    else
        game.engineOn = 0;
}
