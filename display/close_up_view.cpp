// The close-up viewscreen: the surroundings of the craft being flown at 100
// pixels per world unit, with the outlines, the pads, the separation circle,
// the craft sprite and the speed warning light.
#include <cmath>

#include "core/world.h"
#include "display/services.h"
#include "display/viewscreens.h"

namespace {
constexpr double warningLightX = 310, warningLightY = 235, warningLightRadius = 4;
constexpr double earthPadsRange = 260;  // the Earth pads show within this of the Earth
constexpr double moonPadRange = 250;    // the Moon pad and separation circle within this of the Moon

double closeUpX(double worldX) { return (worldX - focusCraft().x) * closeUpScale + spriteCentreX; }
double closeUpY(double worldY) { return (worldY - focusCraft().y) * closeUpScale + spriteCentreY; }

// The outlines run to thousands of pixels' radius about centres far off the
// screen; the circle service visits only what crosses the viewscreen.
void drawBodyOutline(Point centre, double radius, int colour) {
    drawCircle(closeUpX(centre.x), closeUpY(centre.y), radius * closeUpScale, colour);
}

void drawPadLine(const LandingPad& pad, int colour) {
    drawLine(closeUpX(pad.x1), closeUpY(pad.y1), closeUpX(pad.x2), closeUpY(pad.y2), colour);
}

void drawBodiesAndPads() {
    drawBodyOutline(world.earthCentre, world.earthOutlineRadius, viewColour::earthOutline);
    drawBodyOutline(world.moonCentre, world.moonOutlineRadius, viewColour::moonOutline);
    if (game.separationStage == SeparationStage::Separated) {
        drawPadLine(game.moonPad, viewColour::moonPad);
        return;
    }
    if (game.comModDistEarth < earthPadsRange) {
        drawPadLine(game.earthPad, viewColour::earthPad);
        drawPadLine(game.launchPad, viewColour::launchPad);
    }
    if (game.comModDistMoon < moonPadRange) {
        drawPadLine(game.moonPad, viewColour::moonPad);
        if (game.flightPhase == FlightPhase::ToMoon)
            drawBodyOutline(world.moonCentre, world.separationRange, viewColour::separationCircle);
    }
}

bool beyond(double a, double b, double limit) { return std::abs(a - b) > limit; }
bool atOrBeyond(double a, double b, double limit) { return std::abs(a - b) >= limit; }

void drawSpeedWarningLight() {
    drawCircle(warningLightX, warningLightY, warningLightRadius, viewColour::warningRim);
    floodFill(warningLightX, warningLightY, viewColour::background, viewColour::warningRim);
    if (speedWarningLit())
        floodFill(warningLightX, warningLightY, viewColour::warningLit, viewColour::warningRim);
}
}  // namespace

bool speedWarningLit() {
    const Craft& cm = game.comMod;
    const Craft& lm = game.lander;
    switch (game.flightPhase) {
    case FlightPhase::LanderDescent:
        return beyond(lm.vx, 0, single(0.1)) || beyond(lm.vy, 0, single(0.1));
    case FlightPhase::LanderAscent:
        return atOrBeyond(cm.vx, lm.vx, single(0.05)) || atOrBeyond(cm.vy, lm.vy, single(0.05));
    case FlightPhase::ReturnToEarth:
        return beyond(cm.vx, 0, single(0.3)) || beyond(cm.vy, 0, single(0.3));
    default:
        return false;
    }
}

const Craft& focusCraft() {
    return game.separationStage == SeparationStage::Separated ? game.lander : game.comMod;
}

void drawCloseUpView() {
    setViewport(closeUpView.x1, closeUpView.y1, closeUpView.x2, closeUpView.y2, viewFrameColour);
    fillBox(closeUpView.x1, closeUpView.y1, closeUpView.x2, closeUpView.y2, viewColour::background);
    drawCraftSprite(game.heading, game.engineOn);
    drawBodiesAndPads();
    drawSpeedWarningLight();
}
