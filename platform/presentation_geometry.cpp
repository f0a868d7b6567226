/*
 * Computes where and how large the picture is drawn, in whole pixels and without keeping any
 * state. presentationRect gives the largest 4:3 area; wholeScaleRect asks wholeScaleThatFits for a
 * scale and falls back to that area when none fits. The window scale functions limit the window's
 * own size to the desktop.
 */
#include "platform/presentation_geometry.h"

#include <algorithm>

std::optional<PresentationMode> presentationModeNamed(std::string_view name) {
    if (name == "whole") return PresentationMode::whole;
    if (name == "sharp") return PresentationMode::sharp;
    return std::nullopt;
}

PixelRect presentationRect(int windowWidth, int windowHeight) {
    if (windowWidth <= 0 || windowHeight <= 0) return {};
    PixelRect rect;
    // Compare 4:3 in whole numbers; long long keeps huge sizes exact.
    if (static_cast<long long>(windowWidth) * 3 >= static_cast<long long>(windowHeight) * 4) {
        // The window is at least as wide as 4:3, so its height decides: 1920 x 1080 gives 1440 x
        // 1080 with x at 240.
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

WholeScale wholeScaleThatFits(int width, int height, int windowWidth, int windowHeight) {
    if (width <= 0 || height <= 0) return {};
    // A pixel of the 4:3 area is 3 * width / (4 * height) times as tall as
    // wide; for each scale across, the whole numbers down on either side of
    // that, the nearer first.
    const long long across = 4LL * height, down = 3LL * width;
    // The widest scale is tried first, so size comes before shape. For 320 x 200 in 1280 x 960, x
    // = 4 wants 4.8 down; 5 would need 1000 pixels, so the result is 4 x 4.
    for (int x = windowWidth / width; x >= 1; --x) {
        const long long exact = down * x;
        const int below = static_cast<int>(exact / across);
        const int above = below + (exact % across != 0 ? 1 : 0);
        const bool aboveNearer = 2 * (exact % across) >= across;
        for (const int y : {aboveNearer ? above : below, aboveNearer ? below : above}) {
            if (y >= 1 && static_cast<long long>(height) * y <= windowHeight) return {x, y};
        }
    }
    return {};
}

PixelRect wholeScaleRect(int width, int height, int windowWidth, int windowHeight) {
    const WholeScale scale = wholeScaleThatFits(width, height, windowWidth, windowHeight);
    if (scale.x == 0) return presentationRect(windowWidth, windowHeight);
    PixelRect rect{0, 0, width * scale.x, height * scale.y};
    rect.x = (windowWidth - rect.width) / 2;
    rect.y = (windowHeight - rect.height) / 2;
    return rect;
}

WholeScale sharpIntermediateScale(int width, int height, const PixelRect& area) {
    if (width <= 0 || height <= 0) return {1, 1};
    // Rounds up so the area is covered: 320 pixels into 1000 gives 4, not 3.
    return {std::max(1, (area.width + width - 1) / width), std::max(1, (area.height + height - 1) / height)};
}

int defaultWindowScale(int desktopWidth, int desktopHeight) {
    // Whole division gives 0 on a desktop smaller than the base window, and the clamp raises that
    // to 1.
    const int fits = std::min(desktopWidth / baseWindowWidth, desktopHeight / baseWindowHeight);
    return std::clamp(fits, minWindowScale, maxWindowScale);
}

int fittingWindowScale(int requested, int desktopWidth, int desktopHeight) {
    // A request of 0 or less also ends up as 1.
    return std::clamp(std::min(requested, defaultWindowScale(desktopWidth, desktopHeight)), minWindowScale,
                      maxWindowScale);
}
