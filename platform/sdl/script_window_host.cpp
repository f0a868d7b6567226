/*
 * Plays a script in a window by letting the headless host do each step and then calling keepPace.
 * That takes window events, shows the picture and, unless the run is fast, waits until real time
 * has caught up with the virtual clock. Pacing compares the time passed on both clocks since a
 * shared starting point, which is moved when they drift too far apart.
 */
#include "platform/sdl/script_window_host.h"

#include <algorithm>

ScriptWindowHost::ScriptWindowHost(Script script, std::string scriptName, double clockStart, GameWindow& window,
                                   bool fast)
    : HeadlessHost(std::move(script), std::move(scriptName), clockStart),
      presenter(window),
      fast(fast),
      realStart(SDL_GetTicks64()),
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
    // Many polls fall within one clock reading; only a changed reading is shown and waited for.
    if (reading == lastReading) return;
    lastReading = reading;
    presenter.presentWhenDue();
    waitForRealTime();
}

// The clock's time of day is the pace: it runs with the virtual time, or as
// a recording's clock lines set it. A jump of the clock (a line that sets it
// far off, or back) starts the pacing afresh from there.
void ScriptWindowHost::waitForRealTime() {
    // Milliseconds the virtual clock leads by: 55 virtual against 20 real gives 35, so the loop
    // below waits 35.
    const double ahead =
        (virtualSeconds() - pacedFromSeconds) * 1000.0 - static_cast<double>(SDL_GetTicks64() - realStart);
    if (ahead > mostAheadMilliseconds || ahead < -mostBehindMilliseconds) {
        realStart = SDL_GetTicks64();
        pacedFromSeconds = virtualSeconds();
        return;
    }
    const Uint64 due = SDL_GetTicks64() + static_cast<Uint64>(std::max(ahead, 0.0));
    for (Uint64 now = SDL_GetTicks64(); now < due; now = SDL_GetTicks64()) {
        int timeout = static_cast<int>(due - now);
        if (presenter.pictureChanged()) timeout = std::min(timeout, presenter.millisecondsUntilDue());
        SDL_Event event;
        // The wait ends early for an event or a picture that falls due. At least 1 ms keeps the
        // loop from spinning when the picture is due already.
        if (SDL_WaitEventTimeout(&event, std::clamp(timeout, 1, 100))) handle(event);
        presenter.presentWhenDue();
    }
}

void ScriptWindowHost::takeEvents() {
    const Uint64 now = SDL_GetTicks64();
    // Polls can come far faster than the SDL clock moves, so events are taken at most once per
    // millisecond.
    if (now == lastEventTicks) return;
    lastEventTicks = now;
    SDL_Event event;
    while (SDL_PollEvent(&event)) handle(event);
}

void ScriptWindowHost::handle(const SDL_Event& event) {
    switch (event.type) {
        case SDL_QUIT:
            stop(0);  // the window was closed
        case SDL_KEYDOWN:
            presenter.windowKey(event.key);
            break;
        case SDL_WINDOWEVENT:
            presenter.windowEvent(event.window);
            break;
        default:
            break;
    }
}
