// The computer's local time of day.
#pragma once

// Seconds since local midnight, with the fraction of the current second
// (a hair below 0 is possible just after midnight).
double localSecondsSinceMidnight();
