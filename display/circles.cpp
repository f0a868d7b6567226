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

#include "core/elementary.h"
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
    const elementary::SinCos turn = elementary::sinCos(angle);
    return {static_cast<double>(e.cx) + e.rx * turn.cos, static_cast<double>(e.cy) - e.ry * turn.sin};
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
    const double t = elementary::atan2(static_cast<double>(e.cy - y) * e.rx, static_cast<double>(x - e.cx) * e.ry);
    if (wrapAngle(t - arc.start) <= arc.span) return true;
    return touches(arc.first, x, y) || touches(arc.last, x, y);
}

// Sets outline pixels inside the clip (and the screen), those of the arc
// only, with what it needs kept at hand: an outline sets hundreds of pixels.
class OutlinePlotter {
public:
    OutlinePlotter(const Ellipse& e, const ArcRange& arc, int colour)
        : OutlinePlotter(e, arc, colour, visibleViewport()) {}

    void plot(std::int64_t x, std::int64_t y) const {
        if (x < x1 || x > x2 || y < y1 || y > y2) return;
        if (!arc.whole && !onArc(e, arc, x, y)) return;
        pixels[y * width + x] = colour;
    }
    // The pixel at offset `d` from the centre along one axis, `across` from
    // it the other way: in a column at (d, across), in a row at (across, d).
    void plotAt(bool column, std::int64_t d, std::int64_t across) const {
        if (column)
            plot(e.cx + d, e.cy + across);
        else
            plot(e.cx + across, e.cy + d);
    }
    // A whole outline's pixels inside the clip need no test of their own:
    // they can be set straight, at the centre's pixel index plus a row's
    // width per row and one per column.
    bool wholeOutline() const { return arc.whole; }
    std::int64_t centreIndex() const { return e.cy * width + e.cx; }
    std::int64_t rowStep() const { return width; }
    std::uint8_t* screenPixels() const { return pixels; }
    std::uint8_t outlineColour() const { return colour; }
    // The clip's extent across the walk, as offsets from the centre.
    std::int64_t acrossLow(bool column) const { return column ? y1 - e.cy : x1 - e.cx; }
    std::int64_t acrossHigh(bool column) const { return column ? y2 - e.cy : x2 - e.cx; }

private:
    OutlinePlotter(const Ellipse& e, const ArcRange& arc, int colour, const Viewport& clip)
        : e(e), arc(arc), colour(static_cast<std::uint8_t>(colour)), pixels(display.screen.pixels.data()),
          width(display.screen.width), x1(clip.x1), y1(clip.y1), x2(clip.x2), y2(clip.y2) {}

    const Ellipse& e;
    const ArcRange& arc;
    std::uint8_t colour;
    std::uint8_t* pixels;
    std::int64_t width, x1, y1, x2, y2;
};

// Half the extent of the ellipse across at offset `d` along the other axis.
double halfChord(double along, double across, std::int64_t d) {
    if (along <= 0) return across;
    const double q = static_cast<double>(d) / along;
    return across * std::sqrt(std::max(0.0, 1 - q * q));
}

// The nearest whole number to the square root of n >= 0 (never a half:
// (k + 1/2)^2 is no whole number).
std::int64_t roundedRoot(std::int64_t n) {
    std::int64_t k = static_cast<std::int64_t>(std::sqrt(static_cast<double>(n)));
    while (k * k > n) --k;
    while ((k + 1) * (k + 1) <= n) ++k;
    return n >= k * k + k + 1 ? k + 1 : k;
}

// Circles of a whole radius up to this have their half chords worked out in
// whole numbers.
constexpr double largestWholeRadius = 1 << 20;

