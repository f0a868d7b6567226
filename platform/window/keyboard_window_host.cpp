#include "platform/window/keyboard_window_host.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "platform/pc_clock.h"
#include "platform/window/local_time.h"

namespace {

// Milliseconds from the local time `now` to the clock's next tick.
int millisecondsToNextTick(double now) {
    const double nextTick = (std::floor(now / timerTickSeconds) + 1) * timerTickSeconds;
    return static_cast<int>(std::ceil((nextTick - now) * 1000));
}

}  // namespace

KeyboardWindowHost::KeyboardWindowHost(GameWindow& window, const PadMap& padMap) : window(window), presenter(window) {
    window.usePad(padMap);
}

std::string KeyboardWindowHost::pollKey() {
    takeEvents();
    window.keyboardPolled();
    presenter.presentWhenDue();
    if (queue.empty() && ++emptyPolls > 1) idle();
    if (!queue.empty()) emptyPolls = 0;
    return queue.pop();
}

std::string KeyboardWindowHost::waitKey() {
    window.keyAwaited();
    takeEvents();
    presenter.presentIfChanged();
    while (queue.empty()) {
        window.waitForEvents(100, *this);
        presenter.presentIfChanged();
    }
    emptyPolls = 0;
    return queue.pop();
}

std::uint8_t KeyboardWindowHost::shiftState() {
    takeEvents();
    return shiftStateByte(window.modifierKeys(), window.hasFocus()) | window.padShiftBits();
}

float KeyboardWindowHost::clockSeconds() {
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

void KeyboardWindowHost::flightFrameBegins() {
    clockWait.frameBegins();
    window.flightFrameBegins();
}

void KeyboardWindowHost::endRun(int status) {
    reportLostKeys();
    throw RunEnded{status};
}

// Keys lost one after another in the full queue are told of once, when the
// queue takes a key again or the run ends.
void KeyboardWindowHost::reportLostKeys() {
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
void KeyboardWindowHost::idle() {
    int timeout = millisecondsToNextTick(localSecondsSinceMidnight());
    if (presenter.pictureChanged()) timeout = std::min(timeout, presenter.millisecondsUntilDue());
    window.waitForEvents(std::clamp(timeout, 1, 100), *this);
}

void KeyboardWindowHost::takeEvents() {
    if (eventsDue.due()) window.takeEvents(*this);
}

void KeyboardWindowHost::keyPressed(const PcKeyPress& press) {
    const std::string value = keyValue(press);
    if (value.empty()) return;
    if (queue.push(value))
        reportLostKeys();
    else
        ++lostKeys;
}

void KeyboardWindowHost::pictureLost() { presenter.showAgain(); }
