// A script played in the window: the headless host's script and virtual
// clock, with the picture shown as the run goes. Paced, each tick of the
// virtual clock lasts as long as a real one, so the run looks as it did when
// it was played; fast, it runs as fast as the window can show it.
//
// Keys typed into the window do not reach the game; closing the window ends
// the run, F11 toggles full screen, F12 takes a picture of the screen. A run
// that waits in vain for a flight frame (the game waits for a key the script
// does not type) ends after a few real seconds, as the headless host ends it
// after many virtual ones.
#pragma once

#include "platform/headless/headless_host.h"
#include "platform/window/game_window.h"
#include "platform/window/local_time.h"
#include "platform/window/window_presenter.h"

class ScriptWindowHost : public HeadlessHost, private WindowEvents {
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
    static constexpr long long stallRealMilliseconds = 5000;
    static constexpr long long stallShownMilliseconds = 2000;

private:
    // After every step of virtual time: the window's events, the picture,
    // and, when the virtual clock has ticked, a wait for the real one.
    void keepPace();
    void waitForRealTime();
    void takeEvents();
    void endIfStalled();
    [[noreturn]] void endStalled();
    void keyPressed(const PcKeyPress&) override {}
    void padTyped(const std::string&) override {}
    void pictureLost() override { presenter.showAgain(); }
    void pictureAsked() override { presenter.takePicture(); }
    [[noreturn]] void windowClosed() override { stop(0); }

    GameWindow& window;
    WindowPresenter presenter;
    const bool fast;
    float lastReading = -1;
    long long realStart;      // steady milliseconds when the clock stood at `pacedFromSeconds`
    double pacedFromSeconds;  // the virtual clock's time of day
    long long waitingSince;   // steady milliseconds of the last flight frame, or since none was awaited
    OncePerMillisecond eventsDue;
};
