// The clock of a headless run: virtual time that moves only when the game
// reads the clock or polls the keyboard, by one millisecond each time, and
// reads as the PC's time of day would.
#pragma once

#include "platform/pc_clock.h"

class VirtualClock {
public:
    explicit VirtualClock(double startSeconds) : start(startSeconds) {}

    void advanceOneMillisecond() { ++elapsed; }
    // From now on the clock reads as the time of day `secondsSinceMidnight`
    // would, and runs on from there or, `standing`, stays there; the virtual
    // time elapsed (that `wait` counts) goes on as before.
    void setSeconds(double secondsSinceMidnight, bool standing = false) {
        start = secondsSinceMidnight - static_cast<double>(elapsed) / 1000.0;
        standsAt = secondsSinceMidnight;
        stands = standing;
    }
    long long elapsedMilliseconds() const { return elapsed; }

    // Seconds since the midnight before the start; past the next midnight
    // this goes on growing, while the reading starts again from 0.
    double seconds() const { return stands ? standsAt : start + static_cast<double>(elapsed) / 1000.0; }
    float reading() const { return pcClockReading(seconds()); }

private:
    double start;
    long long elapsed = 0;
    bool stands = false;
    double standsAt = 0;
};
