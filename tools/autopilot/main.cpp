// autopilot --clock SECONDS [--out FILE]: plans a whole mission for the pads
// of that start and writes it as a headless script.
#include <chrono>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>

#include "core/game_state.h"
#include "display/services.h"
#include "tools/autopilot/phases.h"
#include "tools/autopilot/script_writer.h"
#include "tools/autopilot/start_state.h"

int main(int argc, char** argv) {
    double clock = 43200;
    std::string out = "-";
    for (int i = 1; i + 1 < argc; i += 2) {
        if (std::strcmp(argv[i], "--clock") == 0) clock = std::stod(argv[i + 1]);
        if (std::strcmp(argv[i], "--out") == 0) out = argv[i + 1];
    }
    const auto started = std::chrono::steady_clock::now();
    setScreenMode(ScreenMode::HiRes16);
    loadStartState(AUTOPILOT_GAME_BINARY, AUTOPILOT_ENTER_FLIGHT, clock);
    Flight flight;
    const LaunchChoice choice = searchLaunch(flight, 30);
    launch(flight, choice.rise, choice.heading, 30, 1500);
    coastUntilMoonWithin(flight, 120, 40000);
    std::printf("at 120: frame %zu\n", flight.frames.size());
    if (!correctCourse(flight, 7, 0.2)) std::printf("no course\n");
    enterMoonOrbit(flight);
    std::printf("in orbit: frame %zu fuel %.3f\n", flight.frames.size(), game.comModFuel);
    describeMoonOrbit(flight, 6000);
    const DescentChoice descent = searchDescent(flight, 400, 1400);
    if (descent.fuelLeft > 0) {
        flyDescent(flight, descent);
        std::printf("landed: frame %zu lander fuel %.3f\n", flight.frames.size(), game.landerFuel);
        describeMoonOrbit(flight, 6000);
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    std::printf("frames %zu, planner %.1f s\n", flight.frames.size(), seconds);
    (void)out;
    return 0;
}
