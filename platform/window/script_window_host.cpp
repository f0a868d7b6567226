#include "platform/window/script_window_host.h"

#include <algorithm>

#include "platform/window/local_time.h"

ScriptWindowHost::ScriptWindowHost(Script script, std::string scriptName, double clockStart, GameWindow& window,
                                   bool fast)
    : HeadlessHost(std::move(script), std::move(scriptName), clockStart),
      window(window),
      presenter(window),
      fast(fast),
      realStart(steadyMilliseconds()),
      pacedFromSeconds(virtualSeconds()) {}

std::string ScriptWindowHost::pollKey() {
    std::string key = HeadlessHost::pollKey();
    keepPace();
    return key;
}

float ScriptWindowHost::clockSeconds() {
    const float reading = HeadlessHost::clockSeconds();
    keepPace();
    return reading;
}

void ScriptWindowHost::keepPace() {
    takeEvents();
    if (fast) {
        presenter.presentWhenDue();
        return;
    }
    const float reading = virtualReading();
    if (reading == lastReading) return;
    lastReading = reading;
    presenter.presentWhenDue();
    waitForRealTime();
}

// The clock's time of day is the pace: it runs with the virtual time, or as
// a recording's clock lines set it. A jump of the clock (a line that sets it
// far off, or back) starts the pacing afresh from there.
void ScriptWindowHost::waitForRealTime() {
    const double ahead =
        (virtualSeconds() - pacedFromSeconds) * 1000.0 - static_cast<double>(steadyMilliseconds() - realStart);
    if (ahead > mostAheadMilliseconds || ahead < -mostBehindMilliseconds) {
        realStart = steadyMilliseconds();
        pacedFromSeconds = virtualSeconds();
        return;
    }
    const long long due = steadyMilliseconds() + static_cast<long long>(std::max(ahead, 0.0));
    for (long long now = steadyMilliseconds(); now < due; now = steadyMilliseconds()) {
        long long timeout = due - now;
        if (presenter.pictureChanged()) timeout = std::min<long long>(timeout, presenter.millisecondsUntilDue());
        window.waitForEvents(static_cast<int>(std::clamp<long long>(timeout, 1, 100)), *this);
        presenter.presentWhenDue();
    }
}

void ScriptWindowHost::takeEvents() {
    if (eventsDue.due()) window.takeEvents(*this);
}
