// Readers of the text pages' screens for the page tests.
#pragma once

#include <set>

#include "tests/test_support.h"

// The colours of the ink in a text cell (row and column from 1).
inline std::set<int> inkColours(int row, int column) {
    const int height = framebuffer().mode == ScreenMode::HiRes16 ? 16 : 8;
    std::set<int> colours;
    for (int y = (row - 1) * height; y < row * height; ++y)
        for (int x = (column - 1) * 8; x < column * 8; ++x)
            if (pixelAt(x, y) != 0) colours.insert(pixelAt(x, y));
    return colours;
}

// True when no pixel of the text row is set.
inline bool rowIsBlank(int row) {
    const int height = framebuffer().mode == ScreenMode::HiRes16 ? 16 : 8;
    return countColour(0, 0, (row - 1) * height, framebuffer().width - 1, row * height - 1) ==
           framebuffer().width * height;
}
