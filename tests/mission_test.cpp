// Whole missions, planned by tools/autopilot and committed under
// tests/missions: each is replayed through the headless host from the launch
// pad to the Earth pad, and the game then starts again at the title screen.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/headless_runner.h"

namespace {

// The few fields the mission is judged by, from one state dump.
struct Moment {
    int phase = -1, comModStatus = -1, landerStatus = -1;
    double comModFuel = 0, landerFuel = 0;
};

// Every dump of the run, in order; each dump begins with comMod.x.
std::vector<Moment> momentsOf(const std::string& out) {
    std::vector<Moment> moments;
    std::istringstream lines(out);
    std::string name, value;
    while (lines >> name >> value) {
        if (name == "comMod.x") moments.emplace_back();
        if (moments.empty()) continue;
        Moment& m = moments.back();
        if (name == "flightPhase") m.phase = std::stoi(value);
        if (name == "comModStatus") m.comModStatus = std::stoi(value);
        if (name == "landerStatus") m.landerStatus = std::stoi(value);
        if (name == "comModFuel") m.comModFuel = std::stod(value);
        if (name == "landerFuel") m.landerFuel = std::stod(value);
    }
    return moments;
}

// The mission script with a state dump after every run of frames.
std::string withDumps(const std::string& mission) {
    std::istringstream lines(mission);
    std::string out;
    for (std::string line; std::getline(lines, line);) {
        out += line + "\n";
        if (line.rfind("frames ", 0) == 0) out += "state -\n";
    }
    return out;
}

// The clock that the first line names: "# --clock SECONDS".
double clockOf(const std::string& mission) {
    const std::string prefix = "# --clock ";
    if (mission.rfind(prefix, 0) != 0) return -1;
    return std::stod(mission.substr(prefix.size(), mission.find('\n') - prefix.size()));
}

class MissionReplay : public testing::TestWithParam<const char*> {};

TEST_P(MissionReplay, FliesEveryPhaseInOrderAndStartsAgain) {
    const std::string mission = readTextFile(testDataPath(std::string("../missions/") + GetParam()));
    ASSERT_FALSE(mission.empty()) << GetParam();
    const double clock = clockOf(mission);
    ASSERT_GE(clock, 0) << "the first line names the clock";

    const std::string title = testOutputDirectory() + "/mission_title_" + GetParam() + ".png";
    const HeadlessRun run = runHeadless(enterFlight() + withDumps(mission) + "wait 11\npng " + title + "\n", clock);
    ASSERT_EQ(run.status, 0) << run.err;
    const std::vector<Moment> moments = momentsOf(run.out);
    ASSERT_GE(moments.size(), 7u);

    std::vector<int> phases;
    for (const Moment& m : moments) {
        EXPECT_EQ(m.comModStatus, 0) << "the command module stays intact";
        EXPECT_EQ(m.landerStatus, 0) << "the lander stays intact";
        EXPECT_GT(m.comModFuel, 0.1) << "the command module's tank never runs dry";
        EXPECT_GT(m.landerFuel, 0.1) << "the lander's tank never runs dry";
        if (phases.empty() || phases.back() != m.phase) phases.push_back(m.phase);
    }
    // ReadyOnEarth, ToMoon, LanderDescent, LanderLanded, LanderAscent,
    // ReturnToEarth, Accomplished: the last dump is the landing frame's.
    EXPECT_EQ(phases, (std::vector<int>{0, 1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(moments.back().phase, 6);
    EXPECT_EQ(pngWidth(title), 320) << "back at the title screen after the wait";
}

INSTANTIATE_TEST_SUITE_P(Missions, MissionReplay,
                         testing::Values("clock_3600.script", "clock_30000.script", "clock_43200.script",
                                         "clock_70000.script"),
                         [](const testing::TestParamInfo<const char*>& info) {
                             std::string name = info.param;
                             return name.substr(0, name.find('.'));
                         });

#ifdef KESTRAVAL_WINDOW
// The window plays a script on the same virtual clock as the headless host:
// a short flight leaves the very same state, the clock fields included.
TEST(ScriptInTheWindow, LeavesTheStateOfTheHeadlessRun) {
    if (std::system("command -v xvfb-run >/dev/null 2>&1") != 0) GTEST_SKIP() << "xvfb-run is missing";
    const std::string script =
        enterFlight() + "frames 0\nkey 7\nhold lshift alt\nframes 12\nrelease alt\nframes 20\nrelease lshift\nframes 6\nstate -\n";
    const std::string path = testOutputDirectory() + "/window_flight.script";
    std::ofstream(path) << script;
    const std::string out = testOutputDirectory() + "/window_flight.out";
    // Under the leak checker, the graphics driver that SDL loads and unloads
    // leaves an allocation that only a full stack walk names (and the
    // suppressions then let pass).
    const std::string command = std::string("ASAN_OPTIONS=\"${ASAN_OPTIONS:-}:fast_unwind_on_malloc=0\" SDL_AUDIODRIVER=dummy ") +
                                "xvfb-run -a -s '-screen 0 640x480x24' '" + KESTRAVAL_BINARY +
                                "' --scale 1 --script '" + path + "' --clock 600 >'" + out + "' 2>/dev/null </dev/null";
    ASSERT_EQ(std::system(command.c_str()), 0);
    const StateDump window = parseStateDump(readTextFile(out));
    const StateDump headless = parseStateDump(runHeadless(script, 600).out);
    ASSERT_EQ(window.count("comMod.x"), 1u) << "the window run wrote its state";
    EXPECT_EQ(window.at("flightPhase"), "1");
    EXPECT_EQ(window, headless);
}
#endif

}  // namespace