// The whole-pixel half chord at offset `d` along one axis. It never grows
// as |d| grows: every step of its arithmetic is rounded correctly, and so
// keeps the order of its operands.
//
// For a circle of whole radius r it is the rounded root of r^2 - d^2, the
// same number: the formula's rounding errors, at most about 2e-16 r^2 / h
// for a half chord h, stay far below the 1 / (8 h) that lies between such a
// root and the nearest half, for any r up to millions.
struct HalfChords {
    double along, across;
    bool wholeCircle = along == across && along <= largestWholeRadius && along == std::floor(along);
    std::int64_t radiusSquared = wholeCircle ? static_cast<std::int64_t>(along) * static_cast<std::int64_t>(along) : 0;

    std::int64_t at(std::int64_t d) const {
        return wholeCircle ? roundedRoot(radiusSquared - d * d) : nearestWhole(halfChord(along, across, d));
    }
    // The first |d| in `from`..`to` whose half chord is at most `most`
    // (to + 1 when there is none): from where the true ellipse's half chord
    // is most + 1/2, the whole offsets either side checked.
    std::int64_t firstAtMost(std::int64_t from, std::int64_t to, std::int64_t most) const {
        if (most < 0) return to + 1;
        const double edge = (static_cast<double>(most) + 0.5) / across;
        const double guess = edge >= 1 ? 0 : along * std::sqrt(1 - edge * edge);
        std::int64_t d = std::clamp(static_cast<std::int64_t>(guess) + 1, from, to + 1);
        while (d > from && at(d - 1) <= most) --d;
        while (d <= to && at(d) > most) ++d;
        return d;
    }
};

// Half chords at offsets from `d` outwards, one after another: a circle of
// whole radius steps from each to the next without a square root.
class ChordWalk {
public:
    ChordWalk(const HalfChords& chords, std::int64_t d)
        : chords(chords), d(d), rest(chords.radiusSquared - d * d), chord(chords.at(d)) {}
    std::int64_t current() const { return chord; }
    void step() {
        ++d;
        if (!chords.wholeCircle) {
            chord = chords.at(d);
            return;
        }
        rest -= 2 * d - 1;
        while (chord > 0 && 4 * rest < (2 * chord - 1) * (2 * chord - 1)) --chord;
    }

private:
    const HalfChords chords;
    std::int64_t d, rest, chord;  // rest: r^2 - d^2
};

// The pixels of a whole-radius circle's walk at d = from..to, all inside
// the clip, from the half chord `chord` at d = from. The chord steps down
// as ChordWalk steps it, with 4 (r^2 - d^2), (2 chord - 1)^2 and the
// pixel's index carried from step to step: the large outlines crossing the
// viewscreens cost a few additions a pixel.
void walkWholeCircle(std::uint8_t* pixels, std::int64_t centre, std::uint8_t colour, std::int64_t alongStep,
                     std::int64_t acrossStep, std::int64_t radiusSquared, std::int64_t from, std::int64_t to,
                     std::int64_t chord) {
    std::int64_t fourRest = 4 * (radiusSquared - from * from);
    std::int64_t bound = (2 * chord - 1) * (2 * chord - 1);
    std::int64_t pixel = centre + from * alongStep + chord * acrossStep;
    for (std::int64_t d = from;;) {
        pixels[pixel] = colour;
        if (++d > to) return;
        fourRest -= 8 * d - 4;
        pixel += alongStep;
        while (chord > 0 && fourRest < bound) {
            bound -= 8 * chord - 8;  // (2 chord - 1)^2 - (2 chord - 3)^2
            --chord;
            pixel -= acrossStep;
        }
    }
}

