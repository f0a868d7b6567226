// The page's runs of the game, one after another: from the keyboard at
// first; a flight whenever the player opens one (the run in progress gives
// way to it, and the game starts afresh, as a script does); after a run has
// ended, a key on the picture starts a new game from the keyboard.
//
// Every run is recorded as it goes, so that the player can save it as a
// script of the headless host that replays to the same state.
#pragma once

// Runs the page's game; never returns.
[[noreturn]] void runPageSession();

extern "C" {
// The game state as the headless host's `state` writes it (valid until the next call).
const char* kestravalStateDump();
// The name of the flight phase ("ReadyOnEarth" ... "Accomplished").
const char* kestravalPhase();
}
