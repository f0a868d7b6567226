// The last screen of every run: the game's name in large dark grey letters,
// the credits, and a key to end the program.
//
// The big name is built from the name printed small at the top left: every
// set pixel of its top twelve rows becomes a filled disc of radius 7 at
// 8-pixel spacing, the word rising and leaning to the right.
#include <string>
#include <string_view>

#include "display/services.h"
#include "pages/pages.h"

namespace {
constexpr std::string_view gameName = "Kestraval";
constexpr std::string_view authorCredit = "Written by the Kestraval developers";
constexpr std::string_view date = "October 2001";
constexpr std::string_view dedication = "the players";
constexpr std::string_view webAddress = "https://kestraval.example.org/";

constexpr int magnification = 8;
constexpr int discRadius = 7;
constexpr int discColour = 8;
constexpr int sampledWidth = 72;   // the nine characters of the name
constexpr int sampledHeight = 12;  // the top rows of the 8 x 16 cells

void drawDisc(double x, double y) {
    drawCircle(x, y, discRadius, discColour);
    floodFill(x, y, discColour, discColour);
}

void drawBigName() {
    setTextCursor(1, 1);
    printLine(gameName);
    for (int x = 0; x < sampledWidth; ++x)
        for (int y = 0; y < sampledHeight; ++y)
            if (readPixel(x, y) != 0)
                drawDisc(magnification * x + x * y / 30.0 + 20, magnification * y + 80 - x);
    setTextCursor(1, 1);
    printLine(std::string(gameName.size(), ' '));
}

void printAt(int row, int column, std::string_view text) {
    setTextCursor(row, column);
    printLine(text);
}

void printCredits() {
    printAt(12, 20, "   " + std::string(authorCredit));
    printAt(14, 20, std::string(15, ' ') + std::string(date));
    setTextCursor(16, 20);
    printText(std::string(10, ' ') + "for ");
    setColour(14);
    printLine(dedication);
    setColour(9);
    printAt(18, 15, "   " + std::string(webAddress));
    printAt(19, 15, "   " + std::string(webAddress.size(), '~'));
}
}  // namespace

void showCreditsScreen() {
    // The 256-colour title mode is left for the flight's mode at once.
    setScreenMode(ScreenMode::LowRes256);
    setScreenMode(ScreenMode::HiRes16);
    resetViewport();
    clearScreen();
    drawBigName();
    printCredits();
    waitKey();
    endProgram();
}
