#include "platform/sdl/script_window_host.h"

#include <algorithm>

ScriptWindowHost::ScriptWindowHost(Script script, std::string scriptName, double clockStart, GameWindow& window,
                                   bool fast)
    : HeadlessHost(std::move(script), std::move(scriptName), clockStart),
      presenter(window),
      fast(fast),
      realStart(SDL_GetTicks64()) {}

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

void ScriptWindowHost::waitForRealTime() {
    const Uint64 due = realStart + static_cast<Uint64>(virtualMilliseconds() - virtualStart);
    Uint64 now = SDL_GetTicks64();
    if (now > due + mostBehindMilliseconds) {
        realStart = now;
        virtualStart = virtualMilliseconds();
        return;
    }
    while (now < due) {
        int timeout = static_cast<int>(due - now);
        if (presenter.pictureChanged()) timeout = std::min(timeout, presenter.millisecondsUntilDue());
        SDL_Event event;
        if (SDL_WaitEventTimeout(&event, std::clamp(timeout, 1, 100))) handle(event);
        presenter.presentWhenDue();
        now = SDL_GetTicks64();
    }
}

void ScriptWindowHost::takeEvents() {
    const Uint64 now = SDL_GetTicks64();
    if (now == lastEventTicks) return;
    lastEventTicks = now;
    SDL_Event event;
    while (SDL_PollEvent(&event)) handle(event);
}

void ScriptWindowHost::handle(const SDL_Event& event) {
    switch (event.type) {
        case SDL_QUIT:
            throw RunEnded{0};  // the window was closed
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
