// The flight screen: the three viewscreens, the craft sprites, the info
// panel and the status line.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "core/game_state.h"

struct ClipRect {
    int x1, y1, x2, y2;
};

// Clip rectangles of the three viewscreens (the frame lies one pixel outside).
constexpr ClipRect closeUpView{1, 1, 318, 242};
constexpr ClipRect zoomView{322, 1, 638, 242};
constexpr ClipRect lowerView{1, 250, 638, 478};
constexpr int viewFrameColour = 8;

constexpr double spriteCentreX = 160, spriteCentreY = 120;
constexpr double zoomCentreX = 482, zoomCentreY = 120;
constexpr double closeUpScale = 100;

// Colours of the flight screen.
namespace viewColour {
constexpr int background = 0;
constexpr int tracer = 1;
constexpr int separationCircle = 4;
constexpr int earthOutline = 7;
constexpr int spriteOutline = 7;
constexpr int moonOutline = 8;
constexpr int warningRim = 8;
constexpr int launchPad = 9;
constexpr int moonPad = 10;
constexpr int comModMarker = 10;
constexpr int earthPad = 12;
constexpr int warningLit = 12;
constexpr int focusMarker = 12;
constexpr int landerMarker = 12;
constexpr int trailDot = 14;
constexpr int spriteBody = 15;
constexpr int text = 15;
}  // namespace viewColour

// The cross that marks a pad in the zoom and lower viewscreens: drawn from
// the pen in the colour of the pixel set just before it.
constexpr std::string_view padMarkerMacro = "u10 d20 u10 l10 r20";

// The craft the two upper viewscreens centre on: the lander once it flies on
// its own, otherwise the command module (also while the ship turns and
// releases the lander).
const Craft& focusCraft();

// The speed warning light of the close-up viewscreen is red: the craft being
// flown is faster than the contact it meets next allows.
bool speedWarningLit();

// A pad's cross: a pixel at (x, y) in `colour`, then the marker macro.
void drawPadMarker(double x, double y, int colour);
double padMidX(const LandingPad& pad);
double padMidY(const LandingPad& pad);

// The turn command that starts a turned sprite macro: "ta" and heading - 90
// as integer text, run straight into the macro that follows.
std::string turnPrefix(std::int16_t heading);

void drawCloseUpView();
void drawCraftSprite(std::int16_t heading, std::int16_t engineOn);
void drawZoomView();
void drawPathTracer();
void drawLowerView();
void sampleTrail();
void eraseCraftMarkers();
void drawInfoPanel();
void drawStatusLine();
