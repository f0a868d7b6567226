// The game's window as the window hosts use it, whatever draws it (SDL2,
// Win32): it shows the framebuffer as a VGA monitor would, in a 4:3 area of
// the window, and passes on what the player does in it.
#pragma once

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>

#include "display/framebuffer.h"
#include "platform/key_translation.h"
#include "platform/shift_state.h"
#include "platform/window/window_options.h"

// A window that could not be opened (no display, no renderer, ...).
struct WindowError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Where the window's events go.
class WindowEvents {
public:
    virtual ~WindowEvents() = default;
    // A key for the game was pressed (the window keeps its own, F11).
    virtual void keyPressed(const PcKeyPress& press) = 0;
    // The window needs the picture drawn again (shown again, resized).
    virtual void pictureLost() = 0;
    // The window was closed: the run ends (status 0).
    [[noreturn]] virtual void windowClosed() = 0;
};

class GameWindow {
public:
    virtual ~GameWindow() = default;

    // Draws the picture into the window and shows it.
    virtual void present(const Framebuffer& screen) = 0;
    // Milliseconds between two refreshes of the display the window is on.
    virtual int refreshMilliseconds() const = 0;
    virtual void setTitle(const std::string& title) = 0;

    // Handles the events that have come, without waiting.
    virtual void takeEvents(WindowEvents& to) = 0;
    // Waits up to `milliseconds` for an event, then handles what has come.
    virtual void waitForEvents(int milliseconds, WindowEvents& to) = 0;

    // The modifier keys and locks as they stand, and whether the keyboard
    // is the window's.
    virtual ModifierKeys modifierKeys() const = 0;
    virtual bool hasFocus() const = 0;
};

// Opens a window of one window system; throws WindowError.
using WindowOpener = std::function<std::unique_ptr<GameWindow>(const WindowOptions&)>;
