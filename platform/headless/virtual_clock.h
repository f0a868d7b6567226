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
    // would; the virtual time elapsed goes on counting as before.
    void setSeconds(double secondsSinceMidnight) {
        start = secondsSinceMidnight - static_cast<double>(elapsed) / 1000.0;
    }
    long long elapsedMilliseconds() const { return elapsed; }

    // Seconds since the midnight before the start; past the next midnight
    // this goes on growing, while the reading starts again from 0.
    double seconds() const { return start + static_cast<double>(elapsed) / 1000.0; }
    float reading() const { return pcClockReading(seconds()); }

private:
    double start;
    long long elapsed = 0;
};
