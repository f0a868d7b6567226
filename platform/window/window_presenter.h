// Shows the framebuffer in the game's window: whenever the picture has
// changed or the window needs it again, at most once per display refresh.
// It also takes pictures of the screen (F12) and tells of them in the title.
#pragma once

#include <cstdint>
#include <string>

#include "platform/window/game_window.h"

class WindowPresenter {
public:
    explicit WindowPresenter(GameWindow& window);

    // The picture drawn since it was last shown, or the window needs showing.
    bool pictureChanged() const;
    // Milliseconds until the refresh limit lets a changed picture be shown.
    int millisecondsUntilDue() const;
    // At most once per display refresh while the game runs.
    void presentWhenDue();
    // Before a wait, whatever the game drew must be on the screen.
    void presentIfChanged();
    // The window lost its picture (shown again, resized).
    void showAgain() { needsShowing = true; }
    // The game's own screen saved in the pictures folder; the title says where.
    void takePicture();

private:
    void show();
    // A message in the window's title for a few seconds.
    void say(const std::string& message);
    void titleWhenDue();

    static constexpr long long messageMilliseconds = 3000;

    GameWindow& window;
    const int refreshMilliseconds;
    bool needsShowing = true;
    std::uint64_t shownChangeCount = 0;
    long long lastShownMilliseconds = 0;
    bool titleHasMessage = false;
    long long messageShownMilliseconds = 0;
};
