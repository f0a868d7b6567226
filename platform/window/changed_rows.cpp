/*
 * Finds which rows of the output need scaling again after a new screen. ShownPicture compares the
 * screen with the one it kept and marks source rows, changedOutputRows turns the marks into spans
 * of output rows, and scaleRowSpans hands those spans to the scaler. changedRows updates the kept
 * screen and colours as it goes, so its answer counts from the call before, and marks not acted on
 * are not given again.
 */
#include "platform/window/changed_rows.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace {
bool sameShape(const Framebuffer& a, const Framebuffer& b) {
    return a.mode == b.mode && a.width == b.width && a.height == b.height;
}

const std::uint8_t* rowOf(const Framebuffer& screen, int y) {
    return &screen.pixels[static_cast<std::size_t>(y * screen.width)];
}

// Whether any pixel of the row has one of the flagged indices.
bool usesAny(const std::uint8_t* row, int width, const std::array<bool, 256>& indices) {
    return std::any_of(row, row + width, [&](std::uint8_t index) { return indices[index]; });
}
}  // namespace

std::vector<bool> ShownPicture::changedRows(const Framebuffer& screen, const Colours& colours) {
    const auto width = static_cast<std::size_t>(screen.width);
    // The first picture, or one of another shape, counts as changed throughout.
    std::vector<bool> changed(static_cast<std::size_t>(screen.height), true);
    if (remembered && sameShape(screen, last)) {
        // A pixel can look different with the same index: if just colour 4 is new, the rows that
        // use 4 are marked though their bytes are the same.
        std::array<bool, 256> recoloured{};
        bool anyRecoloured = false;
        for (std::size_t i = 0; i < colours.size(); ++i) {
            recoloured[i] = colours[i] != lastColours[i];
            anyRecoloured = anyRecoloured || recoloured[i];
        }
        for (int y = 0; y < screen.height; ++y) {
            const std::uint8_t* row = rowOf(screen, y);
            changed[static_cast<std::size_t>(y)] = std::memcmp(row, rowOf(last, y), width) != 0 ||
                                                   (anyRecoloured && usesAny(row, screen.width, recoloured));
        }
    }
    last.mode = screen.mode;
    last.width = screen.width;
    last.height = screen.height;
    for (int y = 0; y < screen.height; ++y) {
        // An unmarked row is kept already with the same bytes, so its copy is skipped.
        if (changed[static_cast<std::size_t>(y)]) std::memcpy(&last.pixels[y * width], rowOf(screen, y), width);
    }
    lastColours = colours;
    remembered = true;
    return changed;
}

std::vector<RowSpan> changedOutputRows(const PictureScaler& scaler, const std::vector<bool>& changedSourceRows) {
    const auto changed = [&](int row) {
        return row >= 0 && static_cast<std::size_t>(row) < changedSourceRows.size() &&
               changedSourceRows[static_cast<std::size_t>(row)];
    };
    std::vector<RowSpan> spans;
    for (int y = 0; y < scaler.outputHeight(); ++y) {
        const SharpTap& rows = scaler.sourceRows(y);
        // The second source row counts only when it has weight in the mix.
        if (!changed(rows.first) && !(rows.weight != 0 && changed(rows.second))) continue;
        // A span's last is one past its end: rows 4, 5, 6 and 9 give {4, 7} and {9, 10}.
        if (!spans.empty() && spans.back().last == y) {
            spans.back().last = y + 1;
        } else {
            spans.push_back({y, y + 1});
        }
    }
    return spans;
}

std::vector<RowSpan> allOutputRows(const PictureScaler& scaler) { return {{0, scaler.outputHeight()}}; }

void scaleRowSpans(const PictureScaler& scaler, const Framebuffer& screen, const Colours& colours,
                   const std::vector<RowSpan>& spans, std::uint32_t* out, int pitch) {
    for (const RowSpan& span : spans) scaler.scaleRows(screen, colours, span.first, span.last, out, pitch);
}
