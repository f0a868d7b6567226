// Read macros and the rasters of their runs: a shortcut of the turtle macros.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "display/display_types.h"

// A turtle macro's commands as read from its text, in order: a move by
// (dx, dy) pixels before the turn, a colour number, or a turn to 0..359
// degrees. Reading never depends on what is drawn.
struct MacroCommand {
    enum class Kind : std::uint8_t { Move, Colour, Turn };
    Kind kind;
    std::int64_t dx = 0, dy = 0;  // a colour or a turn keeps its number in dx
};

// What a macro run's pixels and end state follow from, besides its
// commands: lines only write pixels, never read them.
struct MacroStart {
    Pen pen;
    int rotation = 0;
    int drawingColour = 0;
    int foregroundColour = 0;  // a colour command of -1 draws in it
    Viewport viewport;
    ScreenMode mode = ScreenMode::HiRes16;
    int width = 0, height = 0;
};

// The raster of a macro run, and the state it left: the pixels it set, as
// screen index << 8 | colour, in the order set, or once `reduced` each
// pixel once with its last colour, in memory order. The end points of its
// moves, the start pixel included, span `left`..`right` and `top`..`bottom`
// pixels from the start pixel.
struct MacroRaster {
    bool kept = false;
    MacroStart start;
    Pen endPen;
    int endColour = 0, endRotation = 0;
    bool allNear = false;  // the pen near all the way: no far stretch, so it can be moved
    bool wholeInside = false;    // every end point inside the viewport: nothing clipped
    std::int64_t left = 0, top = 0, right = 0, bottom = 0;
    std::vector<std::uint32_t> pixels;
    bool reduced = false;
    std::uint64_t lastUsed = 0;
};
constexpr std::size_t macroRasterPixels = 1024;  // a longer run is not kept

// Macros run lately, each with its commands and the rasters of its latest
// runs: the viewscreens run the same few texts every frame, each is read
// only the first time, and a run repeated from the same start, or from one
// moved by whole pixels, sets its kept pixels straight.
struct ReadMacro {
    std::string text;
    std::vector<MacroCommand> commands;
    std::array<MacroRaster, 8> rasters;
};
struct ReadMacros {
    std::array<ReadMacro, 8> macros;
    std::size_t next = 0;    // the one to give up for a new text
    std::uint64_t runs = 0;  // counts runs, to give up the raster unused longest
    // The pixels set by the run being kept: up to a raster's worth, and
    // room for one more line.
    std::array<std::uint32_t, macroRasterPixels + maxScreenWidth> noted{};
};

