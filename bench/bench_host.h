// A host for the benchmarks: keys queued by the benchmark, no shift keys
// unless set, and a clock that moves on by one timer tick at every reading,
// so that a page's pause for the next tick ends at once.
#pragma once

#include <deque>
#include <string>

#include "platform/host.h"
#include "platform/pc_clock.h"

class BenchHost : public Host {
public:
    std::deque<std::string> keys;
    std::uint8_t shift = 0;
    double time = 43200;  // noon: no midnight in sight

    std::string pollKey() override {
        if (keys.empty()) return {};
        std::string key = keys.front();
        keys.pop_front();
        return key;
    }
    // A page that waits with no key queued would wait for ever: end the run.
    std::string waitKey() override {
        if (keys.empty()) throw RunEnded{1};
        return pollKey();
    }
    std::uint8_t shiftState() override { return shift; }
    float clockSeconds() override {
        time += timerTickSeconds;
        return pcClockReading(time);
    }
    [[noreturn]] void endRun(int status) override { throw RunEnded{status}; }
};

// Installs the host for as long as it lives.
class InstalledBenchHost : public BenchHost {
public:
    InstalledBenchHost() { installHost(this); }
    ~InstalledBenchHost() override { installHost(nullptr); }
};