// The pixels at offsets `sign` d for d = from..to along the walk, on `side`
// of the centre across it.
void walkSide(const OutlinePlotter& plotter, const HalfChords& chords, bool columns, int side, int sign,
              std::int64_t from, std::int64_t to) {
    if (from > to) return;
    ChordWalk walk(chords, from);
    if (!plotter.wholeOutline()) {
        for (std::int64_t d = from; d <= to; ++d, walk.step()) plotter.plotAt(columns, sign * d, side * walk.current());
        return;
    }
    // Every pixel of the walk lies inside the clip: set straight, with all
    // it needs held here rather than read back after each pixel.
    std::uint8_t* const pixels = plotter.screenPixels();
    const std::uint8_t colour = plotter.outlineColour();
    const std::int64_t centre = plotter.centreIndex();
    const std::int64_t alongStep = sign * (columns ? 1 : plotter.rowStep());
    const std::int64_t acrossStep = side * (columns ? plotter.rowStep() : 1);
    if (chords.wholeCircle) {
        walkWholeCircle(pixels, centre, colour, alongStep, acrossStep, chords.radiusSquared, from, to, walk.current());
        return;
    }
    for (std::int64_t d = from; d <= to; ++d, walk.step()) pixels[centre + d * alongStep + walk.current() * acrossStep] = colour;
}

// The outline pixels of the offsets `first` to `last` along one axis, one
// side of the centre across it at a time (`side` -1 or 1). Only the offsets
// whose pixel lands inside the clip across the walk are visited: a huge
// outline crossing the clip costs what its visible arc costs.
void drawSide(const OutlinePlotter& plotter, const HalfChords& chords, bool columns, int side, std::int64_t first,
              std::int64_t last) {
    const std::int64_t nearest = first <= 0 && last >= 0 ? 0 : std::min(std::llabs(first), std::llabs(last));
    const std::int64_t farthest = std::max(std::llabs(first), std::llabs(last));
    // The half chords that land inside the clip on this side.
    const std::int64_t low = side > 0 ? plotter.acrossLow(columns) : -plotter.acrossHigh(columns);
    const std::int64_t high = side > 0 ? plotter.acrossHigh(columns) : -plotter.acrossLow(columns);
    if (high < 0 || low > high) return;
    const std::int64_t from = chords.firstAtMost(nearest, farthest, high);
    const std::int64_t to = chords.firstAtMost(from, farthest, low - 1) - 1;
    // The offsets d = from..to at -d, then at +d, each within first..last.
    walkSide(plotter, chords, columns, side, -1, std::max(from, -last), std::min(to, -first));
    walkSide(plotter, chords, columns, side, 1, std::max({from, first, std::int64_t{1}}), std::min(to, last));
}

void drawSpan(const OutlinePlotter& plotter, double along, double across, bool columns, std::int64_t first,
              std::int64_t last) {
    if (first > last) return;
    const HalfChords chords{along, across};
    drawSide(plotter, chords, columns, -1, first, last);
    drawSide(plotter, chords, columns, 1, first, last);
}

// How far the column and row walks of an outline go from its centre.
struct OutlineLimits {
    std::int64_t columns, rows;
};

// Where the outline's slope is gentle one pixel per column draws it, where it
// is steep one pixel per row; the two overlap a little at the turn so that
// the outline stays connected.
OutlineLimits limitsOf(const Ellipse& e) {
    const double diagonal = elementary::hypot(e.rx, e.ry);
    return {static_cast<std::int64_t>(std::min(std::floor(e.rx), std::ceil(e.rx * e.rx / diagonal) + 1)),
            static_cast<std::int64_t>(std::min(std::floor(e.ry), std::ceil(e.ry * e.ry / diagonal) + 1))};
}

void drawOutline(const Ellipse& e, const ArcRange& arc, int colour) {
    const Viewport v = visibleViewport();
    const OutlineLimits limits = limitsOf(e);
    const OutlinePlotter plotter(e, arc, colour);
    drawSpan(plotter, e.rx, e.ry, true, std::max(-limits.columns, v.x1 - e.cx), std::min(limits.columns, v.x2 - e.cx));
    drawSpan(plotter, e.ry, e.rx, false, std::max(-limits.rows, v.y1 - e.cy), std::min(limits.rows, v.y2 - e.cy));
}

