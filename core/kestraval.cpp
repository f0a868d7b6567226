// The main program: title screen, new game, the frame loop and its pacing,
// the wait after the mission is accomplished, and the restart.
#include "core/main_loop.h"

#include "core/game_state.h"
#include "core/keyboard_commands.h"
#include "core/snapshot.h"
#include "core/world.h"
#include "display/services.h"
#include "display/viewscreens.h"
#include "pages/pages.h"
#include "sim/flight_sim.h"

namespace {

// A deadline this far beyond the clock was set before a midnight that passed
// while a page or a prompt was waiting for a key; the clock will not reach it
// today. The second of slack keeps the rounding of clock + delay from ever
// making an ordinary deadline look stale.
constexpr double staleDeadlineSlack = 1;

// Below this reading the clock has just passed midnight.
constexpr double justAfterMidnight = 1;

void startNewGame() {
    showTitleScreen();
    initNewGame();
    game.flightPhase = FlightPhase::ReadyOnEarth;
    placeLaunchPad();
    placeEarthPad();
    placeMoonPad();
    takeSnapshot();
}

void readKeyboard() {
    game.key = pollKey();
    game.shiftFlags = readShiftState();
}

bool deadlineStale(double reading) {
    return game.nextFrameTime > reading + game.realTimeDelay + staleDeadlineSlack;
}

void waitForDeadline() {
    for (;;) {
        const double reading = clockSeconds();
        if (reading < justAfterMidnight) return;
        if (reading >= game.nextFrameTime) return;
        if (deadlineStale(reading)) return;
    }
}

}  // namespace

void runKestraval() {
    for (;;) {
        try {
            startNewGame();
            for (;;) runFlightFrame();
        } catch (const RestartRequested&) {
            // Back to the title screen with everything cleared.
        }
    }
}

void initNewGame() {
    setScreenMode(ScreenMode::HiRes16);
    setViewport(1, 242, 638, 478, viewFrameColour);
    fillBox(1, 242, 638, 478, 0);

    game.earthGravity = world.earthGravity;
    game.moonGravity = world.moonGravity;
    game.throttle = world.fullPower;
    game.zoomLevel = world.zoomAtStart;
    game.tracerOn = 1;
    game.comModFuel = world.comModFuelAtStart;
    game.landerFuel = world.landerFuelAtStart;
    game.realTimeDelay = world.realTimeDelay;

    seedRandom(clockSeconds());
}

void runFlightFrame() {
    beginFlightFrame();
    readKeyboard();
    processKeys();
    runSeparationSequence();
    updateGravityAndThrust();
    integrateMotion();
    drawCloseUpView();
    drawZoomView();
    drawLowerView();
    checkContacts();
    if (game.flightPhase == FlightPhase::Accomplished) runAccomplishedWait();
    paceFrame();
    eraseCraftMarkers();
    drawStatusLine();
}

void paceFrame() {
    if (clockSeconds() < game.nextFrameTime) waitForDeadline();
    game.nextFrameTime = static_cast<double>(clockSeconds()) + game.realTimeDelay;
}

void runAccomplishedWait() {
    game.accomplishedUntil = static_cast<double>(clockSeconds()) + world.accomplishedWait;
    drawStatusLine();
    for (;;) {
        game.key = pollKey();
        if (clockSeconds() >= game.accomplishedUntil) break;
        if (game.key == keys::esc) break;
    }
    restartProgram();
}

void restartProgram() {
    resetAllVariables();
    throw RestartRequested{};
}
