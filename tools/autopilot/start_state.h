// The state of the game at the start of the first flight frame, read from a
// real headless run of the game binary, so that the pads are exactly those
// the replay will meet.
#pragma once

#include <string>

// Runs `binary` headless from `enterFlightScript` into the first flight frame
// at the clock and loads its state dump into `game`. Throws on failure.
void loadStartState(const std::string& binary, const std::string& enterFlightScript, double clock);

// The dump of a headless run of `script` (enter-flight prefix included by
// the caller) at the clock: the text of its standard output.
std::string runGame(const std::string& binary, const std::string& script, double clock);
