// Shared pieces of the unit tests: a fixture with a fresh game and screen,
// and small readers of the framebuffer.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "core/game_state.h"
#include "display/display_state.h"
#include "tests/fake_host.h"

// A fresh game state, fresh display services on the 640 x 480 screen, and
// the fake host installed.
class GameTest : public ::testing::Test {
protected:
    FakeHost fakeHost;
    void SetUp() override;
    void TearDown() override;
};

// Resets the display services to their state at program start.
void resetDisplayServices();

// The display services' state and their shortcuts as they stand, to put
// back or to trade places with later.
struct DisplaySnapshot {
    DisplayState state = display;
    DisplayShortcuts kept = shortcuts;
    void restore() const {
        display = state;
        shortcuts = kept;
    }
    void swapWithCurrent() {
        std::swap(display, state);
        std::swap(shortcuts, kept);
    }
};

// The pixel at (x, y) of the framebuffer.
int pixelAt(int x, int y);

// Number of pixels of `colour` inside the rectangle, ends included.
int countColour(int colour, int x1, int y1, int x2, int y2);

// The text shown in the cells of a row (1-based), matched against the font:
// '?' for a cell that is no character of the font in its colour.
std::string textOnRow(int row, int firstColumn, int length);
