// The zoom viewscreen: the neighbourhood of the focus craft at the chosen
// magnification, the pad crosses, the craft dots and the path tracer.
#include <cmath>

#include "core/elementary.h"
#include "core/world.h"
#include "display/services.h"
#include "display/viewscreens.h"
#include "sim/flight_sim.h"

namespace {
// Redraws the zoom viewscreen with the focus craft held at its fixed centre and the world scaled
// around it. drawZoomView sets and clears the viewport, then paints the path tracer, the bodies
// and pads, and the craft dots, so later marks cover earlier ones. Positions come from the shared
// game state at each draw, while the tracer integrates on local copies and moves no craft.
constexpr int tracerDots = 40;
constexpr double tracerStep = 5;  // time units per dot: 50 frames of 0.1
constexpr double tracerGravityScale = 50;

// At zoom level 2, a point 10 world units right of the craft lands 20 pixels right of centre, at
// 482 + 20 = 502.
double zoomX(double worldX) { return (worldX - focusCraft().x) * game.zoomLevel + zoomCentreX; }
double zoomY(double worldY) { return (worldY - focusCraft().y) * game.zoomLevel + zoomCentreY; }

void drawZoomCircle(Point centre, double radius, int colour) {
    drawCircle(zoomX(centre.x), zoomY(centre.y), radius * game.zoomLevel, colour);
}

void drawZoomPadMarker(const LandingPad& pad, int colour) {
    drawPadMarker(zoomX(padMidX(pad)), zoomY(padMidY(pad)), colour);
}

void drawBodiesAndPads() {
    drawZoomCircle(world.earthCentre, world.earthOutlineRadius, viewColour::earthOutline);
    drawZoomCircle(world.moonCentre, world.moonOutlineRadius, viewColour::moonOutline);
    if (game.separationStage == SeparationStage::Separated) {
        drawZoomPadMarker(game.moonPad, viewColour::moonPad);
        return;
    }
    if (game.flightPhase == FlightPhase::ToMoon)
        drawZoomCircle(world.moonCentre, world.separationRange, viewColour::separationCircle);
    drawZoomPadMarker(game.earthPad, viewColour::earthPad);
    drawZoomPadMarker(game.launchPad, viewColour::launchPad);
    drawZoomPadMarker(game.moonPad, viewColour::moonPad);
}

void drawCraftDots() {
    setPixel(zoomCentreX, zoomCentreY, viewColour::focusMarker);
    // The centre dot is the lander once it is separated, so the command module needs its own dot,
    // offset from the lander.
    if (game.separationStage == SeparationStage::Separated)
        setPixel((game.comMod.x - game.lander.x) * game.zoomLevel + zoomCentreX,
                 (game.comMod.y - game.lander.y) * game.zoomLevel + zoomCentreY, viewColour::comModMarker);
}
}  // namespace

double padMidX(const LandingPad& pad) { return (pad.x1 + pad.x2) / 2; }
double padMidY(const LandingPad& pad) { return (pad.y1 + pad.y2) / 2; }

// The pixel must come first, as the macro starts from the pen and colour it leaves. The strokes
// u10 d20 u10 return to (x, y) before the crossbar, and the pen ends 10 pixels to its right.
void drawPadMarker(double x, double y, int colour) {
    setPixel(x, y, colour);
    drawMacro(padMarkerMacro);
}

// Forty dots where the focus craft will be if it coasts, one every 50
// frames, under the pull of both bodies and nothing else.
void drawPathTracer() {
    if (game.tracerOn != 1 || game.comModStatus != CraftStatus::Intact) return;
    const Craft& f = focusCraft();
    double x = f.x, y = f.y, vx = f.vx, vy = f.vy;
    const double ex = world.earthCentre.x, mx = world.moonCentre.x, cy = world.earthCentre.y;
    // Each dot is plotted after its step, so the first lies 5 time units ahead and the last 40 * 5
    // = 200.
    for (int k = 1; k <= tracerDots; ++k) {
        // One y serves both bodies, so the distances rely on the two centres lying level.
        const double dE = std::sqrt((x - ex) * (x - ex) + (y - cy) * (y - cy));
        const double dM = std::sqrt((x - mx) * (x - mx) + (y - cy) * (y - cy));
        // A predicted point on a body's centre has no direction of pull:
        // the prediction ends there.
        if (dE == 0 || dM == 0) return;
        const double thetaE = polarAngle(x, y, ex);
        const double thetaM = polarAngle(x, y, mx);
        // This is a divisor: the larger it is, the weaker the acceleration.
        const double pullE = elementary::pow(dE, world.gravityExponent) * world.gravityDivisor;
        const double pullM = elementary::pow(dM, world.gravityExponent) * world.gravityDivisor;
        const elementary::SinCos towardE = elementary::sinCos(thetaE), towardM = elementary::sinCos(thetaM);
        const double eX = -towardE.cos / pullE * tracerGravityScale * game.earthGravity;
        const double eY = -towardE.sin / pullE * tracerGravityScale * game.earthGravity;
        const double mX = -towardM.cos / pullM * tracerGravityScale * game.moonGravity;
        const double mY = towardM.sin / pullM * tracerGravityScale * game.moonGravity;
        vx = vx + eX + mX;
        // eY and mY are built with opposite signs and applied with opposite signs, so both bodies
        // add their sine term to vy.
        vy = vy - eY + mY;
        // The position moves with the velocity just updated; swapping the two steps would bend the
        // path differently.
        x = vx * tracerStep + x;
        y = vy * tracerStep + y;
        setPixel((x - f.x) * game.zoomLevel + zoomCentreX, (y - f.y) * game.zoomLevel + zoomCentreY,
                 viewColour::tracer);
    }
}

void drawZoomView() {
    setViewport(zoomView.x1, zoomView.y1, zoomView.x2, zoomView.y2, viewFrameColour);
    fillBox(zoomView.x1, zoomView.y1, zoomView.x2, zoomView.y2, viewColour::background);
    drawPathTracer();
    drawBodiesAndPads();
    drawCraftDots();
}
