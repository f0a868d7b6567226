// The PC's time of day as the game reads it.
//
// The BIOS timer ticks 1193182 / 65536 times a second (about 18.2). A reading
// is the time of the last tick, in seconds with hundredths, as a
// single-precision number, back to 0 at midnight.
#pragma once

constexpr double timerTickSeconds = 65536.0 / 1193182.0;
constexpr double secondsPerDay = 86400.0;

// The clock reading at `secondsSinceMidnight` (any real; taken modulo a day).
float pcClockReading(double secondsSinceMidnight);
