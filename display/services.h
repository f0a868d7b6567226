// The display, keyboard, clock and random services of the game.
//
// Everything the game shows, and every key and clock reading it takes, goes
// through these operations. They draw into an indexed framebuffer and never
// wait (except `waitKey`); a host (platform/) shows the framebuffer and
// provides the keyboard and the clock.
//
// Coordinates are real numbers converted to single precision and then to the
// nearest whole pixel, halves to even. Drawing is clipped to the viewport;
// points far outside the screen, infinite or NaN are simply not drawn.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

enum class ScreenMode {
    HiRes16,    // 640 x 480, 16 colours, 30 x 80 text cells of 8 x 16
    LowRes256,  // 320 x 200, 256 colours, 25 x 40 text cells of 8 x 8
};

enum class Precision {
    Single,  // 7 significant digits, exponent letter E
    Double,  // 16 significant digits, exponent letter D
};

// A colour argument of -1 means the current foreground colour.
constexpr int defaultColour = -1;

// Key values: empty, one character, or NUL followed by a scan code.
namespace keys {
inline const std::string none;
inline const std::string F1{'\0', 59};
inline const std::string F2{'\0', 60};
inline const std::string F5{'\0', 63};
inline const std::string F9{'\0', 67};
inline const std::string up{'\0', 72};
inline const std::string left{'\0', 75};
inline const std::string right{'\0', 77};
inline const std::string down{'\0', 80};
inline const std::string esc{'\x1b'};
inline const std::string enter{'\r'};
}  // namespace keys

// Bits of the keyboard shift-state byte.
namespace shiftBits {
constexpr std::uint8_t rightShift = 1 << 0;
constexpr std::uint8_t leftShift = 1 << 1;
constexpr std::uint8_t ctrl = 1 << 2;
constexpr std::uint8_t alt = 1 << 3;
constexpr std::uint8_t scrollLock = 1 << 4;
constexpr std::uint8_t numLock = 1 << 5;
constexpr std::uint8_t capsLock = 1 << 6;
constexpr std::uint8_t insert = 1 << 7;
}  // namespace shiftBits

// --- Screen, viewport and colours -------------------------------------------

// Switches to the mode and clears it to colour 0, also when it is already
// shown. Viewport: the whole screen; foreground and drawing colour 15; macro
// rotation 0.
void setScreenMode(ScreenMode mode);
ScreenMode currentScreenMode();

// Clips all later drawing to (x1, y1)-(x2, y2), corners included, and draws
// an unclipped one-pixel outline in `borderColour` just outside it. The
// inside is not cleared. Macro rotation returns to 0.
void setViewport(double x1, double y1, double x2, double y2, int borderColour);
void resetViewport();

// Fills the screen with colour 0 and puts the text cursor at row 1, column 1.
void clearScreen();

void setColour(int colour);

// --- Drawing (clipped to the viewport; each moves the pen) ------------------

void drawLine(double x1, double y1, double x2, double y2, int colour);
void fillBox(double x1, double y1, double x2, double y2, int colour);
void setPixel(double x, double y, int colour);
void resetPixel(double x, double y);

struct CircleOptions {
    std::optional<double> startAngle;  // radians, counter-clockwise from right
    std::optional<double> endAngle;
    std::optional<double> aspect;  // vertical over horizontal radius
};
// An ellipse or arc about (x, y); the pen goes to the centre.
void drawCircle(double x, double y, double radius, int colour, const CircleOptions& options = {});

// Boundary fill from (x, y) inside the viewport; the pen goes to (x, y).
void floodFill(double x, double y, int fillColour, int borderColour);

// The colour of the pixel at (x, y); 0 off the screen.
int readPixel(double x, double y);

// Runs a turtle macro ("u10 d20 ta90 c7 ...") from the pen.
void drawMacro(std::string_view macro);

// Runs a macro turned first: as the text "ta", `degrees` and a space, then
// `macro`, would run.
void drawTurnedMacro(std::int16_t degrees, std::string_view macro);

// --- Text -------------------------------------------------------------------

// Moves the text cursor; an omitted coordinate keeps its value.
void setTextCursor(std::optional<int> row, std::optional<int> column = std::nullopt);
void printText(std::string_view text);
void printLine(std::string_view text = {});
void printNumber(double value, Precision precision, bool newline);

// The number text that printNumber prints: sign or space, body, one space.
std::string numberText(double value, Precision precision);

// A space (0 or more) or minus sign, then the digits: 0 gives " 0".
std::string integerText(std::int16_t value);

// --- Keyboard and clock -----------------------------------------------------

std::string pollKey();        // the oldest waiting key, or empty at once
std::string waitKey();        // waits for a key; its first character
std::uint8_t readShiftState();
float clockSeconds();         // seconds since midnight, on the timer's ticks

// Tells the host that a flight frame begins (scripted runs count frames).
void beginFlightFrame();

// --- Random numbers ---------------------------------------------------------

float randomUniform();        // from 0 up to but excluding 1
void seedRandom(double seed);

// --- Program ------------------------------------------------------------------

// Sets every field of the game state to zero, the trail and snapshot included.
void resetAllVariables();

// Ends the program with exit status 0.
[[noreturn]] void endProgram();
