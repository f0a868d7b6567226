#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "display/services.h"
#include "pages/pages.h"
#include "tests/pages_test_support.h"

namespace {
class CreditsScreenTest : public GameTest {
protected:
    // Shows the credits and ends the run with the one key typed.
    void showCreditsUntil(const std::string& key) {
        fakeHost.keys = {key};
        try {
            showCreditsScreen();
            ADD_FAILURE() << "the credits screen returned";
        } catch (const RunEnded& end) {
            EXPECT_EQ(end.status, 0);
        }
    }
};

const std::string webAddress = "https://kestraval.example.org/";

TEST_F(CreditsScreenTest, AnyKeyEndsTheProgramWithStatusZero) {
    for (const std::string& key : {std::string("x"), keys::esc, keys::F2, keys::enter}) {
        showCreditsUntil(key);
        EXPECT_TRUE(fakeHost.keys.empty());
    }
}

TEST_F(CreditsScreenTest, WaitsForAKey) {
    setScreenMode(ScreenMode::LowRes256);
    EXPECT_THROW(showCreditsScreen(), std::runtime_error);
    EXPECT_EQ(currentScreenMode(), ScreenMode::HiRes16);
}

TEST_F(CreditsScreenTest, CreditTextsStandInTheirCellsAndColours) {
    showCreditsUntil("x");
    EXPECT_EQ(textOnRow(12, 20, 38), "   Written by the Kestraval developers");
    EXPECT_EQ(inkColours(12, 23), std::set<int>{15});
    EXPECT_EQ(textOnRow(14, 20, 28), std::string(15, ' ') + "October 2001 ");
    EXPECT_EQ(textOnRow(16, 20, 25), std::string(10, ' ') + "for the players");
    EXPECT_EQ(inkColours(16, 30), std::set<int>{15});
    EXPECT_EQ(inkColours(16, 34), std::set<int>{14});
    EXPECT_EQ(inkColours(16, 44), std::set<int>{14});
    EXPECT_EQ(textOnRow(18, 15, 34), "   " + webAddress + " ");
    EXPECT_EQ(inkColours(18, 18), std::set<int>{9});
    // The underline lies exactly under the address.
    const int length = static_cast<int>(webAddress.size());
    EXPECT_EQ(textOnRow(19, 17, length + 2), " " + std::string(length, '~') + " ");
    EXPECT_EQ(inkColours(19, 18), std::set<int>{9});
}

TEST_F(CreditsScreenTest, BigNameOfDarkGreyDiscsAboveTheCreditsAndNoSmallName) {
    showCreditsUntil("x");
    EXPECT_EQ(countColour(0, 0, 0, 71, 15), 72 * 16) << "the small name is wiped";
    const int discPixels = countColour(8, 0, 0, 639, 175);
    EXPECT_GT(discPixels, 20000);
    EXPECT_EQ(countColour(8, 0, 176, 639, 479), 0) << "the discs end above row 12";
    // Only the discs and the credits are on the screen.
    EXPECT_EQ(discPixels + countColour(0, 0, 0, 639, 175), 640 * 176);
    // The left end of the name starts at x 20 - 7 and its right end lies
    // near the top of the screen.
    EXPECT_EQ(countColour(8, 0, 0, 12, 175), 0);
    EXPECT_GT(countColour(8, 540, 0, 639, 40), 0);
}
}  // namespace
