// The pen goes wherever a point takes it, however far, and stays exact:
// drawing from a far pen shows only what truly crosses the screen.
#include <cmath>
#include <cstdint>
#include <string>

#include "tests/test_support.h"

namespace {

class FarPenTest : public GameTest {};

// The services that take a point and leave the pen there.
using PlacePen = void (*)(double x, double y);
struct Placing {
    const char* name;
    PlacePen place;
};
const Placing placings[] = {
    {"setPixel", [](double x, double y) { setPixel(x, y, 0); }},
    {"drawLine", [](double x, double y) { drawLine(300, 200, x, y, 0); }},
    {"fillBox", [](double x, double y) { fillBox(300, 200, x, y, 0); }},
    {"drawCircle", [](double x, double y) { drawCircle(x, y, 3, 0); }},
    {"floodFill", [](double x, double y) { floodFill(x, y, 0, 0); }},
};

// Far places on either axis and both: single-precision numbers, which a
// point becomes, and beyond their range a double, which stays as it is.
struct FarPlace {
    double x, y;
};
FarPlace farPlaces(double far) { return {far, far}; }
const double farCoordinates[] = {0x1p28 + 64, 1e9, 0x1p40, 0x1p48 + 0x1p25, static_cast<float>(1e17), static_cast<float>(3e38), 1e300};

const char* square = "c7 r10 d10 l10 u10";

// From a far pen a small drawing shows nothing, whichever service put the
// pen there, and the pen ends where the drawing took it.
TEST_F(FarPenTest, SmallDrawingsFromAFarPenShowNothing) {
    for (const Placing& placing : placings)
        for (const double far : farCoordinates)
            for (const double sign : {1.0, -1.0})
                for (const FarPlace at : {FarPlace{sign * far, 120}, FarPlace{100, sign * far}, farPlaces(sign * far)}) {
                    resetDisplayServices();
                    setScreenMode(ScreenMode::HiRes16);
                    setPixel(200, 150, 0);  // where a pen left behind would draw
                    placing.place(at.x, at.y);
                    drawMacro(square);
                    SCOPED_TRACE(::testing::Message() << placing.name << " at " << at.x << ", " << at.y);
                    EXPECT_EQ(countColour(7, 0, 0, 639, 479), 0);
                    const Pen& pen = display.pen;
                    if (pen.far) {
                        EXPECT_EQ(pen.farX + static_cast<double>(pen.pixelX()), at.x);
                        EXPECT_EQ(pen.farY + static_cast<double>(pen.pixelY()), at.y);
                    } else {
                        EXPECT_EQ(static_cast<double>(pen.pixelX()), at.x);
                        EXPECT_EQ(static_cast<double>(pen.pixelY()), at.y);
                    }
                }
}

// Moves that go `distance` pixels along the letter's way, in strokes of
// 2^30 and the rest, drawn in colour 0.
std::string movesOf(double distance, char letter) {
    const auto whole = static_cast<std::int64_t>(distance);
    constexpr std::int64_t stroke = std::int64_t{1} << 30;
    std::string text = "c0 ";
    for (std::int64_t i = 0; i < whole / stroke; ++i) text += letter + std::to_string(stroke) + " ";
    return text + letter + std::to_string(whole % stroke) + " ";
}

// Out to a far pen and back by macro moves: the drawing made there is the
// one made from a near start.
TEST_F(FarPenTest, DrawingsBackFromAFarPenMatchThoseFromANearStart) {
    const FarPlace base{100, 120};
    auto drawnFromNear = [&] {
        resetDisplayServices();
        setScreenMode(ScreenMode::HiRes16);
        setPixel(base.x, base.y, 0);
        drawMacro(square);
        return std::make_pair(framebuffer().pixels, display.pen);
    };
    const auto [nearPixels, nearPen] = drawnFromNear();
    for (const Placing& placing : placings)
        for (const double far : {0x1p28 + 64, 1e9, 0x1p40, 0x1p48 + 0x1p25})
            for (const double sign : {1.0, -1.0})
                for (const bool alongX : {true, false}) {
                    resetDisplayServices();
                    setScreenMode(ScreenMode::HiRes16);
                    const FarPlace at = alongX ? FarPlace{sign * far, base.y} : FarPlace{base.x, sign * far};
                    placing.place(at.x, at.y);
                    const double back = alongX ? at.x - base.x : at.y - base.y;
                    const char letter = alongX ? (back > 0 ? 'l' : 'r') : (back > 0 ? 'u' : 'd');
                    drawMacro(movesOf(std::fabs(back), letter));
                    drawMacro(square);
                    SCOPED_TRACE(::testing::Message() << placing.name << " at " << at.x << ", " << at.y);
                    EXPECT_TRUE(framebuffer().pixels == nearPixels);
                    EXPECT_FALSE(display.pen.far);
                    EXPECT_EQ(display.pen.x, nearPen.x);
                    EXPECT_EQ(display.pen.y, nearPen.y);
                }
}

// A point that is no place at all leaves the pen where it was.
TEST_F(FarPenTest, InfiniteAndNaNPointsLeaveThePen) {
    for (const double nowhere : {INFINITY, -INFINITY, NAN}) {
        setPixel(200, 150, 0);
        setPixel(nowhere, 100, 0);
        drawMacro(square);
        EXPECT_EQ(countColour(7, 200, 150, 210, 160), 40) << nowhere;
        clearScreen();
    }
}

}  // namespace
