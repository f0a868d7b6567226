/*
 * Drives the title screen through a fake host and checks the picture it leaves. Tests queue keys,
 * run the title until the empty queue makes the next poll throw, and then read text and pixels
 * from the framebuffer; others let F2 lead back out of the title or Esc end the run. The number of
 * dropped keys thus decides at which prompt step the picture stands still. Clock and display state
 * carry over between title calls within a test.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

#include "display/services.h"
#include "pages/pages.h"
#include "tests/pages_test_support.h"

namespace {
class TitleScreenTest : public GameTest {
protected:
    // Runs the title through `steps` steps of its prompt (one dropped key
    // each) and stops it while it polls for the next key.
    void pulse(int steps) {
        // Replaces the whole queue, so several calls can follow one another in one test.
        fakeHost.keys.assign(steps, "x");
        fakeHost.idlePollLimit = 0;
        EXPECT_THROW(showTitleScreen(), std::runtime_error);
    }

    // A copy, so that one picture can be kept while the next title draws.
    std::vector<std::uint8_t> screenPixels() {
        const Framebuffer& screen = framebuffer();
        return {screen.pixels.begin(), screen.pixels.begin() + screen.width * screen.height};
    }
};

TEST_F(TitleScreenTest, PromptPulsesThroughTheGreysOneStepPerTick) {
    struct Case {
        int droppedKeys;
        int colour;
    };
    // The first step already shows 21, so n dropped keys stop the title at step n + 1. The colour
    // climbs to 30 (9 keys), falls to 20 (19 keys) and climbs again, a cycle of 20 steps: 9 and 29
    // keys both give 30.
    const Case cases[] = {{0, 21}, {8, 29}, {9, 30}, {10, 29}, {18, 21}, {19, 20}, {20, 21}, {29, 30}};
    for (const auto& [droppedKeys, colour] : cases) {
        pulse(droppedKeys);
        EXPECT_EQ(textOnRow(23, 1, 17), "Press F2 to start");
        EXPECT_EQ(inkColours(23, 1), std::set<int>{colour}) << droppedKeys << " keys dropped";
    }
}

TEST_F(TitleScreenTest, EachPromptStepWaitsForTheNextClockTick) {
    fakeHost.time = 1000;
    // The first step may begin partway through a tick, which is why the check allows one tick of
    // difference.
    pulse(5);
    // Six steps, each ending at the next tick of about 55 ms.
    EXPECT_NEAR(fakeHost.time - 1000, 6 * timerTickSeconds, timerTickSeconds);
}

TEST_F(TitleScreenTest, PauseEndsAtOnceWhenTheClockPassesMidnight) {
    fakeHost.time = secondsPerDay - 0.001;
    // Three dropped keys give 21 + 3 = 24, so the prompt must keep stepping across midnight.
    pulse(3);
    EXPECT_EQ(inkColours(23, 1), std::set<int>{24});
}

TEST_F(TitleScreenTest, CreditLinesCoverTheSmallName) {
    pulse(0);
    EXPECT_EQ(textOnRow(1, 1, 24), "The Kestraval developers");
    EXPECT_EQ(textOnRow(2, 1, 12), "October 2001");
    EXPECT_EQ(inkColours(1, 1), std::set<int>{9});
    EXPECT_EQ(countColour(15, 0, 0, 71, 7), 0) << "nothing of the small white name stays";
}

TEST_F(TitleScreenTest, FirstTitleOfARunShowsTheSameStarsLaterOnesGoOn) {
    pulse(0);
    const auto first = screenPixels();
    // After the reset the next title counts as a run's first again; the third follows without one
    // and must differ.
    resetDisplayServices();
    pulse(0);
    EXPECT_EQ(screenPixels(), first);
    pulse(0);
    EXPECT_NE(screenPixels(), first);
}

TEST_F(TitleScreenTest, StarsAreGreysOfTheUpperSky) {
    pulse(0);
    // Below the credit lines and above the rising name there is only sky.
    int stars = 0;
    for (int y = 16; y < 50; ++y)
        for (int x = 0; x < 100; ++x) {
            const int colour = pixelAt(x, y);
            if (colour == 0) continue;
            EXPECT_TRUE(colour >= 16 && colour <= 26) << x << "," << y << " colour " << colour;
            ++stars;
        }
    // Without this an empty sky would pass, since the loop skips colour 0.
    EXPECT_GT(stars, 10);
}

TEST_F(TitleScreenTest, F2LeadsThroughTheHelpPagesAndReturns) {
    // The title drops the x, F2 opens the help, Right turns a page and the second F2 leaves; the
    // last entry must stay queued.
    fakeHost.keys = {"x", keys::F2, keys::right, keys::F2, "typed ahead"};
    showTitleScreen();
    EXPECT_EQ(currentScreenMode(), ScreenMode::HiRes16);
    EXPECT_EQ(countColour(0, 0, 0, 639, 479), 640 * 480);
    EXPECT_EQ(fakeHost.keys.size(), 1u);
}

TEST_F(TitleScreenTest, F2ShowsTheFirstHelpPage) {
    fakeHost.keys = {keys::F2};
    fakeHost.idlePollLimit = 0;
    EXPECT_THROW(showTitleScreen(), std::runtime_error);
    EXPECT_EQ(textOnRow(1, 30, 17), "K e s t r a v a l");
}

TEST_F(TitleScreenTest, EscGoesStraightToTheCreditsAndTheEnd) {
    fakeHost.keys = {keys::esc, "n"};
    // Caught by hand because the exit status is checked too.
    try {
        showTitleScreen();
        ADD_FAILURE() << "the title returned";
    } catch (const RunEnded& end) {
        EXPECT_EQ(end.status, 0);
    }
    EXPECT_EQ(textOnRow(14, 35, 12), "October 2001");
    EXPECT_TRUE(fakeHost.keys.empty()) << "the n went to the credits, not to a question";
}

TEST_F(TitleScreenTest, LandmarksOfThePicture) {
    pulse(0);
    EXPECT_EQ(currentScreenMode(), ScreenMode::LowRes256);
    struct Landmark {
        int x, y, colour;
        const char* what;
    };
    const Landmark landmarks[] = {
        {10, 199, 16, "inside of the innermost ring"},
        {319, 0, 55, "the blue planet"},
        {230, 190, 29, "lower face of the craft"},
        {240, 130, 31, "upper face of the craft"},
        {275, 175, 14, "yellow core of the flame"},
    };
    for (const auto& [x, y, colour, what] : landmarks) EXPECT_EQ(pixelAt(x, y), colour) << what;
    EXPECT_GT(countColour(104, 295, 0, 319, 30), 0) << "the planet's outline";
    EXPECT_GT(countColour(40, 240, 160, 319, 199), 0) << "the red outer flame";
    for (int colour = 17; colour <= 30; ++colour)
        EXPECT_GT(countColour(colour, 0, 110, 200, 199), 0) << "horizon band " << colour;
    for (int colour = 49; colour <= 55; ++colour)  // no descenders: row 7 stays blank
        EXPECT_GT(countColour(colour, 0, 0, 319, 120), 0) << "row of the big name in " << colour;
}
}  // namespace
