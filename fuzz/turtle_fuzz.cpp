// Turtle macros from any text, started from any pen, in any colour, turn
// angle, viewport and mode. Nothing may be drawn outside the viewport.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstdlib>
#include <limits>

#include "display/display_state.h"

namespace {

double anyCoordinate(FuzzedDataProvider& data) {
    switch (data.ConsumeIntegralInRange(0, 3)) {
    case 0: return data.ConsumeIntegralInRange(-100, 740);
    case 1: return data.ConsumeFloatingPoint<double>();
    case 2: return std::numeric_limits<double>::quiet_NaN();
    default: return data.ConsumeBool() ? std::numeric_limits<double>::infinity() : -std::numeric_limits<double>::infinity();
    }
}

void checkNothingOutsideViewport(const Framebuffer& before) {
    const Framebuffer& after = framebuffer();
    const Viewport& v = display.viewport;
    for (int y = 0; y < after.height; ++y)
        for (int x = 0; x < after.width; ++x)
            if (!v.contains(x, y) && after.at(x, y) != before.at(x, y)) std::abort();
    if (display.macroRotation < 0 || display.macroRotation >= 360) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
    FuzzedDataProvider data(bytes, size);
    display = DisplayState{};
    setScreenMode(data.ConsumeBool() ? ScreenMode::HiRes16 : ScreenMode::LowRes256);
    const double x1 = anyCoordinate(data), y1 = anyCoordinate(data);
    const double x2 = anyCoordinate(data), y2 = anyCoordinate(data);
    setViewport(x1, y1, x2, y2, data.ConsumeIntegralInRange(-1, 255));
    setPixel(anyCoordinate(data), anyCoordinate(data), data.ConsumeIntegralInRange(-1, 255));
    const std::string turn = "ta" + std::to_string(data.ConsumeIntegralInRange(-360, 360));
    static Framebuffer before;
    before = framebuffer();
    drawMacro(turn);
    drawMacro(data.ConsumeRemainingBytesAsString());
    checkNothingOutsideViewport(before);
    return 0;
}
