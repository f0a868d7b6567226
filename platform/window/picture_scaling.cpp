#include "platform/window/picture_scaling.h"

#include <algorithm>
#include <vector>

std::array<std::uint32_t, 256> argbPalette(ScreenMode mode) {
    std::array<std::uint32_t, 256> colours;
    const auto& rgb = palette(mode);
    for (std::size_t i = 0; i < colours.size(); ++i) {
        colours[i] = 0xff000000u | std::uint32_t{rgb[i].r} << 16 | std::uint32_t{rgb[i].g} << 8 | rgb[i].b;
    }
    return colours;
}

namespace {
// The source index under the centre of each of `count` output pixels.
std::vector<int> sourceIndices(int count, int sourceCount) {
    std::vector<int> indices(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        indices[static_cast<std::size_t>(i)] = static_cast<int>((2LL * i + 1) * sourceCount / (2LL * count));
    }
    return indices;
}
}  // namespace

void scalePicture(const Framebuffer& screen, int width, int height, std::uint32_t* out, int pitch) {
    if (width <= 0 || height <= 0) return;
    const auto colours = argbPalette(screen.mode);
    const std::vector<int> columns = sourceIndices(width, screen.width);
    const std::vector<int> rows = sourceIndices(height, screen.height);
    const std::uint32_t* previous = nullptr;
    int previousRow = -1;
    for (int y = 0; y < height; ++y) {
        std::uint32_t* line = out + static_cast<std::ptrdiff_t>(y) * pitch;
        const int row = rows[static_cast<std::size_t>(y)];
        if (row == previousRow) {
            // Rows repeated by the scaling are copied whole.
            std::copy(previous, previous + width, line);
            continue;
        }
        const std::uint8_t* source = &screen.pixels[static_cast<std::size_t>(row * screen.width)];
        for (int x = 0; x < width; ++x) line[x] = colours[source[columns[static_cast<std::size_t>(x)]]];
        previous = line;
        previousRow = row;
    }
}
