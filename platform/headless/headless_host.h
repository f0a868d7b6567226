// The host of a headless run: no window; the keyboard and the shift keys
// are played from a script, and the clock is virtual.
//
// The script runs inside the game's own calls: whenever the game reads the
// clock, polls the keyboard or begins a flight frame, the script goes on
// until a command has to let the game run (`frames`, `wait`).
#pragma once

#include <cstdint>
#include <deque>
#include <string>

#include "platform/headless/script.h"
#include "platform/headless/virtual_clock.h"
#include "platform/host.h"
#include "platform/type_ahead_queue.h"

class HeadlessHost : public Host {
public:
    // `scriptName` names the script in messages ("FILE:LINE: ...").
    HeadlessHost(Script script, std::string scriptName, double clockStart);

    std::string pollKey() override;
    std::string waitKey() override;
    std::uint8_t shiftState() override;
    float clockSeconds() override;
    void flightFrameBegins() override;
    // The game ends the run (on the credits); an `expect` still to come in
    // the script is checked first.
    [[noreturn]] void endRun(int status) override;

    // The virtual time run so far.
    long long virtualMilliseconds() const { return clock.elapsedMilliseconds(); }

    static constexpr long long stallMilliseconds = 600'000;

protected:
    // Ends the run from the host's side (the script's end, `quit`, a
    // failure, the window closed).
    [[noreturn]] void stop(int status);

    // The time of day the clock stands at, and its reading now.
    double virtualSeconds() const { return clock.seconds(); }
    float virtualReading() const { return clock.reading(); }

    // The script has run out: the run ends, unless a host that plays on
    // after the script says otherwise. `atFrameStart` when a flight frame
    // has just begun.
    virtual void scriptEnded(bool atFrameStart);
    // The keys typed that the game has not read yet, taken out of the queue.
    std::deque<std::string> takeTypeAhead();

private:
    // One millisecond of virtual time, then as much of the script as can run.
    void advanceTime();
    void runScript(bool atFrameStart);
    bool stillRunning();  // the `frames` or `wait` in progress has not ended
    void perform(const ScriptCommand& command, bool atFrameStart);
    void typeKeys(const ScriptCommand& command);
    void writeState(const ScriptCommand& command);
    void writeScreen(const ScriptCommand& command);
    void checkState(const ScriptCommand& command);
    // Tells of the keys lost in a full type-ahead queue since it last took one.
    void reportLostKeys();
    [[noreturn]] void fail(const ScriptCommand& command, const std::string& message, int status);

    Script script;
    std::string scriptName;
    VirtualClock clock;
    TypeAheadQueue typeAhead;
    std::uint8_t shift = 0;
    long long lostKeys = 0;  // lost one after another, the first on `lostFromLine`
    int lostFromLine = 0;

    std::size_t nextCommand = 0;
    const ScriptCommand* running = nullptr;  // a `frames` or `wait` in progress
    long long framesToBegin = 0;             // `frames`: frame starts still to come
    long long lastProgress = 0;              // `frames`: when it began or a frame last began
    long long waitEnd = 0;                   // `wait`: when it ends
};
