// The title, the three help pages and the credits as the player sees them,
// compared pixel for pixel with the golden images in tests/data/golden.
#include <gtest/gtest.h>

#include <string>

#include "tests/golden_image.h"
#include "tests/headless_runner.h"

namespace {
// Runs the keys from the start of the program, lets the pages take them,
// and takes a picture of the screen.
std::string shoot(const std::string& name, const std::string& keys) {
    const std::string png = testOutputDirectory() + "/" + name + ".png";
    const std::string typing = keys.empty() ? "" : "key " + keys + "\nwait 0.3\n";
    const HeadlessRun run = runHeadless(typing + "png " + png + "\nquit\n");
    EXPECT_EQ(run.status, 0) << run.err;
    return png;
}

TEST(PagesGolden, TitleScreen) { EXPECT_TRUE(pngMatchesGolden(shoot("title", ""), "title")); }

TEST(PagesGolden, HelpPageControls) { EXPECT_TRUE(pngMatchesGolden(shoot("help_controls", "F2"), "help_controls")); }

TEST(PagesGolden, HelpPageInstructions) {
    EXPECT_TRUE(pngMatchesGolden(shoot("help_instructions", "F2 Right"), "help_instructions"));
}

TEST(PagesGolden, HelpPageAbout) {
    EXPECT_TRUE(pngMatchesGolden(shoot("help_about", "F2 Right Right"), "help_about"));
}

TEST(PagesGolden, CreditsScreen) { EXPECT_TRUE(pngMatchesGolden(shoot("credits", "Esc"), "credits")); }
}  // namespace
