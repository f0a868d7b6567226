// A host for unit tests: keys and shift state set by the test, a clock the
// test moves, and no window.
#pragma once

#include <deque>
#include <stdexcept>
#include <string>

#include "platform/host.h"
#include "platform/pc_clock.h"

class FakeHost : public Host {
public:
    std::deque<std::string> keys;
    std::uint8_t shift = 0;
    double time = 43200;      // seconds since midnight
    double timeStep = 0.001;  // added by every clock reading and key poll
    int framesBegun = 0;
    long idlePollLimit = 1'000'000;  // guards a test against a page that waits forever

    std::string pollKey() override {
        time += timeStep;
        if (keys.empty()) {
            if (++idlePolls > idlePollLimit) throw std::runtime_error("FakeHost: polled too long with no key");
            return {};
        }
        idlePolls = 0;
        std::string key = keys.front();
        keys.pop_front();
        return key;
    }
    std::string waitKey() override {
        if (keys.empty()) throw std::runtime_error("FakeHost: waitKey with no key queued");
        return pollKey();
    }
    std::uint8_t shiftState() override { return shift; }
    float clockSeconds() override {
        time += timeStep;
        return pcClockReading(time);
    }
    void flightFrameBegins() override { ++framesBegun; }
    [[noreturn]] void endRun(int status) override { throw RunEnded{status}; }

private:
    long idlePolls = 0;
};
