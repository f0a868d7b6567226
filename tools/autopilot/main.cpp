// autopilot --clock SECONDS [--out FILE]: plans a whole mission for the pads
// of that start, phase by phase, with the game's own simulation, and writes
// it as a headless script (to standard output without --out).
#include <chrono>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

#include "core/game_state.h"
#include "display/services.h"
#include "tools/autopilot/phases.h"
#include "tools/autopilot/script_writer.h"
#include "tools/autopilot/start_state.h"

namespace {

// About one orbit of the Moon at the height the ship parks at.
constexpr int moonOrbitFrames = 1400;

// Returns false so that planMission can report a failed phase and leave in one statement.
bool fail(const char* phase) {
    std::fprintf(stderr, "autopilot: no plan found for %s\n", phase);
    return false;
}

void progress(const char* what, const Flight& flight) {
    std::fprintf(stderr, "%-26s frame %6zu, fuel %8.3f and %7.3f\n", what, flight.frames.size(), game.comModFuel,
                 game.landerFuel);
}

// Flies the phases in order on the shared `game`, each starting from the state the one before it
// left. A negative fuelLeft marks a search without a result, and testing it first keeps a default
// choice from being flown.
bool planMission(Flight& flight) {
    const LaunchChoice climb = searchLaunch(flight, 30);
    // searchLaunch puts the flight back to its start, so the chosen climb is flown again here. The
    // limits 30 and 1500 must match those of the search, or the flight could differ from the one
    // that was measured.
    if (climb.fuelLeft < 0 || !launch(flight, climb.rise, climb.heading, 30, 1500)) return fail("the climb");
    progress("climb", flight);
    coastUntilMoonWithin(flight, 120, 40000);
    if (!correctCourse(flight, 7, 0.2)) return fail("the transfer to the Moon");
    enterMoonOrbit(flight);
    progress("Moon orbit", flight);
    const DescentChoice descent = searchDescent(flight, 400, moonOrbitFrames);
    if (descent.fuelLeft < 0 || !flyDescent(flight, descent)) return fail("the descent");
    progress("landed on the Moon", flight);
    const AscentChoice ascent = searchAscent(flight, 1000, moonOrbitFrames + 100);
    if (ascent.fuelLeft < 0 || !ascend(flight, ascent, 5000)) return fail("the docking");
    progress("docked", flight);
    const HomeChoice home = searchHome(flight, moonOrbitFrames, 300);
    if (home.fuelLeft < 0 || !flyHome(flight, home)) return fail("the way home");
    progress("landed on the Earth", flight);
    return game.flightPhase == FlightPhase::Accomplished;
}

}  // namespace

int main(int argc, char** argv) {
    double clock = 43200;
    std::string out = "-";
    // Options are read in pairs of name and value, so a last argument without a partner is not
    // looked at.
    for (int i = 1; i + 1 < argc; i += 2) {
        if (std::strcmp(argv[i], "--clock") == 0) clock = std::stod(argv[i + 1]);
        if (std::strcmp(argv[i], "--out") == 0) out = argv[i + 1];
    }
    const auto started = std::chrono::steady_clock::now();
    setScreenMode(ScreenMode::HiRes16);
    // Fills the global `game` before any planning, because the searches simulate from whatever
    // state it holds.
    loadStartState(AUTOPILOT_GAME_BINARY, AUTOPILOT_ENTER_FLIGHT, clock);
    Flight flight;
    if (!planMission(flight)) return 1;
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    std::ostringstream header;
    header.precision(6);
    // The header spans two lines, which scriptOf turns into separate comment lines. The planning
    // time in it varies from run to run.
    header << "A whole mission, planned by tools/autopilot in " << seconds << " s:\n"
           << flight.frames.size() << " frames, fuel left " << game.comModFuel << " in the command module and "
           << game.landerFuel << " in the lander.";
    // The report goes to standard error, so that standard output carries nothing but the script
    // when no file is named.
    std::cerr << header.str() << "\n";
    const std::string script = scriptOf(flight, clock, header.str());
    if (out == "-")
        std::cout << script;
    else
        std::ofstream(out) << script;
    return 0;
}
