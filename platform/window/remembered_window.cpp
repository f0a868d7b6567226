/*
 * Decides how large the window opens and whether it fills the screen, weighing command line
 * options against stored settings, and writes the player's later changes back into those settings.
 * A stored scale of 0 links the two halves: saving a size sets it, and choosing a size reads it as
 * leave to use the stored width and height.
 */
#include "platform/window/remembered_window.h"

#include <algorithm>
#include <cstdio>

#include "platform/presentation_geometry.h"

namespace {

// A scale that does not fit the desktop's usable area is reduced to the
// largest that does, and says so: the window never opens larger.
int scaleThatFits(int scale, const WindowSize& desktop, const char* asked) {
    const int fits = fittingWindowScale(scale, desktop.width, desktop.height);
    if (fits != scale) {
        std::fprintf(stderr, "kestraval: %s %d does not fit the desktop's usable %d x %d; using --scale %d\n", asked,
                     scale, desktop.width, desktop.height, fits);
    }
    return fits;
}

}  // namespace

WindowSize chosenWindowSize(const WindowOptions& options, const Settings* remembered,
                            std::optional<WindowSize> desktop) {
    // Without settings the options count as given, so `remembered` is not dereferenced when it is
    // null.
    const bool given = options.scaleGiven || !remembered;
    int scale = std::clamp(given ? options.scale : remembered->scale, 0, maxWindowScale);
    // Sizes under 320 x 240 are passed over, and an unknown desktop rules nothing out.
    if (scale == 0 && remembered && remembered->windowWidth >= 320 && remembered->windowHeight >= 240 &&
        (!desktop || (remembered->windowWidth <= desktop->width && remembered->windowHeight <= desktop->height)))
        return {remembered->windowWidth, remembered->windowHeight};
    if (scale == 0) scale = desktop ? defaultWindowScale(desktop->width, desktop->height) : minWindowScale;
    if (desktop) scale = scaleThatFits(scale, *desktop, given ? "--scale" : "the remembered scale");
    // Applied after the fitting, so the minimum scale holds even on a desktop too small for it.
    scale = std::clamp(scale, minWindowScale, maxWindowScale);
    return {baseWindowWidth * scale, baseWindowHeight * scale};
}

bool chosenFullscreen(const WindowOptions& options, const Settings* remembered) {
    return options.fullscreenGiven || !remembered ? options.fullscreen : remembered->fullscreen;
}

void rememberFullscreen(SettingsFile* remembered, bool fullscreen) {
    if (!remembered) return;
    // Changing a copy of the current settings leaves the other fields as they were.
    Settings changed = remembered->settings();
    changed.fullscreen = fullscreen;
    remembered->change(changed);
}

void rememberWindowSize(SettingsFile* remembered, bool fullscreen, int width, int height) {
    if (!remembered || fullscreen || width <= 0 || height <= 0) return;
    Settings changed = remembered->settings();
    // Any other scale would win over the size when the window is next opened.
    changed.scale = 0;
    changed.windowWidth = width;
    changed.windowHeight = height;
    remembered->change(changed);
}
