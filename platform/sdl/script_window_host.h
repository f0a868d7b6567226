// A script played in the window: the headless host's script and virtual
// clock, with the picture shown as the run goes. Paced, each tick of the
// virtual clock lasts as long as a real one, so the run looks as it did when
// it was played; fast, it runs as fast as the window can show it.
//
// Keys typed into the window do not reach the game; closing the window ends
// the run, F11 toggles full screen. A run that waits in vain for a flight
// frame (the game waits for a key the script does not type) ends after a
// few real seconds, as the headless host ends it after many virtual ones.
#pragma once

#include <SDL.h>

#include "platform/headless/headless_host.h"
#include "platform/sdl/sdl_window.h"
#include "platform/sdl/window_presenter.h"

class ScriptWindowHost : public HeadlessHost {
public:
    ScriptWindowHost(Script script, std::string scriptName, double clockStart, GameWindow& window, bool fast);

    std::string pollKey() override;
    float clockSeconds() override;
    void flightFrameBegins() override;

    // Behind by more than this, the pacing starts afresh rather than race to
    // catch up (the window was dragged, the machine was busy); ahead by more,
    // the clock was set forward and the pacing starts afresh from there.
    static constexpr double mostBehindMilliseconds = 250;
    static constexpr double mostAheadMilliseconds = 1000;
    // Real time without the flight frame a script waits for, and how long
    // the window then shows that the run has stalled.
    static constexpr Uint64 stallRealMilliseconds = 5000;
    static constexpr Uint64 stallShownMilliseconds = 2000;

private:
    // After every step of virtual time: the window's events, the picture,
    // and, when the virtual clock has ticked, a wait for the real one.
    void keepPace();
    void waitForRealTime();
    void takeEvents();
    void endIfStalled();
    [[noreturn]] void endStalled();
    void handle(const SDL_Event& event);

    GameWindow& window;
    WindowPresenter presenter;
    const bool fast;
    float lastReading = -1;
    Uint64 realStart;         // SDL ticks when the clock stood at `pacedFromSeconds`
    double pacedFromSeconds;  // the virtual clock's time of day
    Uint64 lastEventTicks = ~Uint64{0};
    Uint64 waitingSince;  // SDL ticks of the last flight frame, or since none was awaited
};
