/*
 * Decides when the framebuffer goes to the window by comparing its change count with the one last
 * shown and the time since then with the refresh interval. Both present calls first restore an
 * expired title, so a message ends only when one of them runs. Taking a picture reports through
 * that same title.
 */
#include "platform/window/window_presenter.h"

#include <cstdio>
#include <ctime>

#include "display/framebuffer.h"
#include "platform/screenshot.h"
#include "platform/user_folders.h"
#include "platform/window/local_time.h"

WindowPresenter::WindowPresenter(GameWindow& window)
    : window(window), refreshMilliseconds(window.refreshMilliseconds()) {}

bool WindowPresenter::pictureChanged() const { return needsShowing || framebuffer().changeCount != shownChangeCount; }

int WindowPresenter::millisecondsUntilDue() const {
    const long long sinceShown = steadyMilliseconds() - lastShownMilliseconds;
    // With a 16 ms refresh, a picture shown 10 ms ago gives 6; one shown 16 ms ago or more gives
    // 0.
    return sinceShown >= refreshMilliseconds ? 0 : static_cast<int>(refreshMilliseconds - sinceShown);
}

void WindowPresenter::presentWhenDue() {
    titleWhenDue();
    if (pictureChanged() && millisecondsUntilDue() == 0) show();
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
    // Read after presenting, so time spent in the window's call does not shorten the next
    // interval.
    lastShownMilliseconds = steadyMilliseconds();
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
    // A newer message starts its three seconds afresh.
    messageShownMilliseconds = steadyMilliseconds();
}

void WindowPresenter::titleWhenDue() {
    if (!titleHasMessage || steadyMilliseconds() - messageShownMilliseconds < messageMilliseconds) return;
    window.setTitle("Kestraval");
    titleHasMessage = false;
}
