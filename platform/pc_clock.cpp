/*
 * Rounds the time down twice, to a whole timer tick and then to a whole hundredth.
 */
#include "platform/pc_clock.h"

#include <cmath>

float pcClockReading(double secondsSinceMidnight) {
    double t = std::fmod(secondsSinceMidnight, secondsPerDay);
    // fmod keeps the sign, so -1 becomes 86399 here.
    if (t < 0) t += secondsPerDay;
    const double ticks = std::floor(t / timerTickSeconds);
    const double hundredths = std::floor(ticks * timerTickSeconds * 100.0);
    return static_cast<float>(hundredths / 100.0);
}
