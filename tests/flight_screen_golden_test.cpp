// The flight screen as the player sees it, through the headless host,
// compared pixel for pixel with the golden images in tests/data/golden.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "tests/golden_image.h"
#include "tests/headless_runner.h"

namespace {
// A fixed clock makes the pads fall in the same places in every run.
constexpr double clockAtStart = 36000;

struct Shot {
    HeadlessRun run;
    StateDump state;
    std::string png;
};

// Runs the flight script from the end of the first flight frame on, then takes a
// picture of the screen and a dump of the state.
Shot shoot(const std::string& name, const std::string& flight) {
    Shot shot;
    shot.png = testOutputDirectory() + "/" + name + ".png";
    shot.run = runHeadless(enterFlight() + "frames 1\n" + flight + "png " + shot.png + "\nstate -\nquit\n", clockAtStart);
    shot.state = parseStateDump(shot.run.out);
    return shot;
}

TEST(FlightScreenGolden, NewGameOnTheLaunchPad) {
    Shot shot = shoot("new_game", "");
    ASSERT_EQ(shot.run.status, 0) << shot.run.err;
    EXPECT_EQ(shot.state["flightPhase"], "0");
    EXPECT_TRUE(pngMatchesGolden(shot.png, "new_game"));
}

TEST(FlightScreenGolden, InfoPanelOnThePad) {
    Shot shot = shoot("info_panel_on_pad", "key Enter\nframes 2\n");
    ASSERT_EQ(shot.run.status, 0) << shot.run.err;
    EXPECT_EQ(shot.state["infoMode"], "1");
    EXPECT_TRUE(pngMatchesGolden(shot.png, "info_panel_on_pad"));
}

TEST(FlightScreenGolden, NearTheMoonWithTheSeparationCircle) {
    Shot shot = shoot("near_moon", "set flightPhase 1\nset heading 180\nset comMod.x 551\nset comMod.y 355\n"
                                         "set comMod.vx 0.2\nset comMod.vy 0.1\nframes 1\n");
    ASSERT_EQ(shot.run.status, 0) << shot.run.err;
    EXPECT_EQ(shot.state["flightPhase"], "1");
    EXPECT_TRUE(pngMatchesGolden(shot.png, "near_moon"));
}

TEST(FlightScreenGolden, RightAfterTheRelease) {
    Shot shot = shoot("after_release", "set flightPhase 1\nset heading 175\nset comMod.x 560\nset comMod.y 360\n"
                                             "frames 1\nkey s\nframes 7\n");
    ASSERT_EQ(shot.run.status, 0) << shot.run.err;
    EXPECT_EQ(shot.state["separationStage"], "3");
    EXPECT_EQ(shot.state["flightPhase"], "2");
    // The command module is drawn from P, 0.04 to the right of the lander.
    const double px = (std::stod(shot.state["comMod.x"]) - std::stod(shot.state["lander.x"])) * 100 + 160;
    const double py = (std::stod(shot.state["comMod.y"]) - std::stod(shot.state["lander.y"])) * 100 + 120;
    EXPECT_EQ(std::lround(px), 164);
    EXPECT_EQ(std::lround(py), 120);
    EXPECT_TRUE(pngMatchesGolden(shot.png, "after_release"));
}

TEST(FlightScreenGolden, LanderCrashedWithItsCause) {
    Shot shot = shoot("lander_crash", "set separationStage 3\nset flightPhase 2\nset comMod.x 592\nset comMod.y 330\n"
                                            "set lander.x 592\nset lander.y 355.1\nset lander.vy 1\nframes 3\n");
    ASSERT_EQ(shot.run.status, 0) << shot.run.err;
    EXPECT_EQ(shot.state["landerStatus"], "2");
    EXPECT_TRUE(pngMatchesGolden(shot.png, "lander_crash"));
}
}  // namespace
