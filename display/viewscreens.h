// The flight screen: the three viewscreens, the craft sprites, the info
// panel and the status line.
#pragma once

#include <cstdint>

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

void drawCloseUpView();
void drawCraftSprite(std::int16_t heading, std::int16_t engineOn);
void drawZoomView();
void drawPathTracer();
void drawLowerView();
void sampleTrail();
void eraseCraftMarkers();
void drawInfoPanel();
void drawStatusLine();
