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
      pacedFromSeconds(virtualSeconds()),
      waitingSince(realStart) {}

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

void ScriptWindowHost::flightFrameBegins() {
    waitingSince = steadyMilliseconds();
    HeadlessHost::flightFrameBegins();
}

void ScriptWindowHost::keepPace() {
    takeEvents();
    endIfStalled();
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

void ScriptWindowHost::endIfStalled() {
    const long long now = steadyMilliseconds();
    if (!awaitingFrame()) waitingSince = now;
    if (now - waitingSince >= stallRealMilliseconds) endStalled();
}

namespace {

// The window's events while it shows that the run has stalled: the picture
// kept, and closing the window only ends the showing.
class StalledEvents : public WindowEvents {
public:
    explicit StalledEvents(WindowPresenter& presenter) : presenter(presenter) {}
    struct Closed {};
    void keyPressed(const PcKeyPress&) override {}
    void padTyped(const std::string&) override {}
    void pictureAsked() override {}
    void pictureLost() override { presenter.showAgain(); }
    [[noreturn]] void windowClosed() override { throw Closed{}; }

private:
    WindowPresenter& presenter;
};

}  // namespace

// Says so in the title for a moment, where the person watching looks, and
// on standard error.
void ScriptWindowHost::endStalled() {
    presenter.presentIfChanged();
    window.setTitle("Kestraval - the replay has stalled: the game is waiting for a key");
    StalledEvents events(presenter);
    const long long end = steadyMilliseconds() + stallShownMilliseconds;
    try {
        for (long long now = steadyMilliseconds(); now < end; now = steadyMilliseconds()) {
            window.waitForEvents(static_cast<int>(std::min<long long>(end - now, 100)), events);
            presenter.presentIfChanged();
        }
    } catch (const StalledEvents::Closed&) {
    }
    stalled("no flight frame began within 5 real seconds (the game is waiting for a key)");
}

void ScriptWindowHost::takeEvents() {
    if (eventsDue.due()) window.takeEvents(*this);
}
