// A flight played in the page: the headless host's script and virtual
// clock, with the picture shown as the run goes. Paced, each tick of the
// virtual clock lasts as long as a real one, so the flight looks as it did
// when it was flown; fast, it runs as fast as the page can show it. The
// player may switch between the two while the flight plays. Keys
// typed into the picture meanwhile do not reach the game.
#pragma once

#include "platform/headless/headless_host.h"

class ScriptPageHost final : public HeadlessHost {
public:
    // A flight starts, as a run of the desktop game does, at noon unless
    // its script sets the clock.
    static constexpr double clockStart = 43200;

    explicit ScriptPageHost(Script script);

    std::string pollKey() override;
    float clockSeconds() override;
    void flightFrameBegins() override;

    // Whether the flight plays as fast as the page can show it.
    bool playsFast() const { return fast; }
    // The virtual time played so far, in seconds.
    double playedSeconds() const { return static_cast<double>(virtualMilliseconds()) / 1000.0; }

    // Behind by more than this, the pacing starts afresh rather than race to
    // catch up (the tab was hidden, the machine was busy); ahead by more,
    // the clock was set forward and the pacing starts afresh from there.
    static constexpr double mostBehindMilliseconds = 250;
    static constexpr double mostAheadMilliseconds = 1000;
    // Fast, the page is shown and the browser given its turn this often.
    static constexpr double fastTurnMilliseconds = 16;

private:
    void keepPace();
    void waitForRealTime();
    void giveTurn(double sleepMilliseconds);

    bool fast;
    float lastReading = -1;
    double realStart;         // when the clock stood at `pacedFromSeconds`, in ms
    double pacedFromSeconds;  // the virtual clock's time of day
    double lastTurnAt;
};
