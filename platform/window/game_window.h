// The game's window as the window hosts use it, whatever draws it (SDL2,
// Win32): it shows the framebuffer as a VGA monitor would, in a 4:3 area of
// the window, and passes on what the player does in it.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>

#include "display/framebuffer.h"
#include "platform/key_translation.h"
#include "platform/pad_map.h"
#include "platform/shift_state.h"
#include "platform/window/window_options.h"

class SettingsFile;

// A window that could not be opened (no display, no renderer, ...).
struct WindowError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Where the window's events go.
class WindowEvents {
public:
    virtual ~WindowEvents() = default;
    // A key for the game was pressed (the window keeps its own, F11 and F12).
    virtual void keyPressed(const PcKeyPress& press) = 0;
    // A key typed on the game pad, as a script names it.
    virtual void padTyped(const std::string& key) = 0;
    // F12: a picture of the screen is wanted.
    virtual void pictureAsked() = 0;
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

    // A game pad beside the keyboard, where the window system reads one:
    // from now on it plays by `map`, its keys come with the window's events,
    // and it holds shift bits of its own. It needs to know the game's rhythm
    // to tell the flight from the pages. Without a pad these do nothing.
    virtual void usePad(const PadMap& /*map*/) {}
    virtual std::uint8_t padShiftBits() const { return 0; }
    virtual void flightFrameBegins() {}
    virtual void keyboardPolled() {}
    virtual void keyAwaited() {}
};

// Opens a window of one window system; throws WindowError. The settings
// file, when given, opens the window as it was left (where the command line
// is silent) and remembers full screen and the window's size.
using WindowOpener = std::function<std::unique_ptr<GameWindow>(const WindowOptions&, SettingsFile*)>;
