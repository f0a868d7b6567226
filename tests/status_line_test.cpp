// The status line: the message of each phase and status at its printed
// length, the command module's second row, and the rows that print nothing.
#include <string>

#include "display/services.h"
#include "display/viewscreens.h"
#include "tests/test_support.h"

namespace {
// As long as columns 2 to 79 of the 80-column screen. A cell the status line does not print on
// keeps its X, so a message cut short and one padded too far both show up.
const std::string filler(78, 'X');

// Text already at or past `length` comes back unchanged; the test before the subtraction keeps the
// unsigned difference from wrapping to a huge count. "Proceed to the Moon" has 19 characters, so
// padding it to 56 adds 37 spaces.
std::string padTo(const std::string& text, std::size_t length) {
    return text + std::string(length > text.size() ? length - text.size() : 0, ' ');
}

// What the row shows from column 2 when `text` was printed over a row of X.
std::string overFiller(const std::string& text) { return text + filler.substr(text.size()); }

// One state of the game and the two rows it must give. A trailing space in row27 or row28 stands
// for a cell painted blank, not for one left alone.
struct StatusCase {
    FlightPhase phase;
    SeparationStage stage;
    CraftStatus lander;
    CraftStatus comMod;
    std::string row27;  // as printed, trailing spaces included; empty: nothing
    std::string row28;
};

// GoogleTest finds this overload through the namespace of StatusCase and uses it to describe a
// failing case; the enums go out as numbers.
void PrintTo(const StatusCase& c, std::ostream* out) {
    *out << "phase" << int(c.phase) << "_stage" << int(c.stage) << "_lander" << int(c.lander) << "_comMod"
         << int(c.comMod);
}

class StatusLineTest : public GameTest, public ::testing::WithParamInterface<StatusCase> {
protected:
    // Must run before drawStatusLine, which is to print over it. The 78 characters end at column
    // 79, so neither row wraps.
    void fillRows() {
        for (int row : {27, 28}) {
            setTextCursor(row, 2);
            printText(filler);
        }
    }
};

TEST_P(StatusLineTest, PrintsTheMessageAtItsLength) {
    const StatusCase& c = GetParam();
    game.flightPhase = c.phase;
    game.separationStage = c.stage;
    game.landerStatus = c.lander;
    game.comModStatus = c.comMod;
    fillRows();
    drawStatusLine();
    // A 56-character message must leave 22 of the 78 X standing; an empty one must leave them all.
    EXPECT_EQ(textOnRow(27, 2, 78), overFiller(c.row27));
    EXPECT_EQ(textOnRow(28, 2, 78), overFiller(c.row28));
}

using P = FlightPhase;
using S = SeparationStage;
using C = CraftStatus;
// These stand in row 28 under a lander message, or in row 27 when the lander prints none.
const std::string cmEarth = padTo("CM has crashed into Earth. Cause: Insane pilot", 56);
const std::string cmMoon = padTo("CM has crashed into the moon. Cause: Improper orbit", 56);

// Rows are compared letter by letter, so the texts must be spelled as the screen prints them. The
// liftoff and separation messages end with their last letter, "missed landing site" reaches 56
// characters without padding, and the last message goes to 75. The Turning case with a collided
// lander and a crashed command module shows that the separation message comes before either
// status.
INSTANTIATE_TEST_SUITE_P(
    EveryMessage, StatusLineTest,
    ::testing::Values(
        StatusCase{P::ReadyOnEarth, S::Docked, C::Intact, C::Intact, "Ready for liftoff from Earth", ""},
        StatusCase{P::ToMoon, S::Turning, C::Intact, C::Intact, "Initiating seperation sequence...", ""},
        StatusCase{P::LanderAscent, S::Turning, C::Collided, C::CrashedEarth, "Initiating seperation sequence...", ""},
        StatusCase{P::ToMoon, S::Docked, C::Intact, C::CrashedEarth, padTo("Ship has crashed back onto Earth.", 56), ""},
        StatusCase{P::ToMoon, S::Docked, C::Intact, C::CrashedMoon, padTo("Ship has crashed into the moon.", 56), ""},
        StatusCase{P::ToMoon, S::Docked, C::Intact, C::Intact, padTo("Proceed to the Moon", 56), ""},
        StatusCase{P::ToMoon, S::Docked, C::Intact, C::MissedPad, "", ""},
        StatusCase{P::LanderDescent, S::Separated, C::Intact, C::Intact, padTo("Seperated from CM.  Land on moon", 56), ""},
        StatusCase{P::LanderDescent, S::Separated, C::CrashedEarth, C::Intact,
                   padTo("LM has crashed into Earth. Cause: stupid pilot", 56), ""},
        StatusCase{P::LanderDescent, S::Separated, C::CrashedMoon, C::Intact,
                   padTo("LM has crashed into the moon. Cause: landed to hard", 56), ""},
        StatusCase{P::LanderDescent, S::Separated, C::MissedPad, C::Intact,
                   "LM has crashed into the moon. Cause: missed landing site", ""},
        StatusCase{P::LanderDescent, S::Separated, C::Intact, C::CrashedEarth,
                   padTo("Seperated from CM.  Land on moon", 56), cmEarth},
        StatusCase{P::LanderDescent, S::Separated, C::CrashedMoon, C::CrashedMoon,
                   padTo("LM has crashed into the moon. Cause: landed to hard", 56), cmMoon},
        // The lander's row prints nothing: the command module's message takes row 27.
        StatusCase{P::LanderDescent, S::Separated, C::Collided, C::CrashedEarth, cmEarth, ""},
        StatusCase{P::LanderLanded, S::Separated, C::Intact, C::Intact,
                   padTo("LM landed successfully. Ready for liftoff.", 56), ""},
        StatusCase{P::LanderLanded, S::Separated, C::Intact, C::CrashedEarth, cmEarth, ""},
        StatusCase{P::LanderLanded, S::Separated, C::Intact, C::CrashedMoon, cmMoon, ""},
        StatusCase{P::LanderLanded, S::Separated, C::Intact, C::Collided, "", ""},
        StatusCase{P::LanderAscent, S::Separated, C::Intact, C::Intact, padTo("Rejoin with CM.", 56), ""},
        StatusCase{P::LanderAscent, S::Separated, C::CrashedEarth, C::Intact,
                   padTo("LM has crashed into Earth. Cause: You are a moron", 56), ""},
        StatusCase{P::LanderAscent, S::Separated, C::CrashedMoon, C::CrashedMoon,
                   padTo("LM has crashed back onto the moon.", 56), cmMoon},
        StatusCase{P::LanderAscent, S::Separated, C::Collided, C::Collided, padTo("LM and CM have collided.", 56), ""},
        StatusCase{P::ReturnToEarth, S::Docked, C::Intact, C::Intact, padTo("Rejoined with CM. Return to Earth", 56), ""},
        StatusCase{P::ReturnToEarth, S::Docked, C::Intact, C::CrashedEarth, padTo("Ship has crashed into Earth", 56), ""},
        StatusCase{P::ReturnToEarth, S::Docked, C::Intact, C::CrashedMoon, padTo("Ship has crashed into the moon", 56), ""},
        StatusCase{P::ReturnToEarth, S::Docked, C::Intact, C::MissedPad, padTo("Ship has missed the landing pad", 56), ""},
        StatusCase{P::ReturnToEarth, S::Docked, C::Intact, C::Collided, "", ""},
        StatusCase{P::Accomplished, S::Docked, C::Intact, C::Intact,
                   padTo("Flightplan Accomplished. Press Esc to contimue...", 75), ""}));

TEST_F(GameTest, StatusLineIsWhiteAndEndsOnTheNextRow) {
    game.flightPhase = FlightPhase::ToMoon;
    drawStatusLine();
    // Row 27 covers y 416 to 431, from (27 - 1) * 16. The 19 characters of "Proceed to the Moon"
    // fill columns 2 to 20, which is x 8 to 159.
    EXPECT_GT(countColour(15, 8, 416, 8 * 20 - 1, 431), 0);
    EXPECT_EQ(countColour(15, 0, 0, 639, 415) + countColour(15, 0, 432, 639, 479), 0);
    // The 56 characters from column 2 alone would leave the cursor at column 58 of row 27, so this
    // shows that a new line follows them.
    EXPECT_EQ(display.cursor.row, 28);
    EXPECT_EQ(display.cursor.column, 1);
}
}  // namespace
