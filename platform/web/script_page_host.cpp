#include "platform/web/script_page_host.h"

#include <emscripten.h>

#include <algorithm>
#include <array>

#include "platform/web/page_turns.h"
#include "platform/web/web_page.h"

namespace {

// The keys typed into the picture are dropped while a flight plays.
void dropTypedKeys() {
    std::array<char, 32> code{};
    while (kestravalNextKey(code.data(), static_cast<int>(code.size())) >= 0) {
    }
}

}  // namespace

ScriptPageHost::ScriptPageHost(Script script)
    : HeadlessHost(std::move(script), "flight", clockStart),
      fast(kestravalFastChosen() != 0),
      realStart(emscripten_get_now()),
      pacedFromSeconds(virtualSeconds()),
      lastTurnAt(realStart) {}

std::string ScriptPageHost::pollKey() {
    std::string key = HeadlessHost::pollKey();
    keepPace();
    return key;
}

float ScriptPageHost::clockSeconds() {
    const float reading = HeadlessHost::clockSeconds();
    keepPace();
    return reading;
}

void ScriptPageHost::flightFrameBegins() {
    pageFrameBegins();
    HeadlessHost::flightFrameBegins();
}

void ScriptPageHost::giveTurn(double sleepMilliseconds) {
    giveBrowserTurn(sleepMilliseconds);
    dropTypedKeys();
    fast = kestravalFastChosen() != 0;
    lastTurnAt = emscripten_get_now();
}

void ScriptPageHost::keepPace() {
    if (fast) {
        if (emscripten_get_now() - lastTurnAt >= fastTurnMilliseconds) giveTurn(0);
        return;
    }
    const float reading = virtualReading();
    if (reading == lastReading) return;
    lastReading = reading;
    waitForRealTime();
}

// The clock's time of day is the pace: it runs with the virtual time, or as
// the flight's clock lines set it. A jump of the clock (a line that sets it
// far off, or back) starts the pacing afresh from there.
void ScriptPageHost::waitForRealTime() {
    const double now = emscripten_get_now();
    const double ahead = (virtualSeconds() - pacedFromSeconds) * 1000.0 - (now - realStart);
    if (ahead > mostAheadMilliseconds || ahead < -mostBehindMilliseconds) {
        realStart = now;
        pacedFromSeconds = virtualSeconds();
        giveTurn(0);
        return;
    }
    giveTurn(std::max(ahead, 0.0));
}
