// The flight as a headless script: runs of frames with the same held keys,
// a typed key where the power changes or the lander is let go.
#pragma once

#include <string>

#include "tools/autopilot/flight.h"

// The script that replays `flight` from the first flight frame on (after the
// keys that lead into it), ending in the accomplished wait with a state dump
// of the last frame. `header` lines are written as comments after the clock.
std::string scriptOf(const Flight& flight, double clock, const std::string& header);
