// The lower viewscreen: the whole Earth-Moon system at one pixel per world
// unit with the trail flown, or the info panel. It is not cleared every
// frame: the map is drawn over itself, the trail changes one dot per sample
// and the craft dots are erased at the end of each frame.
#include "core/world.h"
#include "display/services.h"
#include "display/viewscreens.h"

#include <cmath>

namespace {
constexpr int framesPerSample = 100;  // a sample on every 101st frame

const TrailPoint& trailRow(int row) { return game.flightPathTrail[static_cast<std::size_t>(row)]; }

void repaint() {
    game.fullRedraw = 0;
    fillBox(lowerView.x1, lowerView.y1, lowerView.x2, lowerView.y2, viewColour::background);
    if (game.infoMode != 0) return;
    for (int row = 1; row <= trailRows; ++row) setPixel(trailRow(row).x, trailRow(row).y, viewColour::trailDot);
}

void drawSystemMap() {
    drawCircle(world.earthCentre.x, world.earthCentre.y, world.earthOutlineRadius, defaultColour);
    drawCircle(world.moonCentre.x, world.moonCentre.y, world.moonOutlineRadius, defaultColour);
    drawCircle(world.moonCentre.x, world.moonCentre.y, world.separationRange, viewColour::separationCircle);
    drawPadMarker(padMidX(game.earthPad), padMidY(game.earthPad), viewColour::earthPad);
    drawPadMarker(padMidX(game.launchPad), padMidY(game.launchPad), viewColour::launchPad);
    drawPadMarker(padMidX(game.moonPad), padMidY(game.moonPad), viewColour::moonPad);
    setPixel(game.comMod.x, game.comMod.y, viewColour::comModMarker);
    if (game.separationStage != SeparationStage::Docked)
        setPixel(game.lander.x, game.lander.y, viewColour::landerMarker);
}
}  // namespace

// Every 101st frame the command module's position goes into the next row of
// the ring. The dot of the row about to be overwritten goes, and the sample
// before this one shows: the newest lies under the craft dot until the next.
void sampleTrail() {
    game.trailFrameCount = game.trailFrameCount + 1;
    if (game.trailFrameCount <= framesPerSample) return;
    game.trailFrameCount = 0;
    game.trailIndex = game.trailIndex + 1;
    // Past the last row the ring starts again at row 1; so does a row number
    // that no game could have left (one set from outside, or not a number).
    if (!(game.trailIndex >= 1 && game.trailIndex <= trailRows)) game.trailIndex = 1;
    const int row = static_cast<int>(std::nearbyint(game.trailIndex));
    const bool mapShown = game.infoMode == 0;
    if (mapShown) resetPixel(trailRow(row).x, trailRow(row).y);
    game.flightPathTrail[static_cast<std::size_t>(row)] = TrailPoint{game.comMod.x, game.comMod.y};
    const int previous = row == 1 ? trailRows : row - 1;
    if (mapShown) setPixel(trailRow(previous).x, trailRow(previous).y, viewColour::trailDot);
}

void drawLowerView() {
    setViewport(lowerView.x1, lowerView.y1, lowerView.x2, lowerView.y2, viewFrameColour);
    if (game.fullRedraw == 1) repaint();
    sampleTrail();
    if (game.infoMode == 0)
        drawSystemMap();
    else
        drawInfoPanel();
}

void eraseCraftMarkers() {
    resetPixel(game.comMod.x, game.comMod.y);
    resetPixel(game.lander.x, game.lander.y);
}
