/*
 * Feeds typed keys to showHelpPages through a fake host and then checks the screen itself: the
 * text at given rows and columns, and the colours it is drawn in. As the pages wait for more keys
 * until F2, showPagesAfter lets the fake host break off the wait with an exception and keeps the
 * last page on view. pageShown then tells the pages apart, and expectFooter checks the rows they
 * share.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "display/services.h"
#include "pages/pages.h"
#include "tests/pages_test_support.h"

namespace {
class HelpPagesTest : public GameTest {
protected:
    // Types the keys, then lets the pages wait on an empty keyboard, which
    // the fake host stops: the page shown last stays on the screen.
    void showPagesAfter(const std::vector<std::string>& typed) {
        fakeHost.keys.assign(typed.begin(), typed.end());
        // Set before the call, so that the wait on the empty keyboard ends in the exception
        // expected below. Keys that include F2 would make the pages return normally and fail this
        // check.
        fakeHost.idlePollLimit = 0;
        EXPECT_THROW(showHelpPages(), std::runtime_error);
    }

    // The page on the screen, told by its heading.
    int pageShown() {
        // The arguments are the row, the first column and the number of characters, with rows and
        // columns counted from 1. The length must match the heading exactly: nine letters and
        // eight spaces make 17.
        if (textOnRow(1, 30, 17) == "K e s t r a v a l") return 1;
        if (textOnRow(1, 26, 26) == "Specific Game Instructions") return 2;
        if (textOnRow(2, 33, 15) == "About Kestraval") return 3;
        // A result of 0 matches no expected page, so an unknown or half-drawn screen fails the
        // test.
        return 0;
    }

    void expectFooter() {
        EXPECT_EQ(textOnRow(25, 20, 29), "Press F2 to start/resume game");
        EXPECT_EQ(inkColours(25, 20), std::set<int>{7});
        EXPECT_EQ(textOnRow(26, 14, 42), "Or use arrow keys to view more information");
        EXPECT_EQ(inkColours(26, 14), std::set<int>{7});
        // The prompt starts at column 20, so the 19 columns before it must be blank.
        EXPECT_EQ(textOnRow(25, 1, 19), std::string(19, ' '));
        for (int row : {24, 27, 28, 29, 30}) EXPECT_TRUE(rowIsBlank(row)) << "row " << row;
    }
};

TEST_F(HelpPagesTest, ArrowKeysTurnThePagesWithinThree) {
    const std::string R = keys::right, L = keys::left;
    struct Case {
        std::vector<std::string> typed;
        int page;
    };
    // The pages stop at both ends: Left on page 1 and Right on page 3 change nothing. Right,
    // Right, Left, Left goes 1, 2, 3, 2, 1. In the last case Right opens page 2, and Esc, F1,
    // Enter, x and Up leave it there.
    const std::vector<Case> cases = {
        {{}, 1},
        {{L}, 1},
        {{R}, 2},
        {{R, R}, 3},
        {{R, R, R}, 3},
        {{R, R, L}, 2},
        {{R, R, L, L}, 1},
        {{R, keys::esc, keys::F1, keys::enter, "x", keys::up}, 2},
    };
    for (const auto& [typed, page] : cases) {
        SCOPED_TRACE(::testing::PrintToString(typed.size()) + " keys typed");
        // The cases share one fixture, so each call must open on page 1 again, wherever the case
        // before it ended.
        showPagesAfter(typed);
        EXPECT_EQ(pageShown(), page);
        expectFooter();
    }
}

TEST_F(HelpPagesTest, TheControlsPage) {
    // Covers the screen in colour 4 first, so the rows found blank below prove that the page
    // clears what was there.
    fillBox(0, 0, 639, 479, 4);
    showPagesAfter({});
    EXPECT_EQ(currentScreenMode(), ScreenMode::HiRes16);
    EXPECT_EQ(inkColours(1, 30), std::set<int>{9});
    EXPECT_TRUE(rowIsBlank(2));
    EXPECT_EQ(textOnRow(3, 1, 13), "Objectives: L");
    EXPECT_EQ(inkColours(3, 1), std::set<int>{10});
    // The label takes columns 1 to 11, and the text after it starts at column 13 in its own
    // colour. The pair of checks finds a colour change in the wrong place.
    EXPECT_EQ(inkColours(3, 13), std::set<int>{15});
    EXPECT_EQ(textOnRow(8, 1, 11), "Controls  :");
    EXPECT_EQ(textOnRow(9, 13, 44), "Shift (hold)" + std::string(17, ' ') + "- Engage Rocket");
    EXPECT_EQ(textOnRow(17, 13, 30), "F1" + std::string(27, ' ') + "-");
    EXPECT_EQ(inkColours(17, 13), std::set<int>{13});
    // F1 fills columns 13 and 14 and 27 spaces follow, so the dash stands at column 42.
    EXPECT_EQ(inkColours(17, 42), std::set<int>{13});
    EXPECT_EQ(textOnRow(21, 1, 11), "Special   :");
    EXPECT_EQ(textOnRow(23, 15, 61), "constant speed. That speed is slower than without the delay.)");
    // Help must hand back white as the drawing colour, whatever colours the page used.
    EXPECT_EQ(display.foregroundColour, 15);
}

TEST_F(HelpPagesTest, TheInstructionsPageKeepsItsFullRowAndItsColours) {
    showPagesAfter({keys::right});
    const std::string fullRow = "- Instructions for next objective are displayed at the bottom of the screen.";
    // These 76 characters start at column 5 and end at column 80, the last of the row. The checks
    // on rows 8 and 9 then make sure that a full row and its line break do not push the following
    // text down too far.
    ASSERT_EQ(fullRow.size(), 76u);
    EXPECT_EQ(textOnRow(7, 5, 76), fullRow);
    EXPECT_TRUE(rowIsBlank(8));
    EXPECT_EQ(textOnRow(9, 1, 8), "DISPLAY:");
    EXPECT_EQ(inkColours(4, 25), std::set<int>{9});
    EXPECT_EQ(inkColours(5, 19), std::set<int>{10});
    EXPECT_EQ(inkColours(6, 19), std::set<int>{12});
    EXPECT_EQ(textOnRow(10, 11, 11), "yellow dots");
    EXPECT_EQ(inkColours(10, 11), std::set<int>{14});
    // The words `yellow dots` end at column 21, so column 23 belongs to the next word, which must
    // be white again.
    EXPECT_EQ(inkColours(10, 23), std::set<int>{15});
    EXPECT_EQ(textOnRow(14, 5, 30), "- The small indicator `light' ");
    EXPECT_EQ(inkColours(16, 30), std::set<int>{7});
    EXPECT_EQ(textOnRow(19, 60, 18), "(yet).  The saved ");
}

TEST_F(HelpPagesTest, TheAboutPage) {
    showPagesAfter({keys::right, keys::right});
    EXPECT_TRUE(rowIsBlank(1));
    EXPECT_EQ(inkColours(2, 33), std::set<int>{9});
    EXPECT_EQ(textOnRow(5, 1, 76), "rather boring after a while, right?  When everyone else comse out with their");
    EXPECT_EQ(textOnRow(12, 1, 12), "  Upon remem");
    EXPECT_EQ(inkColours(14, 1), std::set<int>{10});
    for (int row : {10, 13, 19, 20, 21, 22, 23}) EXPECT_TRUE(rowIsBlank(row)) << "row " << row;
}

TEST_F(HelpPagesTest, EveryPageIsDrawnAfreshOnAClearScreen) {
    // Page 1 fills rows 3, 8 and 21 that pages 2 and 3 leave blank or short.
    showPagesAfter({keys::right});
    EXPECT_TRUE(rowIsBlank(8));
    // On page 1 the objectives start at column 13 of this row; none of that text may show through
    // on page 2.
    EXPECT_EQ(textOnRow(3, 13, 62), std::string(62, ' '));
    // Goes to page 3, back to page 1 and on to page 3 again, so page 1 is drawn twice before the
    // check. Its row 21 holds the `Special` heading, which must be gone.
    showPagesAfter({keys::right, keys::right, keys::left, keys::left, keys::right, keys::right});
    EXPECT_TRUE(rowIsBlank(21));
}

TEST_F(HelpPagesTest, F2LeavesABlackScreenAndWhiteText) {
    // F2 ends the pages by a normal return, so no idle limit is needed. The entry after it must
    // stay in the queue, which the size of 1 at the end confirms.
    fakeHost.keys = {keys::right, keys::F2, "left over"};
    showHelpPages();
    // The corners are inclusive, so the box covers all 307200 pixels, and each of them must have
    // colour 0.
    EXPECT_EQ(countColour(0, 0, 0, 639, 479), 640 * 480);
    EXPECT_EQ(display.foregroundColour, 15);
    EXPECT_EQ(currentScreenMode(), ScreenMode::HiRes16);
    EXPECT_EQ(fakeHost.keys.size(), 1u);
}
}  // namespace
