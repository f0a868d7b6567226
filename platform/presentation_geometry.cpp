#include "platform/presentation_geometry.h"

#include <algorithm>

PixelRect presentationRect(int windowWidth, int windowHeight) {
    if (windowWidth <= 0 || windowHeight <= 0) return {};
    PixelRect rect;
    // Compare 4:3 in whole numbers; long long keeps huge sizes exact.
    if (static_cast<long long>(windowWidth) * 3 >= static_cast<long long>(windowHeight) * 4) {
        rect.height = windowHeight;
        rect.width = static_cast<int>(static_cast<long long>(windowHeight) * 4 / 3);
    } else {
        rect.width = windowWidth;
        rect.height = static_cast<int>(static_cast<long long>(windowWidth) * 3 / 4);
    }
    rect.x = (windowWidth - rect.width) / 2;
    rect.y = (windowHeight - rect.height) / 2;
    return rect;
}

int defaultWindowScale(int desktopWidth, int desktopHeight) {
    const int fits = std::min(desktopWidth / baseWindowWidth, desktopHeight / baseWindowHeight);
    return std::clamp(fits, minWindowScale, maxWindowScale);
}
