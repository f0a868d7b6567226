// The one-line questions of F2 (restart) and Esc (end the game).
//
// The question stands on row 20, inside the lower viewscreen, which the
// prompt asks to be repainted whatever the answer: a "no" leaves the question
// to that repaint, a "yes" wipes it at once because the game then leaves the
// flight.
#include <string>
#include <string_view>

#include "core/game_state.h"
#include "display/services.h"
#include "pages/pages.h"

namespace {
constexpr int questionRow = 20;
constexpr int questionColumn = 10;
constexpr std::string_view restartQuestion = "Confirm Game Restart - Press `y'";
constexpr std::string_view endQuestion = "Confirm End Game - Press `y'";
constexpr std::string_view blankQuestion = "                                ";  // as long as the longer one

std::string waitForAnyKey() {
    std::string key;
    while (key.empty()) key = pollKey();
    return key;
}
}  // namespace

void confirmPrompt(double kind, double& confirmed) {
    game.fullRedraw = 1;
    setTextCursor(questionRow, questionColumn);
    printLine(kind == 0 ? restartQuestion : endQuestion);
    const std::string answer = waitForAnyKey();
    if (answer == "y" || answer == "Y") {
        setTextCursor(questionRow, questionColumn);
        printLine(blankQuestion);
        confirmed = 1;
    }
}
