// The host a player uses: the game in a window, the keyboard typed into it,
// and the computer's time of day.
#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "core/main_loop.h"
#include "display/framebuffer.h"
#include "platform/busy_wait.h"
#include "platform/host.h"
#include "platform/pc_clock.h"
#include "platform/sdl/local_time.h"
#include "platform/sdl/sdl_keyboard.h"
#include "platform/sdl/sdl_window.h"
#include "platform/sdl/window_host.h"
#include "platform/type_ahead_queue.h"

namespace {

// Milliseconds from the local time `now` to the clock's next tick.
int millisecondsToNextTick(double now) {
    const double nextTick = (std::floor(now / timerTickSeconds) + 1) * timerTickSeconds;
    return static_cast<int>(std::ceil((nextTick - now) * 1000));
}

class WindowHost : public Host {
public:
    explicit WindowHost(GameWindow& window) : window(window), refreshMilliseconds(window.refreshMilliseconds()) {}

    std::string pollKey() override {
        takeEvents();
        presentWhenDue();
        if (queue.empty() && ++emptyPolls > 1) idle();
        if (!queue.empty()) emptyPolls = 0;
        return queue.pop();
    }

    std::string waitKey() override {
        takeEvents();
        presentIfChanged();
        while (queue.empty()) {
            SDL_Event event;
            if (SDL_WaitEventTimeout(&event, 100)) handle(event);
            takeEvents();
            presentIfChanged();
        }
        emptyPolls = 0;
        return queue.pop();
    }

    std::uint8_t shiftState() override {
        takeEvents();
        return shiftStateByte(modifierKeys(static_cast<Uint16>(SDL_GetModState()), insertOn), hasFocus);
    }

    float clockSeconds() override {
        takeEvents();
        presentWhenDue();
        emptyPolls = 0;
        float reading = pcClockReading(localSecondsSinceMidnight());
        if (clockWait.isWaiting(reading)) {
            idle();
            reading = pcClockReading(localSecondsSinceMidnight());
            clockWait.isWaiting(reading);
        }
        return reading;
    }

    void flightFrameBegins() override { clockWait.frameBegins(); }

    [[noreturn]] void endRun(int status) override { throw RunEnded{status}; }

private:
    // The game waits by polling the clock or the keyboard in a loop. When
    // such a loop turns idle (the clock read again and again within a tick,
    // the keyboard polled empty again), the host sleeps until an event comes
    // or the clock ticks, so the loop does not burn a core and the next frame
    // still starts on the tick. A picture held back by the refresh limit cuts
    // the sleep short.
    void idle() {
        int timeout = millisecondsToNextTick(localSecondsSinceMidnight());
        if (pictureChanged()) {
            const Uint32 sinceShown = SDL_GetTicks() - lastShownTicks;
            timeout = std::min<int>(timeout, sinceShown >= refreshMilliseconds ? 0 : refreshMilliseconds - sinceShown);
        }
        SDL_Event event;
        if (SDL_WaitEventTimeout(&event, std::clamp(timeout, 1, 100))) handle(event);
    }

    // The game asks for keys, shift state and clock many times a
    // millisecond when it waits; SDL's events need fetching only once.
    void takeEvents() {
        const Uint64 now = SDL_GetTicks64();
        if (now == lastEventTicks) return;
        lastEventTicks = now;
        SDL_Event event;
        while (SDL_PollEvent(&event)) handle(event);
    }

    void handle(const SDL_Event& event) {
        switch (event.type) {
            case SDL_QUIT:
                throw RunEnded{0};  // the window was closed
            case SDL_KEYDOWN:
                keyDown(event.key);
                break;
            case SDL_WINDOWEVENT:
                windowEvent(event.window);
                break;
            default:
                break;
        }
    }

    void keyDown(const SDL_KeyboardEvent& key) {
        const SDL_Scancode scancode = key.keysym.scancode;
        if (scancode == SDL_SCANCODE_F11) {
            // Full screen belongs to the window, not the game.
            if (!key.repeat) window.toggleFullscreen();
            return;
        }
        if (scancode == SDL_SCANCODE_INSERT && !key.repeat) insertOn = !insertOn;
        if (const auto press = pcKeyPress(scancode, key.keysym.mod)) queue.push(keyValue(*press));
    }

    void windowEvent(const SDL_WindowEvent& event) {
        switch (event.event) {
            case SDL_WINDOWEVENT_FOCUS_GAINED:
                hasFocus = true;
                break;
            case SDL_WINDOWEVENT_FOCUS_LOST:
                hasFocus = false;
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

    bool pictureChanged() const { return needsShowing || framebuffer().changeCount != shownChangeCount; }

    void show() {
        const Framebuffer& screen = framebuffer();
        window.present(screen);
        shownChangeCount = screen.changeCount;
        needsShowing = false;
        lastShownTicks = SDL_GetTicks();
    }

    // At most once per display refresh while the game runs.
    void presentWhenDue() {
        if (pictureChanged() && SDL_GetTicks() - lastShownTicks >= refreshMilliseconds) show();
    }

    // Before a wait, whatever the game drew must be on the screen.
    void presentIfChanged() {
        if (pictureChanged()) show();
    }

    GameWindow& window;
    const Uint32 refreshMilliseconds;
    TypeAheadQueue queue;
    bool hasFocus = true;
    bool insertOn = false;
    bool needsShowing = true;
    std::uint64_t shownChangeCount = 0;
    Uint32 lastShownTicks = 0;
    Uint64 lastEventTicks = ~Uint64{0};
    int emptyPolls = 0;
    ClockWaitDetector clockWait;
};

// The window host as the services' host for as long as it lives.
struct InstalledWindowHost {
    WindowHost windowHost;
    explicit InstalledWindowHost(GameWindow& window) : windowHost(window) { installHost(&windowHost); }
    ~InstalledWindowHost() { installHost(nullptr); }
};

int runGameIn(GameWindow& window) {
    InstalledWindowHost installed(window);
    try {
        runKestraval();
    } catch (const RunEnded& ended) {
        return ended.status;
    }
    return 0;
}

}  // namespace

int runWindowGame(const WindowOptions& options) {
    try {
        SdlVideo video;
        GameWindow window(options);
        return runGameIn(window);
    } catch (const WindowError& error) {
        std::fprintf(stderr, "kestraval: cannot open a window: %s; use --headless to run without a display\n",
                     error.what());
        return 1;
    }
}
