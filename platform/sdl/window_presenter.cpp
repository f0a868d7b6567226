#include "platform/sdl/window_presenter.h"

#include "display/framebuffer.h"

WindowPresenter::WindowPresenter(GameWindow& window)
    : window(window), refreshMilliseconds(window.refreshMilliseconds()) {}

bool WindowPresenter::pictureChanged() const { return needsShowing || framebuffer().changeCount != shownChangeCount; }

int WindowPresenter::millisecondsUntilDue() const {
    const Uint32 sinceShown = SDL_GetTicks() - lastShownTicks;
    return sinceShown >= refreshMilliseconds ? 0 : static_cast<int>(refreshMilliseconds - sinceShown);
}

void WindowPresenter::presentWhenDue() {
    if (pictureChanged() && SDL_GetTicks() - lastShownTicks >= refreshMilliseconds) show();
}

void WindowPresenter::presentIfChanged() {
    if (pictureChanged()) show();
}

void WindowPresenter::show() {
    const Framebuffer& screen = framebuffer();
    window.present(screen);
    shownChangeCount = screen.changeCount;
    needsShowing = false;
    lastShownTicks = SDL_GetTicks();
}

void WindowPresenter::windowEvent(const SDL_WindowEvent& event) {
    switch (event.event) {
        case SDL_WINDOWEVENT_EXPOSED:
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        case SDL_WINDOWEVENT_RESTORED:
            needsShowing = true;
            break;
        default:
            break;
    }
}

bool WindowPresenter::windowKey(const SDL_KeyboardEvent& key) {
    if (key.keysym.scancode != SDL_SCANCODE_F11) return false;
    // Full screen belongs to the window, not the game.
    if (!key.repeat) {
        window.toggleFullscreen();
        needsShowing = true;  // at the size the window has now, whatever was asked
    }
    return true;
}
