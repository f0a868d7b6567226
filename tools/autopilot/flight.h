// Flying the game's own simulation frame by frame, and the record of the
// controls that a script replays.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "core/game_state.h"

// What the pilot does in one frame: at most one typed key (a power key or
// "s"), and the held Shift, Alt or Ctrl.
struct Control {
    int power = -1;  // 0..9 for the keys 1..9 and 0, -1 for none
    bool separate = false;
    bool engine = false;
    int turn = 0;  // +1 Alt, -1 Ctrl
};

// One flight frame of the simulation with these controls: the keys, the
// separation, gravity and thrust, motion and the contacts, as the game runs
// them.
void simulateFrame(const Control& control);

// A comment put into the script before a frame.
struct Mark {
    std::size_t frame;
    std::string text;
};

// The flight so far: the controls of every frame flown since the start.
struct Flight {
    std::vector<Control> frames;
    std::vector<Mark> marks;
};

// Flies the frame on `game` and records it; drops a power key that would not
// change the power.
void fly(Flight& flight, Control control);

// A point of the flight to come back to while searching.
struct SavedFlight {
    GameState state;
    std::size_t frames, marks;
};
SavedFlight save(const Flight& flight);
void restore(Flight& flight, const SavedFlight& saved);

// Runs `frames` frames with the engine off; stops early when either craft
// leaves Intact.
void coast(Flight& flight, int frames);

bool bothIntact();
