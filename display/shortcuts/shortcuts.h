// The display's shortcuts: results the services keep from call to call, so
// that a frame, which draws mostly what the frame before drew, costs less.
// Each shortcut has a header of its own here, which says what is kept,
// when it is used and when it is forgotten; none changes a pixel of what
// the services draw. Built with KESTRAVAL_SHORTCUTS=OFF, none is used, and
// every service draws from scratch.
#pragma once

#ifndef KESTRAVAL_SHORTCUTS
#define KESTRAVAL_SHORTCUTS 1
#endif

#include "display/shortcuts/drawn_frames.h"
#include "display/shortcuts/kept_macros.h"
#include "display/shortcuts/outline_shapes.h"
#include "display/shortcuts/painted_runs.h"
#include "display/shortcuts/remembered_fills.h"
#include "display/shortcuts/shown_text.h"

constexpr bool shortcutsOn = KESTRAVAL_SHORTCUTS != 0;

struct DisplayShortcuts {
    RememberedFills fills;
    OutlineShapes outlines;
    ReadMacros macros;
    DrawnFrames frames;
    PaintedRuns paintedRuns;
    ShownText shownText;
};

extern DisplayShortcuts shortcuts;

// Drawing marks the text rows whose pixels it may have touched (see
// ShownText), bit r for grid row r + 1.
inline void markAllTextRows() { shortcuts.shownText.changedRows = ShownText::allRows; }
inline void markTextRows(std::uint32_t rows) { shortcuts.shownText.changedRows |= rows; }
