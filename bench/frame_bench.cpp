// One whole flight frame (keys, separation, gravity, motion, the three
// viewscreens, contacts, marker erase, status line) in the scenes that cost
// most, and the floor a frame cannot go below: the clears of the two upper
// viewscreens. scripts/bench reports every frame as its ratio to the floor.
//
// The real-time delay is off, as after the key y, so the frame's pacing reads
// the clock and never waits. Every timed frame starts from the same saved
// state, restored outside the clock, so the scene does not drift away.
#include <benchmark/benchmark.h>

#include <string>

#include "bench/bench_host.h"
#include "bench/bench_support.h"
#include "core/main_loop.h"
#include "core/keyboard_commands.h"
#include "display/viewscreens.h"
#include "sim/flight_sim.h"

namespace {

void upperViewClears() {
    fillBox(closeUpView.x1, closeUpView.y1, closeUpView.x2, closeUpView.y2, 0);
    fillBox(zoomView.x1, zoomView.y1, zoomView.x2, zoomView.y2, 0);
}

void floorOfFrame(benchmark::State& state) {
    startFresh(ScreenMode::HiRes16);
    timeEach(state, [] {}, upperViewClears);
}
BENCHMARK(floorOfFrame)->UseManualTime()->Unit(benchmark::kMicrosecond);

// A new game as the program starts one, with the real-time delay off.
void newGameOnLaunchPad() {
    initNewGame();
    seedRandom(1);  // the same pads in every run
    game.flightPhase = FlightPhase::ReadyOnEarth;
    placeLaunchPad();
    placeEarthPad();
    placeMoonPad();
    game.realTimeDelay = 0;
}

// Coasting 25 from the Earth's centre towards the Moon: the Moon outline's
// centre lies some 52,000 pixels off the close-up view.
void flyingNearEarth() {
    newGameOnLaunchPad();
    game.flightPhase = FlightPhase::ToMoon;
    game.comMod = Craft{75, 350, 0.2, -0.05};
}

// Just inside the separation circle: its arc of radius 4000 crosses the
// close-up view through the ship.
void insideSeparationCircle() {
    newGameOnLaunchPad();
    game.flightPhase = FlightPhase::ToMoon;
    game.comMod = Craft{552.5, 360, 0, 0.15};
}

// The lander released and descending beside the Moon, the command module
// close by; the Moon outline crosses the close-up view.
void separatedBesideMoon() {
    newGameOnLaunchPad();
    game.flightPhase = FlightPhase::LanderDescent;
    game.separationStage = SeparationStage::Separated;
    game.heading = 180;
    game.comMod = Craft{585.5, 360, 0, 0.12};
    game.lander = Craft{586, 360, 0, 0.02};
}

void withInfoPanel() {
    flyingNearEarth();
    game.infoMode = 1;
    game.fullRedraw = 1;
}

void withTracerOff() {
    flyingNearEarth();
    game.tracerOn = 0;
}

void flightFrame(benchmark::State& state, void (*setUpScene)()) {
    InstalledBenchHost host;
    startFresh(ScreenMode::HiRes16);
    setUpScene();
    // Two frames settle the screen (the lower viewscreen's full repaint).
    runFlightFrame();
    runFlightFrame();
    const GameState saved = game;
    timeEach(state, [&] { game = saved; }, runFlightFrame);
}
BENCHMARK_CAPTURE(flightFrame, launchPad, newGameOnLaunchPad)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(flightFrame, nearEarth, flyingNearEarth)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(flightFrame, separationCircle, insideSeparationCircle)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(flightFrame, separatedAtMoon, separatedBesideMoon)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(flightFrame, infoPanel, withInfoPanel)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(flightFrame, tracerOff, withTracerOff)->UseManualTime()->Unit(benchmark::kMicrosecond);

// The steps of a frame one at a time, after a whole frame in the same
// scene, to show where a frame's time goes.
void frameStep(benchmark::State& state, void (*setUpScene)(), void (*step)(), void (*prepare)() = nullptr) {
    InstalledBenchHost host;
    startFresh(ScreenMode::HiRes16);
    setUpScene();
    runFlightFrame();
    runFlightFrame();
    const GameState saved = game;
    timeEach(
        state,
        [&] {
            game = saved;
            if (prepare != nullptr) prepare();
        },
        step);
}

void simulationSteps() {
    processKeys();
    runSeparationSequence();
    updateGravityAndThrust();
    integrateMotion();
    checkContacts();
}

// The sprite is drawn into the cleared close-up view, as in the frame.
void clearedCloseUpView() {
    setViewport(closeUpView.x1, closeUpView.y1, closeUpView.x2, closeUpView.y2, viewFrameColour);
    fillBox(closeUpView.x1, closeUpView.y1, closeUpView.x2, closeUpView.y2, 0);
}

void craftSprite() { drawCraftSprite(game.heading, game.engineOn); }

struct FrameStepCase {
    const char* name;
    void (*setUpScene)();
    void (*step)();
    void (*prepare)();
};

constexpr FrameStepCase frameSteps[] = {
    {"nearEarth_simulation", flyingNearEarth, simulationSteps, nullptr},
    {"nearEarth_closeUpView", flyingNearEarth, drawCloseUpView, nullptr},
    {"nearEarth_craftSprite", flyingNearEarth, craftSprite, clearedCloseUpView},
    {"nearEarth_zoomView", flyingNearEarth, drawZoomView, nullptr},
    {"nearEarth_pathTracer", flyingNearEarth, drawPathTracer, nullptr},
    {"nearEarth_lowerView", flyingNearEarth, drawLowerView, nullptr},
    {"nearEarth_statusLine", flyingNearEarth, drawStatusLine, nullptr},
    {"infoPanel_lowerView", withInfoPanel, drawLowerView, nullptr},
    {"launchPad_closeUpView", newGameOnLaunchPad, drawCloseUpView, nullptr},
    {"launchPad_zoomView", newGameOnLaunchPad, drawZoomView, nullptr},
    {"separationCircle_closeUpView", insideSeparationCircle, drawCloseUpView, nullptr},
    {"separationCircle_zoomView", insideSeparationCircle, drawZoomView, nullptr},
    {"separatedAtMoon_closeUpView", separatedBesideMoon, drawCloseUpView, nullptr},
    {"separatedAtMoon_zoomView", separatedBesideMoon, drawZoomView, nullptr},
};

const bool frameStepsRegistered = [] {
    for (const FrameStepCase& c : frameSteps)
        benchmark::RegisterBenchmark((std::string("frameStep/") + c.name).c_str(), frameStep, c.setUpScene, c.step,
                                     c.prepare)
            ->UseManualTime()
            ->Unit(benchmark::kMicrosecond);
    return true;
}();

}  // namespace
