// STUB: screen modes, viewport, pixels, lines and boxes (to be written).
#include "display/display_state.h"

DisplayState display;

PixelCoordinate toPixel(double) { return std::nullopt; }
std::int64_t Pen::pixelX() const { return x / penUnit; }
std::int64_t Pen::pixelY() const { return y / penUnit; }
int textRows() { return 30; }
int textColumns() { return 80; }
int cellHeight() { return 16; }
int resolveColour(int colour) { return colour; }
void movePen(std::int64_t, std::int64_t) {}
void plotClipped(std::int64_t, std::int64_t, int) {}
void plotUnclipped(std::int64_t, std::int64_t, int) {}
void drawClippedLine(std::int64_t, std::int64_t, std::int64_t, std::int64_t, int) {}
const Framebuffer& framebuffer() { return display.screen; }
void setScreenMode(ScreenMode) {}
ScreenMode currentScreenMode() { return display.screen.mode; }
void setViewport(double, double, double, double, int) {}
void resetViewport() {}
void clearScreen() {}
void setColour(int) {}
void drawLine(double, double, double, double, int) {}
void fillBox(double, double, double, double, int) {}
void setPixel(double, double, int) {}
void resetPixel(double, double) {}
int readPixel(double, double) { return 0; }
