// The program's flow: title screen, new game, the frame loop and its pacing,
// the wait after the mission is accomplished, and the restart.
#pragma once

// Runs the game from the title screen on; left only when the run ends.
void runKestraval();

// Screen, viewports, new-game values and the random seed of a new game.
void initNewGame();

// One frame of the flight, steps 1 to 13 (no looping).
void runFlightFrame();

// Waits for the frame's deadline, then sets the next one.
void paceFrame();

// The wait of up to 10 s after the mission; ends in a restart.
[[noreturn]] void runAccomplishedWait();

// Clears every variable and goes back to the title screen.
[[noreturn]] void restartProgram();

// Thrown by restartProgram to unwind to the start-up sequence.
struct RestartRequested {};
