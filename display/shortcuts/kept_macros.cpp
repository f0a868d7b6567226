#include "display/shortcuts/kept_macros.h"

#include <algorithm>

#include "display/display_state.h"

MacroStart macroStartNow() {
    return MacroStart{display.pen,      display.macroRotation, display.drawingColour, display.foregroundColour,
                      display.viewport, display.screen.mode,   display.screen.width,  display.screen.height};
}

namespace {

// True for a pixel a near pen can hold.
bool near(std::int64_t pixel) { return pixel >= -nearPenPixels && pixel <= nearPenPixels; }

// Starts alike but perhaps for the pen's whole pixels.
bool alikeButWhere(const MacroStart& a, const MacroStart& b) {
    const Viewport &u = a.viewport, &v = b.viewport;
    return (a.pen.x & (penUnit - 1)) == (b.pen.x & (penUnit - 1)) &&
           (a.pen.y & (penUnit - 1)) == (b.pen.y & (penUnit - 1)) && a.rotation == b.rotation &&
           a.drawingColour == b.drawingColour && a.foregroundColour == b.foregroundColour && u.x1 == v.x1 &&
           u.y1 == v.y1 && u.x2 == v.x2 && u.y2 == v.y2 && a.mode == b.mode && a.width == b.width &&
           a.height == b.height;
}

MacroRaster& rasterToGiveUp(ReadMacro& macro) {
    MacroRaster* oldest = &macro.rasters[0];
    for (MacroRaster& raster : macro.rasters)
        if (raster.lastUsed < oldest->lastUsed) oldest = &raster;
    return *oldest;
}

// Keeps the run just made from `start`.
void keep(ReadMacro& macro, const MacroStart& start, const RunNotes& notes) {
    MacroRaster& raster = rasterToGiveUp(macro);
    const std::int64_t x = start.pen.pixelX(), y = start.pen.pixelY();
    raster.kept = true;
    raster.start = start;
    raster.endPen = display.pen;
    raster.endColour = display.drawingColour;
    raster.endRotation = display.macroRotation;
    raster.allNear = notes.allNear;
    raster.wholeInside = notes.wholeInside;
    raster.left = notes.left - x;
    raster.right = notes.right - x;
    raster.top = notes.top - y;
    raster.bottom = notes.bottom - y;
    raster.pixels.assign(notes.noted, notes.next);
    raster.reduced = false;
    raster.lastUsed = ++shortcuts.macros.runs;
}

// How a kept raster serves a run from another start: its pixels moved by
// whole pixels, or no pixels at all.
enum class Serving { No, Moved, Unseen };

// A run from a pen moved by (sx, sy) whole pixels, its fractions the same,
// moves the pen by the same amounts: an unturned move by whole pixels, a
// turned one by its offset rounded to a pen unit, which does not depend on
// the pen. The pen's pixel is the floor of pen units over 256, so every end
// point lies (sx, sy) pixels from the kept one, as long as the pen stays
// near all the way, in both runs; colour and turn commands do not look at
// the pen at all.
//
// The line stepping orders the ends and steps them from their differences
// alone; a line with both ends inside the viewport, which is a rectangle on
// the screen, has every pixel inside it and is stepped whole, nothing
// trimmed. So when every kept end point and every moved one lies inside,
// the run sets the kept pixels moved by (sx, sy), in the
// same order and colours. A line sets no pixel outside its ends' box, and
// none outside the viewport, so when the moved end points' box misses the
// viewport, the run sets nothing at all.
Serving servingFrom(const MacroRaster& raster, std::int64_t sx, std::int64_t sy) {
    if (!raster.allNear) return Serving::No;
    const std::int64_t x = raster.start.pen.pixelX() + sx, y = raster.start.pen.pixelY() + sy;
    const std::int64_t left = x + raster.left, right = x + raster.right;
    const std::int64_t top = y + raster.top, bottom = y + raster.bottom;
    const Viewport area = visibleViewport();
    if (raster.wholeInside && area.contains(left, top) && area.contains(right, bottom)) return Serving::Moved;
    const bool reached = near(left) && near(right) && near(top) && near(bottom);
    const bool apart = right < area.x1 || left > area.x2 || bottom < area.y1 || top > area.y2;
    return reached && apart ? Serving::Unseen : Serving::No;
}

// Sets a kept raster's pixels moved by `offset` screen indices. The first
// time, in the order set; then each pixel takes the colour it shows, its
// last, and in memory order a pixel set twice has its entries side by side
// and equal: it is kept once.
void setKeptPixels(MacroRaster& raster, std::int64_t offset) {
    std::uint8_t* pixels = display.screen.pixels.data();
    for (const std::uint32_t pixel : raster.pixels) pixels[(pixel >> 8) + offset] = static_cast<std::uint8_t>(pixel);
    if (raster.reduced) return;
    for (std::uint32_t& pixel : raster.pixels) pixel = (pixel & ~0xffu) | pixels[(pixel >> 8) + offset];
    std::sort(raster.pixels.begin(), raster.pixels.end());
    raster.pixels.erase(std::unique(raster.pixels.begin(), raster.pixels.end()), raster.pixels.end());
    raster.reduced = true;
}

void endAsKept(MacroRaster& raster, std::int64_t sx, std::int64_t sy) {
    display.pen = Pen{raster.endPen.x + sx * penUnit, raster.endPen.y + sy * penUnit};
    display.drawingColour = raster.endColour;
    display.macroRotation = raster.endRotation;
    raster.lastUsed = ++shortcuts.macros.runs;
}

}  // namespace

// Makes the run from a kept raster, if one serves it.
bool runKept(ReadMacro& macro, const MacroStart& start) {
    for (MacroRaster& raster : macro.rasters) {
        if (!raster.kept || !alikeButWhere(raster.start, start)) continue;
        const std::int64_t sx = start.pen.pixelX() - raster.start.pen.pixelX();
        const std::int64_t sy = start.pen.pixelY() - raster.start.pen.pixelY();
        const Serving serving = sx == 0 && sy == 0 ? Serving::Moved : servingFrom(raster, sx, sy);
        if (serving == Serving::No) continue;
        if (serving == Serving::Moved) setKeptPixels(raster, sy * start.width + sx);
        endAsKept(raster, sx, sy);
        return true;
    }
    return false;
}


void keepRun(ReadMacro& macro, const MacroStart& start, const RunNotes& notes) {
    if (shortcutsOn && notes.noting) keep(macro, start, notes);
}

// The macro of a text, read now unless it was run lately.
ReadMacro& macroOf(std::string_view text) {
    ReadMacros& read = shortcuts.macros;
    if (shortcutsOn)
        for (ReadMacro& macro : read.macros)
            if (macro.text == text) return macro;
    ReadMacro& macro = read.macros[read.next];
    read.next = (read.next + 1) % read.macros.size();
    macro.text.assign(text);
    readMacroCommands(text, macro.commands);
    for (MacroRaster& raster : macro.rasters) {
        raster.kept = false;
        raster.lastUsed = 0;
    }
    return macro;
}

