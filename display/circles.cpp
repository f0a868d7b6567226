// Circles, ellipses and arcs.
//
// The close-up view draws the Earth, the Moon and the separation circle every
// frame with radii in the thousands and centres far off the screen, so the
// outline is never walked whole: only the columns and rows of the clip that
// the ellipse can cross are visited, and an ellipse that cannot touch the
// clip at all is turned away at once. Each outline pixel depends only on its
// own column or row, so a clipped drawing shows exactly the pixels a
// full-screen drawing has inside the clip.
#include <algorithm>
#include <cmath>

#include "display/display_state.h"

namespace {

constexpr double twoPi = 2 * 3.14159265358979323846;

struct Ellipse {
    std::int64_t cx, cy;
    double rx, ry;
};

struct Point {
    double x, y;
};

// The part of the outline to draw: `span` radians counter-clockwise from
// `start`, or everything; `first` and `last` are its exact end points.
struct ArcRange {
    bool whole = true;
    double start = 0, span = twoPi;
    Point first{}, last{};
};

double wrapAngle(double angle) {
    const double wrapped = std::fmod(angle, twoPi);
    return wrapped < 0 ? wrapped + twoPi : wrapped;
}

std::optional<ArcRange> arcRange(const CircleOptions& options) {
    if (!options.startAngle && !options.endAngle) return ArcRange{};
    const double start = options.startAngle.value_or(0), end = options.endAngle.value_or(twoPi);
    if (!std::isfinite(start) || !std::isfinite(end)) return std::nullopt;
    double span = wrapAngle(end) - wrapAngle(start);
    if (span < 0) span += twoPi;
    if (span == 0 && start != end) span = twoPi;  // 0 to 2 pi goes all the way round
    return ArcRange{false, wrapAngle(start), span};
}

// The radii from the rounded radius and the aspect (vertical over horizontal).
std::optional<Ellipse> ellipseFor(std::int64_t cx, std::int64_t cy, double radius, const CircleOptions& options) {
    const PixelCoordinate r = toPixel(radius);
    const double defaultAspect = display.screen.mode == ScreenMode::HiRes16 ? 1.0 : 213.0 / 256.0;
    const double aspect = std::fabs(options.aspect.value_or(defaultAspect));
    if (!r || *r < 0 || std::isnan(aspect)) return std::nullopt;
    const double whole = static_cast<double>(*r);
    if (aspect < 1) return Ellipse{cx, cy, whole, whole * aspect};
    return Ellipse{cx, cy, whole / aspect, whole};
}

// True when the ellipse passes nowhere near the clip: the clip, grown by a
// pixel for rounding, lies wholly inside or wholly outside it.
bool missesClip(const Ellipse& e) {
    if (e.rx <= 0 || e.ry <= 0) return false;
    const Viewport& v = display.viewport;
    const double u1 = (v.x1 - 1 - e.cx) / e.rx, u2 = (v.x2 + 1 - e.cx) / e.rx;
    const double w1 = (v.y1 - 1 - e.cy) / e.ry, w2 = (v.y2 + 1 - e.cy) / e.ry;
    const double nearU = std::clamp(0.0, u1, u2), nearW = std::clamp(0.0, w1, w2);
    const double farU = std::max(std::fabs(u1), std::fabs(u2)), farW = std::max(std::fabs(w1), std::fabs(w2));
    return nearU * nearU + nearW * nearW > 1 || farU * farU + farW * farW < 1;
}

Point arcPoint(const Ellipse& e, double angle) {
    return {static_cast<double>(e.cx) + e.rx * std::cos(angle), static_cast<double>(e.cy) - e.ry * std::sin(angle)};
}

bool touches(Point p, std::int64_t x, std::int64_t y) {
    return std::fabs(p.x - static_cast<double>(x)) < 1 && std::fabs(p.y - static_cast<double>(y)) < 1;
}

// An outline pixel belongs to the arc when its angle lies in the arc, or when
// it touches an end point: small arcs then still close on the lines that
// meet their ends.
bool onArc(const Ellipse& e, const ArcRange& arc, std::int64_t x, std::int64_t y) {
    if (arc.whole) return true;
    // The angle in the ellipse's own stretched frame, y counted upwards.
    const double t = std::atan2(static_cast<double>(e.cy - y) * e.rx, static_cast<double>(x - e.cx) * e.ry);
    if (wrapAngle(t - arc.start) <= arc.span) return true;
    return touches(arc.first, x, y) || touches(arc.last, x, y);
}

void plotOutline(const Ellipse& e, const ArcRange& arc, std::int64_t x, std::int64_t y, int colour) {
    if (display.viewport.contains(x, y) && onArc(e, arc, x, y)) plotUnclipped(x, y, colour);
}

// Half the extent of the ellipse across at offset `d` along the other axis.
double halfChord(double along, double across, std::int64_t d) {
    if (along <= 0) return across;
    const double q = static_cast<double>(d) / along;
    return across * std::sqrt(std::max(0.0, 1 - q * q));
}

// Where the outline's slope is gentle one pixel per column draws it, where it
// is steep one pixel per row; the two overlap a little at the turn so that
// the outline stays connected.
void drawOutline(const Ellipse& e, const ArcRange& arc, int colour) {
    const Viewport& v = display.viewport;
    const double diagonal = std::hypot(e.rx, e.ry);
    const auto columnLimit = static_cast<std::int64_t>(std::min(std::floor(e.rx), std::ceil(e.rx * e.rx / diagonal) + 1));
    const auto rowLimit = static_cast<std::int64_t>(std::min(std::floor(e.ry), std::ceil(e.ry * e.ry / diagonal) + 1));
    const std::int64_t firstColumn = std::max(-columnLimit, v.x1 - e.cx), lastColumn = std::min(columnLimit, v.x2 - e.cx);
    for (std::int64_t dx = firstColumn; dx <= lastColumn; ++dx) {
        const auto dy = static_cast<std::int64_t>(std::nearbyint(halfChord(e.rx, e.ry, dx)));
        plotOutline(e, arc, e.cx + dx, e.cy - dy, colour);
        plotOutline(e, arc, e.cx + dx, e.cy + dy, colour);
    }
    const std::int64_t firstRow = std::max(-rowLimit, v.y1 - e.cy), lastRow = std::min(rowLimit, v.y2 - e.cy);
    for (std::int64_t dy = firstRow; dy <= lastRow; ++dy) {
        const auto dx = static_cast<std::int64_t>(std::nearbyint(halfChord(e.ry, e.rx, dy)));
        plotOutline(e, arc, e.cx - dx, e.cy + dy, colour);
        plotOutline(e, arc, e.cx + dx, e.cy + dy, colour);
    }
}

void plotArcEnd(Point p, int colour) {
    plotClipped(static_cast<std::int64_t>(std::nearbyint(p.x)), static_cast<std::int64_t>(std::nearbyint(p.y)), colour);
}

}  // namespace

void drawCircle(double x, double y, double radius, int colour, const CircleOptions& options) {
    const int c = resolveColour(colour);
    display.drawingColour = c;
    const PixelCoordinate cx = toPixel(x), cy = toPixel(y);
    if (!cx || !cy) return;
    movePen(*cx, *cy);
    const auto ellipse = ellipseFor(*cx, *cy, radius, options);
    auto arc = arcRange(options);
    if (!ellipse || !arc || missesClip(*ellipse)) return;
    arc->first = arcPoint(*ellipse, arc->start);
    arc->last = arcPoint(*ellipse, arc->start + arc->span);
    if (ellipse->rx == 0 && ellipse->ry == 0)
        plotClipped(*cx, *cy, c);
    else
        drawOutline(*ellipse, *arc, c);
    if (!arc->whole) {
        plotArcEnd(arc->first, c);
        plotArcEnd(arc->last, c);
    }
    markChanged();
}
