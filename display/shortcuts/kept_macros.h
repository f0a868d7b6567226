// Read macros and the rasters of their runs: a shortcut of the turtle macros.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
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


// What a run does besides setting pixels, noted as it goes: the screen
// indices it sets (until there are too many to keep), whether every move
// stayed near, and where the end points of the moves lie.
struct RunNotes {
    std::uint32_t* const noted;
    std::uint32_t* next;
    bool noting = true;
    bool allNear = true, wholeInside;
    std::int64_t left, top, right, bottom;
    Viewport area;

    RunNotes(std::uint32_t* noted, const Pen& start, const Viewport& area) : noted(noted), next(noted), area(area) {
        left = right = start.pixelX();
        top = bottom = start.pixelY();
        wholeInside = area.contains(left, top);
    }
    void endPoint(std::int64_t x, std::int64_t y) {
        left = std::min(left, x), right = std::max(right, x);
        top = std::min(top, y), bottom = std::max(bottom, y);
        wholeInside = wholeInside && area.contains(x, y);
    }
};

// Used: by drawMacro, for a text run lately (read once), and for a run from
// a start alike but perhaps for whole pixels (see servingFrom).
// Forgotten: a text's rasters when the text gives way to another; a raster
// when a newer run of its text takes its place. A raster follows from its
// start and commands alone, so nothing drawn since makes it wrong.

// A macro text read into its commands (the reader of turtle.cpp).
void readMacroCommands(std::string_view text, std::vector<MacroCommand>& commands);
// The macro of a text, read now unless it was run lately.
ReadMacro& macroOf(std::string_view text);
// The start of a run as the display stands.
MacroStart macroStartNow();
// Makes the run from a kept raster, if one serves it; false when none does.
bool runKept(ReadMacro& macro, const MacroStart& start);
// Keeps the run just made from `start`, if it noted all it did.
void keepRun(ReadMacro& macro, const MacroStart& start, const RunNotes& notes);
