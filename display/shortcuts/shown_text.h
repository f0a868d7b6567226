// Shown text cells: a shortcut of the text output.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "display/display_types.h"

// Text cells standing on the screen as last printed: a print of the same
// character in the same colour over such a cell need not paint it again,
// and the info panel and the status line print mostly what they printed
// the frame before. Drawing marks the text rows whose pixels it may have
// touched (`changedRows`, bit r for grid row r + 1); a cell stands only
// while its row has not been marked since it was painted, that is while
// its `generation` is still its row's, once the marks are counted in.
struct ShownCell {
    std::uint8_t character = 0, ink = 0;
    std::uint32_t generation = 0;
};
struct ShownText {
    static constexpr std::uint32_t allRows = (std::uint32_t{1} << maxTextRows) - 1;
    std::array<std::array<ShownCell, maxTextColumns>, maxTextRows> cells{};
    std::array<std::uint32_t, maxTextRows> rowGenerations{};
    std::uint32_t changedRows = allRows;
};


// Used: by printText and printNumber, for each run of cells.
// Forgotten: a row's cells once drawing has marked the row; all of them
// on a clear, a scroll or a mode switch.

// True when the run's cells from (row, column) already show it in this
// ink; if not, they are noted as showing it, for the painting that follows.
bool runStandsShown(std::string_view run, std::uint8_t ink, int row, int column);
