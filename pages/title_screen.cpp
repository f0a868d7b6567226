// The title picture of the 320 x 200, 256-colour mode: stars, a shaded
// horizon, a blue planet, a craft with its flame and the game's name in big
// shaded dots, then "Press F2 to start" pulsing on every clock tick until F2
// (into the help pages and a new game) or Esc (to the credits).
#include <cmath>
#include <string>
#include <string_view>

#include "core/world.h"
#include "display/services.h"
#include "pages/pages.h"

namespace {
constexpr std::string_view gameName = "Kestraval";
// Printed over the small name, which it must cover whole.
constexpr std::string_view authorLine = "The Kestraval developers";
constexpr std::string_view date = "October 2001";
constexpr std::string_view prompt = "Press F2 to start";
constexpr double promptPause = single(0.01);  // ends at the clock's next tick

CircleOptions withAspect(double aspect) {
    CircleOptions options;
    options.aspect = aspect;
    return options;
}

CircleOptions arc(double startAngle, double endAngle) {
    CircleOptions options;
    options.startAngle = startAngle;
    options.endAngle = endAngle;
    return options;
}

// The stars lie in the upper 160 rows, in the greys 16..26. The generator is
// not seeded yet on the first title of a run, so its stars are always the same.
void drawStars() {
    for (int star = 0; star < 500; ++star) {
        const float u1 = randomUniform();
        const float u2 = randomUniform();
        const float u3 = randomUniform();
        setPixel(u1 * 320, u2 * 160, 16 + static_cast<int>(std::nearbyint(u3 * 10.0f)));
    }
}

// The rim, then 15 nested rings shaded from light grey at the rim to black
// inside; each fill paints the whole inside of its ring.
void drawHorizon() {
    const CircleOptions rim = withAspect(single(0.8366333));
    drawCircle(-2, 451, 400, 25, rim);
    drawCircle(-1, 451, 400, 25, rim);
    for (int ring = 0; ring < 15; ++ring) {
        const int colour = 30 - ring;
        const float aspect = static_cast<float>(single(0.8333)) - ring / 300.0f;
        drawCircle(ring, 450, 400 - ring, colour, withAspect(aspect));
        floodFill(10, 199, colour, colour);
    }
}

// A quarter disc in the top-right corner.
void drawPlanet() {
    drawCircle(330, -5, 30, 104);
    floodFill(319, 0, 55, 104);
}

// Grey lower face and white upper face, both cut by the screen's edges.
void drawCraft() {
    drawLine(240, 120, 200, 180, 7);
    drawLine(240, 120, 330, 130, 7);
    drawLine(200, 180, 330, 130, 7);
    drawLine(200, 180, 214, 200, 7);
    drawLine(215, 210, 345, 165, 7);
    floodFill(230, 190, 29, 7);
    floodFill(240, 130, 31, 7);
}

struct FlameLayer {
    int colour;
    double centreX, centreY, radius, startAngle, endAngle;
    double line1[4];
    double line2[4];
};

// From the outside in: red, red-orange, orange, orange-yellow, yellow.
constexpr FlameLayer flameLayers[] = {
    {40, 274, 175, 14, single(1.1), single(3.1), {260, 174, 250, 200}, {281, 164, 320, 175}},
    {41, 274, 175, 12, 1, single(3.1), {262, 174, 255, 200}, {280, 166, 320, 180}},
    {42, 274, 175, 10, 1, single(3.1), {264, 174, 263, 200}, {279, 168, 320, 188}},
    {43, 274, 175, 8, 1, single(3.1), {266, 175, 275, 200}, {278, 169, 320, 200}},
    {14, 275, 175, 4, 1, single(3.1), {271, 175, 290, 195}, {278, 174, 290, 195}},
};

// Each layer is a plume: a rounded head over its centre and two lines
// opening down and to the right, filled from the centre.
void drawFlame() {
    for (const FlameLayer& layer : flameLayers) {
        drawCircle(layer.centreX, layer.centreY, layer.radius, layer.colour,
                   arc(layer.startAngle, layer.endAngle));
        drawLine(layer.line1[0], layer.line1[1], layer.line1[2], layer.line1[3], layer.colour);
        drawLine(layer.line2[0], layer.line2[1], layer.line2[2], layer.line2[3], layer.colour);
        floodFill(layer.centreX, layer.centreY, layer.colour, layer.colour);
    }
}

// Every set pixel of the name printed small at the top left becomes a filled
// dot of radius 3 at 4-pixel spacing; the word rises to the right, leans
// more towards its right end, and its rows shade from green to blue.
void drawBigName() {
    setTextCursor(1, 1);
    printLine(gameName);
    for (int x = 0; x < 72; ++x)
        for (int y = 0; y < 8; ++y) {
            if (readPixel(x, y) == 0) continue;
            const double dotX = 4 * x + x * y / 30.0 + 10;
            const double dotY = 4 * y + 80 - x;
            drawCircle(dotX, dotY, 3, 49 + y);
            floodFill(dotX, dotY, 49 + y, 49 + y);
        }
}

void printCreditLines() {
    setColour(9);
    setTextCursor(1, 1);
    printLine(authorLine);
    printLine(date);
}

// Waits for the next tick of the clock; a reading below one second means
// midnight has passed and ends the wait at once.
void waitForClockTick() {
    const double until = clockSeconds() + promptPause;
    for (;;) {
        const float now = clockSeconds();
        if (now < 1 || now >= until) return;
    }
}

// The prompt's colour steps through the greys 21..30 and back to 20, one
// step per clock tick, until F2 leaves the title or Esc ends the game.
void pulsePromptUntilF2() {
    int colour = 20;
    int step = 1;
    for (;;) {
        colour += step;
        if (colour == 30) step = -1;
        if (colour == 20) step = 1;
        setColour(colour);
        setTextCursor(23);
        printLine(prompt);
        waitForClockTick();
        const std::string key = pollKey();
        if (key == keys::esc) showCreditsScreen();
        if (key == keys::F2) return;
    }
}
}  // namespace

void showTitleScreen() {
    setScreenMode(ScreenMode::LowRes256);
    resetViewport();
    clearScreen();
    drawStars();
    drawHorizon();
    drawPlanet();
    drawCraft();
    drawFlame();
    drawBigName();
    printCreditLines();
    pulsePromptUntilF2();
    showHelpPages();
}
