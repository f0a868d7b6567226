// Painted text runs: a shortcut of the text output.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "display/display_types.h"

// Images of runs of text printed lately: the status line and the info
// panel print the same texts frame after frame, and a run's pixels follow
// from its characters, its ink and the mode's font alone, wherever it lands.
// `key` is a hash of all three, compared before the rest; `pixels` holds
// the run's cell rows one under the other; `lastUse` orders the entries for
// giving one up, 0 for an empty one. A run is kept only when it comes again
// soon after it was first painted (its key is among `seenOnce`), so figures
// that change every frame never push out the texts that do not.
struct PaintedRun {
    std::uint64_t key = 0;
    std::string text;
    std::uint8_t ink = 0;
    ScreenMode mode = ScreenMode::HiRes16;
    std::uint64_t lastUse = 0;
    std::vector<std::uint8_t> pixels;
};
struct PaintedRuns {
    static constexpr std::size_t maxBytes = 64 * 1024;  // twice a frame's texts
    std::array<PaintedRun, 32> runs;                    // a frame's status line and info panel
    std::size_t bytes = 0;                              // of all the images together
    std::uint64_t uses = 0;
    std::array<std::uint64_t, 32> seenOnce{};
    std::size_t nextSeen = 0;  // the one to give up for a new key
};


// Used: by printText and printNumber, for a run of the same characters, ink
// and mode, wherever it lands.
// Forgotten: never for what it is, since an image follows from its text
// alone; the runs used longest ago give way to new ones within the bytes.

// Where a run of text goes: its cells' top-left pixel on a screen of that
// width, with cells of that height.
struct RunPlace {
    std::string_view run;
    std::uint8_t ink;
    ScreenMode mode;
    std::uint8_t* at;
    int screenWidth, cellHeight;
};
// Copies a known image of the run into its place; false when none is known.
bool placeKnownRun(const RunPlace& place);
// Keeps the image of a run just painted, when it was painted lately before.
void notePaintedRun(const RunPlace& place);
