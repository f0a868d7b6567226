// STUB: the VGA default palettes (to be written).
#include "display/framebuffer.h"

const std::array<Rgb, 256>& palette(ScreenMode) {
    static const std::array<Rgb, 256> none{};
    return none;
}
int paletteSize(ScreenMode mode) { return mode == ScreenMode::HiRes16 ? 16 : 256; }
