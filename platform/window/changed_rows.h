// Which rows of the picture differ from the one the window last showed, so
// that only those are scaled and sent to the screen again. A shortcut beside
// the scaling: drawing every row gives the very same picture.
#pragma once

#include <vector>

#include "display/framebuffer.h"
#include "platform/window/picture_scaling.h"

// Output rows first .. last - 1.
struct RowSpan {
    int first = 0, last = 0;
    bool operator==(const RowSpan&) const = default;
};

// The picture last shown, as palette indices and the colours they stood for.
class ShownPicture {
public:
    // One flag for each row of `screen` shown in `colours`: whether it
    // differs from the picture remembered, by a pixel or by the colour of an
    // index it uses. Every row differs when nothing is remembered or the
    // size or mode changed. Then remembers this picture.
    std::vector<bool> changedRows(const Framebuffer& screen, const Colours& colours);
    // The next comparison finds every row changed.
    void forget() { remembered = false; }

private:
    bool remembered = false;
    Framebuffer last;
    Colours lastColours{};
};

// The runs of output rows of the scaling that show a changed source row.
std::vector<RowSpan> changedOutputRows(const PictureScaler& scaler, const std::vector<bool>& changedSourceRows);

// All output rows of the scaling, as one run.
std::vector<RowSpan> allOutputRows(const PictureScaler& scaler);

// Scales those runs of rows of the picture into `out` (the output's top
// left, rows `pitch` pixels apart).
void scaleRowSpans(const PictureScaler& scaler, const Framebuffer& screen, const Colours& colours,
                   const std::vector<RowSpan>& spans, std::uint32_t* out, int pitch);
