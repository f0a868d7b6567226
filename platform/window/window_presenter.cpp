#include "platform/window/window_presenter.h"

#include "display/framebuffer.h"
#include "platform/window/local_time.h"

WindowPresenter::WindowPresenter(GameWindow& window)
    : window(window), refreshMilliseconds(window.refreshMilliseconds()) {}

bool WindowPresenter::pictureChanged() const { return needsShowing || framebuffer().changeCount != shownChangeCount; }

int WindowPresenter::millisecondsUntilDue() const {
    const long long sinceShown = steadyMilliseconds() - lastShownMilliseconds;
    return sinceShown >= refreshMilliseconds ? 0 : static_cast<int>(refreshMilliseconds - sinceShown);
}

void WindowPresenter::presentWhenDue() {
    if (pictureChanged() && millisecondsUntilDue() == 0) show();
}

void WindowPresenter::presentIfChanged() {
    if (pictureChanged()) show();
}

void WindowPresenter::show() {
    const Framebuffer& screen = framebuffer();
    window.present(screen);
    shownChangeCount = screen.changeCount;
    needsShowing = false;
    lastShownMilliseconds = steadyMilliseconds();
}
