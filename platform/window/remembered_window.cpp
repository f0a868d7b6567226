#include "platform/window/remembered_window.h"

#include <algorithm>

#include "platform/presentation_geometry.h"

WindowSize chosenWindowSize(const WindowOptions& options, const Settings* remembered,
                            std::optional<WindowSize> desktop) {
    int scale = options.scaleGiven || !remembered ? options.scale : remembered->scale;
    if (scale == 0 && remembered && remembered->windowWidth >= 320 && remembered->windowHeight >= 240 &&
        (!desktop || (remembered->windowWidth <= desktop->width && remembered->windowHeight <= desktop->height)))
        return {remembered->windowWidth, remembered->windowHeight};
    if (scale == 0) scale = desktop ? defaultWindowScale(desktop->width, desktop->height) : minWindowScale;
    scale = std::clamp(scale, minWindowScale, maxWindowScale);
    return {baseWindowWidth * scale, baseWindowHeight * scale};
}

bool chosenFullscreen(const WindowOptions& options, const Settings* remembered) {
    return options.fullscreenGiven || !remembered ? options.fullscreen : remembered->fullscreen;
}

void rememberFullscreen(SettingsFile* remembered, bool fullscreen) {
    if (!remembered) return;
    Settings changed = remembered->settings();
    changed.fullscreen = fullscreen;
    remembered->change(changed);
}

void rememberWindowSize(SettingsFile* remembered, bool fullscreen, int width, int height) {
    if (!remembered || fullscreen || width <= 0 || height <= 0) return;
    Settings changed = remembered->settings();
    changed.scale = 0;
    changed.windowWidth = width;
    changed.windowHeight = height;
    remembered->change(changed);
}
