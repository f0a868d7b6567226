// The run in a Win32 window.
#include <windows.h>

#include <memory>

#include "platform/win32/console.h"
#include "platform/win32/win32_window.h"
#include "platform/window/window_game.h"

namespace {

// Waits end within a millisecond of their time, not on the default 15.6 ms
// steps of Windows's timer, while the window is open.
class FineTimer {
public:
    FineTimer() { timeBeginPeriod(1); }
    ~FineTimer() { timeEndPeriod(1); }
    FineTimer(const FineTimer&) = delete;
    FineTimer& operator=(const FineTimer&) = delete;
};

}  // namespace

int runWindowGame(const WindowOptions& options) {
    releaseOwnConsole();
    // The window's pixels are the display's: Windows must not blur them by
    // stretching the window on a screen of many dots per inch.
    SetProcessDPIAware();
    const FineTimer timer;
    // No sound device yet: the game plays silently.
    WindowSystem win32;
    win32.open = [](const WindowOptions& chosen, SettingsFile* remembered) {
        return std::make_unique<Win32Window>(chosen, remembered);
    };
    return runWindowGameIn(options, win32);
}