// Every pixel of the whole outline, unclipped, as an offset from the centre.
OutlineShape shapeOf(const Ellipse& e) {
    OutlineShape shape{e.rx, e.ry, display.screen.width, 0, 0, {}};
    const OutlineLimits limits = limitsOf(e);
    auto add = [&](std::int64_t dx, std::int64_t dy) {
        shape.offsets.push_back(static_cast<std::int32_t>(dy * shape.width + dx));
        shape.reachX = std::max<std::int64_t>(shape.reachX, std::llabs(dx));
        shape.reachY = std::max<std::int64_t>(shape.reachY, std::llabs(dy));
    };
    for (std::int64_t dx = -limits.columns; dx <= limits.columns; ++dx) {
        const std::int64_t dy = HalfChords{e.rx, e.ry}.at(dx);
        add(dx, -dy);
        add(dx, dy);
    }
    for (std::int64_t dy = -limits.rows; dy <= limits.rows; ++dy) {
        const std::int64_t dx = HalfChords{e.ry, e.rx}.at(dy);
        add(-dx, dy);
        add(dx, dy);
    }
    // The two walks share pixels where they meet; each is set once, and in
    // the order they lie in memory.
    std::sort(shape.offsets.begin(), shape.offsets.end());
    shape.offsets.erase(std::unique(shape.offsets.begin(), shape.offsets.end()), shape.offsets.end());
    return shape;
}

// The shape of a whole outline small enough to fit the clip, from those
// drawn lately or worked out now (it is then drawn the long way, once).
const OutlineShape* knownShape(const Ellipse& e) {
    const Viewport clip = visibleViewport();
    if (2 * e.rx + 1 > clip.x2 - clip.x1 + 1 || 2 * e.ry + 1 > clip.y2 - clip.y1 + 1) return nullptr;
    if (const OutlineShape* shape = knownOutline(e.rx, e.ry, display.screen.width)) return shape;
    if (shortcutsOn) keepOutline(shapeOf(e));
    return nullptr;
}

// A whole outline wholly inside the clip, set from its known shape; false
// when it is not known or does not fit.
bool drawKnownOutline(const Ellipse& e, int colour) {
    const OutlineShape* shape = knownShape(e);
    if (shape == nullptr) return false;
    const Viewport clip = visibleViewport();
    if (e.cx - shape->reachX < clip.x1 || e.cx + shape->reachX > clip.x2 || e.cy - shape->reachY < clip.y1 ||
        e.cy + shape->reachY > clip.y2)
        return false;
    std::uint8_t* centre = display.screen.pixels.data() + e.cy * display.screen.width + e.cx;
    for (const std::int32_t offset : shape->offsets) centre[offset] = static_cast<std::uint8_t>(colour);
    return true;
}

void plotArcEnd(Point p, int colour) {
    plotClipped(static_cast<std::int64_t>(std::nearbyint(p.x)), static_cast<std::int64_t>(std::nearbyint(p.y)), colour);
}

}  // namespace

void drawCircle(double x, double y, double radius, int colour, const CircleOptions& options) {
    const int c = resolveColour(colour);
    display.drawingColour = c;
    const PixelCoordinate cx = toPixel(x), cy = toPixel(y);
    if (!cx || !cy) return placeFarPen(x, y);
    movePen(*cx, *cy);
    const auto ellipse = ellipseFor(*cx, *cy, radius, options);
    auto arc = arcRange(options);
    if (!ellipse || !arc || missesClip(*ellipse)) return;
    if (!arc->whole) {
        arc->first = arcPoint(*ellipse, arc->start);
        arc->last = arcPoint(*ellipse, arc->start + arc->span);
    }
    if (ellipse->rx == 0 && ellipse->ry == 0)
        plotClipped(*cx, *cy, c);
    else if (!arc->whole || !drawKnownOutline(*ellipse, c))
        drawOutline(*ellipse, *arc, c);
    if (!arc->whole) {
        plotArcEnd(arc->first, c);
        plotArcEnd(arc->last, c);
    }
    markViewportChanged();
}
