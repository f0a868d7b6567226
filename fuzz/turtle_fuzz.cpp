// Turtle macros from any text, started from any pen, in any colour, turn
// angle, viewport and mode. Nothing may be drawn outside the viewport.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstdlib>
#include <cstring>
#include <limits>

#include "display/display_state.h"

namespace {

// Runs one macro from a fuzzed start and aborts if a pixel outside the viewport changed or the
// rotation left 0 to 359. The entry point sets mode, viewport, pen and angle from the input,
// snapshots the framebuffer, then draws the remaining bytes as macro text. Coordinates mix
// plausible screen positions with finite doubles, NaN and infinities.
double anyCoordinate(FuzzedDataProvider& data) {
    switch (data.ConsumeIntegralInRange(0, 3)) {
        case 0:
            return data.ConsumeIntegralInRange(-100, 740);
        case 1:
            return data.ConsumeFloatingPoint<double>();
        case 2:
            return std::numeric_limits<double>::quiet_NaN();
        default:
            return data.ConsumeBool() ? std::numeric_limits<double>::infinity()
                                      : -std::numeric_limits<double>::infinity();
    }
}

bool sameBytes(const Framebuffer& a, const Framebuffer& b, int y, int x1, int x2) {
    // Both ends are inclusive, so a viewport starting at column 0 asks for 0 to -1, an empty span
    // that must not reach the unsigned length.
    if (x1 > x2) return true;
    const std::size_t at = static_cast<std::size_t>(y * a.width + x1);
    return std::memcmp(a.pixels.data() + at, b.pixels.data() + at, static_cast<std::size_t>(x2 - x1 + 1)) == 0;
}

void checkNothingOutsideViewport(const Framebuffer& before) {
    const Framebuffer& after = framebuffer();
    const Viewport& v = display.viewport;
    for (int y = 0; y < after.height; ++y) {
        // Rows through the viewport are compared only left and right of it, other rows in full.
        const bool crossesViewport = y >= v.y1 && y <= v.y2;
        const bool same = crossesViewport ? sameBytes(after, before, y, 0, v.x1 - 1) &&
                                                sameBytes(after, before, y, v.x2 + 1, after.width - 1)
                                          : sameBytes(after, before, y, 0, after.width - 1);
        if (!same) std::abort();
    }
    if (display.macroRotation < 0 || display.macroRotation >= 360) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
    FuzzedDataProvider data(bytes, size);
    display.pen = Pen{};
    setScreenMode(data.ConsumeBool() ? ScreenMode::HiRes16 : ScreenMode::LowRes256);
    const double x1 = anyCoordinate(data), y1 = anyCoordinate(data);
    const double x2 = anyCoordinate(data), y2 = anyCoordinate(data);
    setViewport(x1, y1, x2, y2, data.ConsumeIntegralInRange(-1, 255));
    setPixel(anyCoordinate(data), anyCoordinate(data), data.ConsumeIntegralInRange(-1, 255));
    // Negative angles exercise the wrap into a whole turn: -90 must become 270.
    const std::string turn = "ta" + std::to_string(data.ConsumeIntegralInRange(-360, 360));
    static Framebuffer before;
    // The copy follows setViewport and setPixel, so whatever they draw is not blamed on the
    // macros.
    before = framebuffer();
    drawMacro(turn);
    drawMacro(data.ConsumeRemainingBytesAsString());
    checkNothingOutsideViewport(before);
    return 0;
}
