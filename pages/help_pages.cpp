// The three pages of help shown before every game and on F1: the controls,
// the specific game instructions, and a page about the game. The arrow keys
// turn the pages; F2 leaves them.
#include <array>
#include <span>
#include <string>
#include <string_view>

#include "display/services.h"
#include "pages/pages.h"

namespace {
// One run of text in one colour, placed at its own cell. The text is a view and owns nothing,
// which works because each table below is built from string literals that last as long as the
// program.
struct HelpItem {
    // Rows and columns count from 1. An item fills the cells from its column onwards, so the next
    // item on the same row must start beyond its last character.
    int row;
    int column;
    int colour;
    std::string_view text;
};

// Numbers for setColour, meant for the HiRes16 mode that showHelpPages sets before it draws
// anything.
constexpr int grey = 7, blue = 9, green = 10, red = 12, magenta = 13, yellow = 14, white = 15;

// The two footer lines close every page, below all its other items.
constexpr std::array footer{
    HelpItem{25, 20, grey, "Press F2 to start/resume game"},
    HelpItem{26, 14, grey, "Or use arrow keys to view more information"},
};

// The key names start in column 13 and their meanings in column 42. The power keys are one item
// that still lines up: the 28 characters from `1` to `0` fill columns 13 to 40, a space takes 41,
// and the dash falls on 42. The last row used is 23, which keeps clear of the footer on 25 and 26.
constexpr std::array controlsPage{
    HelpItem{1, 30, blue, "K e s t r a v a l"},
    HelpItem{3, 1, green, "Objectives:"},
    HelpItem{3, 13, white, "Launch from Earth and get into a stable orbit around the moon."},
    HelpItem{4, 13, white, "Seperate from command module and land on moon"},
    HelpItem{5, 13, white, "Launch from moon and rejoin command module"},
    HelpItem{6, 13, white, "Land back on Earth"},
    HelpItem{8, 1, green, "Controls  :"},
    HelpItem{8, 13, white, "1, 2, 3, 4, 5, 6, 7, 8, 9, 0 - Rocket Power Setting"},
    HelpItem{9, 13, white, "Shift (hold)"},
    HelpItem{9, 42, white, "- Engage Rocket"},
    HelpItem{10, 13, white, "Alt and Ctrl"},
    HelpItem{10, 42, white, "- Rotate Ship"},
    HelpItem{11, 13, white, "s"},
    HelpItem{11, 42, white, "- Seperate from command module"},
    HelpItem{12, 13, white, "t"},
    HelpItem{12, 42, white, "- Toggle path tracer (default = on)"},
    HelpItem{13, 13, white, "= and -"},
    HelpItem{13, 42, white, "- Zoom in/out"},
    HelpItem{14, 1, green, "Extra Keys:"},
    HelpItem{14, 13, white, "F9"},
    HelpItem{14, 42, white, "- Save current state"},
    HelpItem{15, 13, white, "F5"},
    HelpItem{15, 42, white, "- Load saved state"},
    HelpItem{16, 13, white, "F2"},
    HelpItem{16, 42, white, "- Start new game"},
    HelpItem{17, 13, magenta, "F1"},
    HelpItem{17, 42, magenta, "- Display this help page"},
    HelpItem{18, 13, white, "Enter"},
    HelpItem{18, 42, white, "- Toggle info/path display"},
    HelpItem{19, 13, white, "Esc"},
    HelpItem{19, 42, white, "- End game"},
    HelpItem{21, 1, green, "Special   :"},
    HelpItem{21, 13, white, "y - toggle real-time delay (default = on)"},
    HelpItem{22, 15, white, "(The real-time delay guarantees that the game maintains a"},
    HelpItem{23, 15, white, "constant speed. That speed is slower than without the delay.)"},
};

// A sentence is split wherever its colour changes, and the columns must then add up by hand. On
// row 4 the first 19 characters fill columns 5 to 23, `blue` stands on 25 to 28 and the rest
// starts on 30, which leaves one blank cell at each join. Changing a word means moving the items
// to its right.
constexpr std::array instructionsPage{
    HelpItem{1, 26, blue, "Specific Game Instructions"},
    HelpItem{3, 1, green, "OBJECTIVES:"},
    HelpItem{4, 5, white, "- Take off from the"},
    HelpItem{4, 25, blue, "blue"},
    HelpItem{4, 30, white, "pad on Earth"},
    HelpItem{5, 5, white, "- Land on the"},
    HelpItem{5, 19, green, "green"},
    HelpItem{5, 25, white, "pad on the moon"},
    HelpItem{6, 5, white, "- Land on the"},
    HelpItem{6, 19, red, "red"},
    HelpItem{6, 23, white, "pad on Earth"},
    HelpItem{7, 5, white, "- Instructions for next objective are displayed at the bottom of the screen."},
    HelpItem{9, 1, green, "DISPLAY:"},
    HelpItem{10, 5, white, "- The"},
    HelpItem{10, 11, yellow, "yellow dots"},
    HelpItem{10, 23, white, "on the bottom viewscreen show the taken flightpath."},
    HelpItem{11, 5, white, "- The"},
    HelpItem{11, 11, red, "red"},
    HelpItem{11, 15, white, "circle around the moon shows the minimum distance you must"},
    HelpItem{12, 9, white, "be in order to seperate from the command module."},
    HelpItem{13, 5, white, "- The zoom keys are effective only for the top-right viewscreen."},
    HelpItem{14, 5, white, "- The small indicator `light' in the top-left viewscreen indicates that"},
    HelpItem{15, 9, white, "the currently controlled ship is moving too fast to survive contact"},
    HelpItem{16, 9, white, "with its next target"},
    HelpItem{16, 30, grey, "(moon, command module, earth)."},
    HelpItem{18, 1, green, "GAMEPLAY:"},
    HelpItem{19, 5, white, "- Saving the game state does not save the game to file (yet).  The saved"},
    HelpItem{20, 9, white, "game is lost when the game is exited or restarted (with the F2 key)."},
    HelpItem{21, 5, white, "- The game may delay for 1 second or crash (no pun intended) if midnight"},
    HelpItem{22, 9, white, "passes during gameplay."},
};

// Running text is broken into rows by hand, one item a row: column 3 opens a paragraph and column
// 1 continues it.
constexpr std::array aboutPage{
    HelpItem{2, 33, blue, "About Kestraval"},
    HelpItem{3, 1, green, "The Concept:"},
    HelpItem{4, 3, white, "The first time playing the typical lunar lander game is ok, but that gets"},
    HelpItem{5, 1, white, "rather boring after a while, right?  When everyone else comse out with their"},
    HelpItem{6, 1, white, "own version of the same game (myself included) the lunar lander genre gets"},
    HelpItem{7, 1, white, "a bad reputation.  After my first lunar lander creation I imagined a game"},
    HelpItem{8, 1, white, "that involved both the moon and the Earth.  At the time, I had no idea about"},
    HelpItem{9, 1, white, "the algorithms needed for figuring gravity and other vectors."},
    HelpItem{11, 1, green, "The Development:"},
    HelpItem{12, 3, white, "Upon remembering the idea, I built Kestraval.  (Boy, that was so deep)"},
    HelpItem{14, 1, green, "The Strategy:"},
    HelpItem{15, 3, white, "The sizes, distances, and gravitational pulls between the Earth and moon"},
    HelpItem{16, 1, white, "are proportionately accurate.  Knowing this, observe the specific scenes in"},
    HelpItem{17, 1, white, "Apollo 13 to discover the most fuel-efficient course to the moon.  Trial and"},
    HelpItem{18, 1, white, "error always works too.  Remember about the save (F9) and load (F5) keys."},
};

// The pages differ in length and so in type; spans let one table hold them without copying. The
// order here is the order in which the right arrow turns them. A further page needs the 3 raised
// as well as its name added.
constexpr std::array<std::span<const HelpItem>, 3> helpPages{controlsPage, instructionsPage, aboutPage};
constexpr int firstPage = 0;
// Follows the table's size: three pages give 2.
constexpr int lastPage = static_cast<int>(helpPages.size()) - 1;

// The items stand in row order, left to right; each is printed at its own
// cell, so the blank cells between them stay blank.
void printItems(std::span<const HelpItem> items) {
    for (const HelpItem& item : items) {
        setTextCursor(item.row, item.column);
        // The colour stays set for later printing, so each item sets its own and relies on none
        // before it.
        setColour(item.colour);
        printText(item.text);
    }
}

// The page must lie between firstPage and lastPage, since the table is indexed without a check;
// showHelpPages tests the number first. Clearing comes before printing because an item covers just
// its own cells and would leave the old page showing around it.
void showPage(int page) {
    clearScreen();
    printItems(helpPages[page]);
    printItems(footer);
    // The footer ends in grey; white is left set for whatever is printed next.
    setColour(white);
}

// Only the arrows and F2 count; every other key is dropped.
std::string waitForPageKey() {
    for (;;) {
        // No key, or a key that is not wanted, sends the loop round to ask again, so the caller
        // gets one of the three and nothing else.
        std::string key = pollKey();
        if (key == keys::right || key == keys::left || key == keys::F2) return key;
    }
}
}  // namespace

void showHelpPages() {
    // The mode is set here and not by the caller, because the title screen calls this while still
    // in its 256-colour mode. The former screen is not saved or brought back.
    setScreenMode(ScreenMode::HiRes16);
    resetViewport();
    int page = firstPage;
    showPage(page);
    for (std::string key = waitForPageKey(); key != keys::F2; key = waitForPageKey()) {
        // F2 has ended the loop by now, so a key that is not the right arrow is the left one.
        const int next = key == keys::right ? page + 1 : page - 1;
        // The pages do not wrap round. On the last page, 2, the right arrow gives 3, and
        // `continue` goes straight to reading the next key, with the page left as drawn.
        if (next < firstPage || next > lastPage) continue;
        page = next;
        showPage(page);
    }
    clearScreen();
}
