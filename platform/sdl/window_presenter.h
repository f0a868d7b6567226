// Shows the framebuffer in the game's window: whenever the picture has
// changed or the window needs it again, at most once per display refresh.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <string>

#include "platform/sdl/sdl_window.h"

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

    // The window's own events (shown again, resized) and keys (F11 full
    // screen, F12 a picture of the screen).
    void windowEvent(const SDL_WindowEvent& event);
    // True for a key that belongs to the window and not to the game.
    bool windowKey(const SDL_KeyboardEvent& key);

private:
    void show();
    void takePicture();
    // A message in the window's title for a few seconds.
    void say(const std::string& message);
    void titleWhenDue();

    static constexpr Uint32 messageMilliseconds = 3000;

    GameWindow& window;
    const Uint32 refreshMilliseconds;
    bool needsShowing = true;
    std::uint64_t shownChangeCount = 0;
    Uint32 lastShownTicks = 0;
    bool titleHasMessage = false;
    Uint32 messageTicks = 0;
};
