#include "platform/sdl/sdl_host.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "core/game_state.h"
#include "platform/pc_clock.h"
#include "platform/sdl/local_time.h"
#include "platform/sdl/sdl_keyboard.h"

namespace {

// Milliseconds from the local time `now` to the clock's next tick.
int millisecondsToNextTick(double now) {
    const double nextTick = (std::floor(now / timerTickSeconds) + 1) * timerTickSeconds;
    return static_cast<int>(std::ceil((nextTick - now) * 1000));
}

}  // namespace

WindowHost::WindowHost(GameWindow& window, const PadMap& padMap)
    : presenter(window), pad(padMap, [] { return powerSettingOfThrottle(game.throttle); }) {}

std::string WindowHost::pollKey() {
    takeEvents();
    pad.keyboardPolled();
    presenter.presentWhenDue();
    if (queue.empty() && ++emptyPolls > 1) idle();
    if (!queue.empty()) emptyPolls = 0;
    return queue.pop();
}

std::string WindowHost::waitKey() {
    pad.keyAwaited();
    takeEvents();
    presenter.presentIfChanged();
    while (queue.empty()) {
        SDL_Event event;
        if (SDL_WaitEventTimeout(&event, 100)) handle(event);
        takeEvents();
        presenter.presentIfChanged();
    }
    emptyPolls = 0;
    return queue.pop();
}

std::uint8_t WindowHost::shiftState() {
    takeEvents();
    const std::uint8_t keyboard =
        shiftStateByte(modifierKeys(static_cast<Uint16>(SDL_GetModState()), insertOn), hasFocus);
    return keyboard | pad.heldShiftBits();
}

float WindowHost::clockSeconds() {
    takeEvents();
    presenter.presentWhenDue();
    emptyPolls = 0;
    float reading = pcClockReading(localSecondsSinceMidnight());
    if (clockWait.isWaiting(reading)) {
        idle();
        reading = pcClockReading(localSecondsSinceMidnight());
        clockWait.isWaiting(reading);
    }
    return reading;
}

void WindowHost::flightFrameBegins() {
    clockWait.frameBegins();
    pad.flightFrameBegins();
}

void WindowHost::endRun(int status) {
    reportLostKeys();
    throw RunEnded{status};
}

// Keys lost one after another in the full queue are told of once, when the
// queue takes a key again or the run ends.
void WindowHost::reportLostKeys() {
    if (lostKeys == 0) return;
    std::fprintf(stderr, "kestraval: %s\n", lostKeysNote(lostKeys).c_str());
    lostKeys = 0;
}

// The game waits by polling the clock or the keyboard in a loop. When such a
// loop turns idle (the clock read again and again within a tick, the
// keyboard polled empty again), the host sleeps until an event comes or the
// clock ticks, so the loop does not burn a core and the next frame still
// starts on the tick. A picture held back by the refresh limit cuts the
// sleep short.
void WindowHost::idle() {
    int timeout = millisecondsToNextTick(localSecondsSinceMidnight());
    if (presenter.pictureChanged()) timeout = std::min(timeout, presenter.millisecondsUntilDue());
    SDL_Event event;
    if (SDL_WaitEventTimeout(&event, std::clamp(timeout, 1, 100))) handle(event);
}

// The game asks for keys, shift state and clock many times a millisecond
// when it waits; SDL's events need fetching only once.
void WindowHost::takeEvents() {
    const Uint64 now = SDL_GetTicks64();
    if (now == lastEventTicks) return;
    lastEventTicks = now;
    SDL_Event event;
    while (SDL_PollEvent(&event)) handle(event);
}

void WindowHost::handle(const SDL_Event& event) {
    switch (event.type) {
        case SDL_QUIT:
            endRun(0);  // the window was closed
        case SDL_KEYDOWN:
            keyDown(event.key);
            break;
        case SDL_WINDOWEVENT:
            windowEvent(event.window);
            break;
        default:
            pad.handle(event, queue);
            break;
    }
}

void WindowHost::keyDown(const SDL_KeyboardEvent& key) {
    if (presenter.windowKey(key)) return;
    const SDL_Scancode scancode = key.keysym.scancode;
    if (scancode == SDL_SCANCODE_INSERT && !key.repeat) insertOn = !insertOn;
    const auto press = pcKeyPress(scancode, key.keysym.mod);
    const std::string value = press ? keyValue(*press) : std::string{};
    if (value.empty()) return;
    if (queue.push(value))
        reportLostKeys();
    else
        ++lostKeys;
}

void WindowHost::windowEvent(const SDL_WindowEvent& event) {
    if (event.event == SDL_WINDOWEVENT_FOCUS_GAINED) hasFocus = true;
    if (event.event == SDL_WINDOWEVENT_FOCUS_LOST) hasFocus = false;
    presenter.windowEvent(event);
}
