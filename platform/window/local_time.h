// The computer's clocks: the local time of day, and a steady clock for
// measuring waits.
#pragma once

// Seconds since local midnight, with the fraction of the current second
// (a hair below 0 is possible just after midnight).
double localSecondsSinceMidnight();

// Milliseconds of a clock that never jumps, from any origin.
long long steadyMilliseconds();

// True at most once per millisecond of the steady clock: the game asks for
// keys, shift state and clock many times a millisecond when it waits, and a
// window's events need fetching only once.
class OncePerMillisecond {
public:
    bool due() {
        const long long now = steadyMilliseconds();
        if (now == last) return false;
        last = now;
        return true;
    }

private:
    long long last = -1;
};
