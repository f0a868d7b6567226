/*
 * Tells whether a run of text still stands on the screen, comparing noted cells with it after
 * turning pending row marks into new generations, which outdate a whole row's cells at once.
 */
#include "display/shortcuts/shown_text.h"

#include <bit>

#include "display/shortcuts/shortcuts.h"

namespace {

// The cells of a row as printed, once the rows marked since by
// drawing count as changed.
std::array<ShownCell, maxTextColumns>& shownCellsOfRow(int row) {
    ShownText& shown = shortcuts.shownText;
    // Each pass clears the lowest set bit: marks 0b101 raise the generations of grid rows 1 and 3.
    for (std::uint32_t marked = shown.changedRows & ShownText::allRows; marked != 0; marked &= marked - 1) {
        std::uint32_t& generation = shown.rowGenerations[static_cast<std::size_t>(std::countr_zero(marked))];
        if (++generation == 0) generation = 1;  // 0 is no cell's
    }
    shown.changedRows = 0;
    return shown.cells[static_cast<std::size_t>(row - 1)];
}

}  // namespace

bool runStandsShown(std::string_view run, std::uint8_t ink, int row, int column) {
    if (!shortcutsOn) return false;
    std::array<ShownCell, maxTextColumns>& cells = shownCellsOfRow(row);
    // Read after shownCellsOfRow, which may have just raised it; an older value would let outdated
    // cells match.
    const std::uint32_t generation = shortcuts.shownText.rowGenerations[static_cast<std::size_t>(row - 1)];
    ShownCell* const first = &cells[static_cast<std::size_t>(column - 1)];
    bool shown = true;
    for (std::size_t i = 0; i < run.size() && shown; ++i)
        shown = first[i].generation == generation && first[i].ink == ink &&
                first[i].character == static_cast<unsigned char>(run[i]);
    if (shown) return true;
    // Notes the whole run, matching cells too, so the caller must put all of it on screen.
    for (std::size_t i = 0; i < run.size(); ++i)
        first[i] = ShownCell{static_cast<std::uint8_t>(run[i]), ink, generation};
    return false;
}

