// A ship flung far away keeps the game running: its coordinates outgrow
// 16 bits and at last become infinite, and nothing of it may come back into
// view as if the numbers had wrapped around.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "display/viewscreens.h"
#include "tests/golden_image.h"
#include "tests/headless_runner.h"
#include "tests/test_support.h"

namespace {

std::string pngPath(const std::string& name) { return testOutputDirectory() + "/far_flight_" + name + ".png"; }

// Pixels of the lower viewscreen that differ between two pictures.
int lowerViewDifferences(const RgbImage& a, const RgbImage& b) {
    int differences = 0;
    for (int y = lowerView.y1; y <= lowerView.y2; ++y)
        for (int x = lowerView.x1; x <= lowerView.x2; ++x) {
            const Rgb p = a.at(x, y), q = b.at(x, y);
            differences += p.r != q.r || p.g != q.g || p.b != q.b;
        }
    return differences;
}

}  // namespace

TEST(FarFlight, HundredThousandFramesAwayDrawNothingBackIntoView) {
    // Flung at 3000 units a frame for 50,000 frames (past 16 bits many times
    // over), then at 1e308 until the coordinates are infinite.
    const std::string fly = enterFlight() + "frames 1\nset realTimeDelay 0\nset flightPhase 1\n" +
                            "set comMod.vx 3000\nset comMod.vy -2999\nframes 50000\npng " + pngPath("fast") +
                            "\nset comMod.vx 1e308\nset comMod.vy 1e308\nframes 50000\npng " + pngPath("infinite") +
                            "\nstate -\n";
    const HeadlessRun run = runHeadless(fly);
    ASSERT_EQ(run.status, 0) << run.err;
    const StateDump dump = parseStateDump(run.out);
    EXPECT_FALSE(std::isfinite(std::stod(dump.at("comMod.x")))) << dump.at("comMod.x");

    // The same screen with the ship simply gone, and no trail yet.
    const HeadlessRun gone = runHeadless(enterFlight() + "frames 1\nset flightPhase 1\nset comMod.x 1e30\n" +
                                         "set comMod.y 1e30\nframes 2\npng " + pngPath("gone") + "\n");
    ASSERT_EQ(gone.status, 0) << gone.err;
    const auto reference = readPng(pngPath("gone"));
    ASSERT_TRUE(reference);
    for (const char* name : {"fast", "infinite"}) {
        const auto picture = readPng(pngPath(name));
        ASSERT_TRUE(picture) << name;
        EXPECT_EQ(lowerViewDifferences(*picture, *reference), 0) << name;
    }
}

// Positions one turn of 16 bits away from a point of the lower viewscreen.
class FarFlightMarkers : public GameTest {};

TEST_F(FarFlightMarkers, PositionsBeyondSixteenBitsAreNotDrawnOnTheMap) {
    constexpr double wrap = 65536;
    for (const double offset : {wrap, -wrap, 2 * wrap, 1e12}) {
        setScreenMode(ScreenMode::HiRes16);
        game = GameState{};
        game.comMod = Craft{300 + offset, 300 + offset, 0, 0};
        game.lander = Craft{400 - offset, 350, 0, 0};
        game.separationStage = SeparationStage::Separated;
        game.trailFrameCount = 100;  // this frame takes a sample
        game.fullRedraw = 1;
        drawLowerView();
        EXPECT_EQ(pixelAt(300, 300), 0) << offset;
        EXPECT_EQ(pixelAt(400, 350), 0) << offset;
        game.fullRedraw = 1;  // the repaint draws every trail row again
        drawLowerView();
        EXPECT_EQ(countColour(viewColour::trailDot, lowerView.x1, lowerView.y1, lowerView.x2, lowerView.y2), 0)
            << offset;
    }
}

// The command module millions of units from the lander: its outline, drawn
// from a pen far beyond the screen, shows nowhere in the close-up view,
// which is the same as with the module gone altogether.
TEST(FarFlight, AModuleFarFromTheLanderLeavesNoOutlineBesideIt) {
    auto closeUp = [](const std::string& name, const std::string& distance) {
        const std::string script = enterFlight() +
                                   "frames 1\nset earthGravity 0\nset moonGravity 0\nset flightPhase 2\n"
                                   "set separationStage 3\nset heading 90\nset lander.x 300\nset lander.y 200\n"
                                   "set lander.vx 0\nset lander.vy 0\nset comMod.vx 0\nset comMod.vy 0\n"
                                   "set comMod.y 200\nset comMod.x " + distance + "\nframes 1\npng " + pngPath(name) + "\n";
        const HeadlessRun run = runHeadless(script);
        EXPECT_EQ(run.status, 0) << run.err;
        return readPng(pngPath(name));
    };
    const auto gone = closeUp("module_gone", "1e30");
    ASSERT_TRUE(gone);
    for (const char* distance : {"2600300", "3000300", "1e9", "4e15"}) {
        const auto picture = closeUp(std::string("module_at_") + distance, distance);
        ASSERT_TRUE(picture) << distance;
        int differences = 0;
        for (int y = closeUpView.y1; y <= closeUpView.y2; ++y)
            for (int x = closeUpView.x1; x <= closeUpView.x2; ++x) {
                const Rgb p = picture->at(x, y), q = gone->at(x, y);
                differences += p.r != q.r || p.g != q.g || p.b != q.b;
            }
        EXPECT_EQ(differences, 0) << distance;
    }
}
