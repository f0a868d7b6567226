/*
 * Decides when the framebuffer goes to the window, by comparing its change count with the one last
 * shown and the time since then with the refresh interval. Window events only mark the picture as
 * needed again, and the next presentWhenDue or presentIfChanged draws it through show. Those two
 * calls also put the plain title back, so a message stays until one of them runs after its time is
 * up.
 */
#include "platform/sdl/window_presenter.h"

#include <cstdio>
#include <ctime>

#include "display/framebuffer.h"
#include "platform/screenshot.h"
#include "platform/user_folders.h"

WindowPresenter::WindowPresenter(GameWindow& window)
    : window(window), refreshMilliseconds(window.refreshMilliseconds()) {}

bool WindowPresenter::pictureChanged() const { return needsShowing || framebuffer().changeCount != shownChangeCount; }

int WindowPresenter::millisecondsUntilDue() const {
    const Uint32 sinceShown = SDL_GetTicks() - lastShownTicks;
    // Unsigned subtraction keeps the elapsed time right when SDL's 32-bit tick count wraps. With a
    // refresh of 16 ms and a picture shown 10 ms ago, 6 is returned.
    return sinceShown >= refreshMilliseconds ? 0 : static_cast<int>(refreshMilliseconds - sinceShown);
}

void WindowPresenter::presentWhenDue() {
    titleWhenDue();
    if (pictureChanged() && SDL_GetTicks() - lastShownTicks >= refreshMilliseconds) show();
}

void WindowPresenter::presentIfChanged() {
    titleWhenDue();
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
        case SDL_WINDOWEVENT_RESIZED:
            window.resized(event.data1, event.data2);
            needsShowing = true;
            break;
        case SDL_WINDOWEVENT_EXPOSED:
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        case SDL_WINDOWEVENT_RESTORED:
            needsShowing = true;
            break;
        default:
            break;
    }
}

// Full screen and pictures belong to the window, not the game.
bool WindowPresenter::windowKey(const SDL_KeyboardEvent& key) {
    const SDL_Scancode scancode = key.keysym.scancode;
    if (scancode != SDL_SCANCODE_F11 && scancode != SDL_SCANCODE_F12) return false;
    // Repeats of a held key are still claimed, so the game never sees them, but they neither
    // toggle full screen again nor save more pictures.
    if (key.repeat) return true;
    if (scancode == SDL_SCANCODE_F11) window.toggleFullscreen();
    if (scancode == SDL_SCANCODE_F12) takePicture();
    return true;
}

void WindowPresenter::takePicture() {
    const ScreenshotResult result = saveScreenshot(framebuffer(), picturesFolder(), std::time(nullptr));
    if (result.saved) {
        std::fprintf(stderr, "kestraval: picture saved to %s\n", result.path.c_str());
        say("picture saved to " + result.path);
    } else {
        std::fprintf(stderr, "kestraval: cannot save a picture: %s\n", result.why.c_str());
        say("cannot save a picture");
    }
}

void WindowPresenter::say(const std::string& message) {
    window.setTitle("Kestraval - " + message);
    titleHasMessage = true;
    // A newer message restarts the full display time.
    messageTicks = SDL_GetTicks();
}

void WindowPresenter::titleWhenDue() {
    if (!titleHasMessage || SDL_GetTicks() - messageTicks < messageMilliseconds) return;
    window.setTitle("Kestraval");
    titleHasMessage = false;
}
