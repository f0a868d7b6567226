/*
 * Feeds typed-ahead keys to confirmPrompt through the fake host and checks the answer it gives
 * back, the question on text row 20 and the request for a full redraw. The answer travels through
 * a reference that is written only on yes, so each test sets it beforehand. The screen follows the
 * same split: yes wipes the question, while another key leaves it standing.
 */
#include <gtest/gtest.h>

#include <string>

#include "display/services.h"
#include "pages/pages.h"
#include "tests/pages_test_support.h"

namespace {
using ConfirmPromptTest = GameTest;

// This question has 32 characters and the other 28, so a blanking of 32 covers either.
const std::string restartQuestion = "Confirm Game Restart - Press `y'";
const std::string endQuestion = "Confirm End Game - Press `y'";

TEST_F(ConfirmPromptTest, AsksOnRowTwentyAndTakesOnlyYesAsYes) {
    struct Case {
        double kind;
        std::string answer;
        double confirmed;
    };
    // Only a lone y or Y counts; the longer "yes" is refused like any other key.
    const Case cases[] = {
        {0, "y", 1},      {0, "Y", 1},        {1, "y", 1},       {1, "Y", 1},         {0, "n", 0},
        {0, keys::enter, 0}, {0, keys::F2, 0}, {1, keys::esc, 0}, {1, "yes", 0}, {1, "t", 0},
    };
    for (const auto& [kind, answer, expected] : cases) {
        SCOPED_TRACE("kind " + std::to_string(kind) + " answer " + answer);
        clearScreen();
        game.fullRedraw = 0;
        fakeHost.keys = {answer, "s"};
        double confirmed = 0;
        confirmPrompt(kind, confirmed);
        EXPECT_EQ(confirmed, expected);
        EXPECT_EQ(game.fullRedraw, 1);
        EXPECT_EQ(fakeHost.keys.size(), 1u) << "one key answers, the next stays typed ahead";
        const std::string& question = kind == 0 ? restartQuestion : endQuestion;
        if (expected == 1)
            EXPECT_TRUE(rowIsBlank(20)) << "the 32 spaces wipe the question";
        else
            EXPECT_EQ(textOnRow(20, 10, static_cast<int>(question.size())), question);
    }
}

// Starting from 5 tells an untouched answer from one set to 0.
TEST_F(ConfirmPromptTest, NoLeavesTheAnswerAsItWas) {
    fakeHost.keys = {"n"};
    double confirmed = 5;
    confirmPrompt(1, confirmed);
    EXPECT_EQ(confirmed, 5);
}

TEST_F(ConfirmPromptTest, WaitsForAKeyWithoutTouchingTheClock) {
    fakeHost.keys = {"", "", "", "Y"};
    // With the clock standing still, a prompt that waited for time to pass would never end.
    fakeHost.timeStep = 0;
    double confirmed = 0;
    confirmPrompt(0, confirmed);
    EXPECT_EQ(confirmed, 1);
    EXPECT_TRUE(fakeHost.keys.empty());
}

TEST_F(ConfirmPromptTest, TheBlankingCoversTheLongerQuestionInWhite) {
    fillBox(0, 300, 639, 330, 4);
    fakeHost.keys = {"y"};
    double confirmed = 0;
    // Cells are 8 by 16 pixels, so columns 10 to 41 of row 20 span x 72 to 327 and y 304 to 319,
    // even for the shorter question.
    confirmPrompt(1, confirmed);
    // Cells of columns 10..41 are blank, the red around them untouched.
    EXPECT_EQ(countColour(0, 72, 304, 327, 319), 256 * 16);
    EXPECT_EQ(pixelAt(71, 310), 4);
    EXPECT_EQ(pixelAt(328, 310), 4);
}

TEST_F(ConfirmPromptTest, QuestionIsPrintedInTheForegroundColour) {
    fakeHost.keys = {"n"};
    double confirmed = 0;
    confirmPrompt(0, confirmed);
    EXPECT_EQ(inkColours(20, 10), std::set<int>{15});
}
}  // namespace
