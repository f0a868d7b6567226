// Circles drawn only where they cross a viewscreen. The close-up viewscreen
// shows outlines of thousands of pixels' radius whose centres lie far off
// the screen; drawing just the arcs inside the viewscreen keeps a frame's
// cost to what is seen.
#include <algorithm>
#include <cmath>
#include <vector>

#include "display/services.h"
#include "display/viewscreens.h"

namespace {
constexpr double twoPi = 2 * 3.14159265358979323846;
// Pixels of slack around the clip, so that the rounding of the outline's
// pixels never loses one at the edge of the viewscreen.
constexpr double slack = 2;

struct Box {
    double x1, y1, x2, y2;
    bool contains(double x, double y) const { return x >= x1 && x <= x2 && y >= y1 && y <= y2; }
};

// The angle of the outline point (cx + r cos t, cy - r sin t) at (px, py).
double angleOf(double dx, double screenDy) {
    const double t = std::atan2(-screenDy, dx);
    return t < 0 ? t + twoPi : t;
}

// Angles where the outline crosses the four sides of the box, with 0 and 2 pi.
std::vector<double> crossingAngles(double cx, double cy, double r, const Box& box) {
    std::vector<double> angles{0, twoPi};
    for (double x : {box.x1, box.x2}) {
        const double dx = x - cx;
        if (std::abs(dx) > r) continue;
        const double dy = std::sqrt(r * r - dx * dx);
        angles.push_back(angleOf(dx, dy));
        angles.push_back(angleOf(dx, -dy));
    }
    for (double y : {box.y1, box.y2}) {
        const double dy = y - cy;
        if (std::abs(dy) > r) continue;
        const double dx = std::sqrt(r * r - dy * dy);
        angles.push_back(angleOf(dx, dy));
        angles.push_back(angleOf(-dx, dy));
    }
    std::sort(angles.begin(), angles.end());
    return angles;
}

bool cornersInside(double cx, double cy, double r, const Box& box) {
    for (double x : {box.x1, box.x2})
        for (double y : {box.y1, box.y2})
            if (std::hypot(x - cx, y - cy) >= r) return false;
    return true;
}
}  // namespace

void drawVisibleCircle(double x, double y, double radius, int colour, const ClipRect& clip) {
    const double cx = std::nearbyint(static_cast<float>(x));
    const double cy = std::nearbyint(static_cast<float>(y));
    const double r = std::nearbyint(radius);
    if (!std::isfinite(cx) || !std::isfinite(cy) || r < 0) return;
    const Box box{clip.x1 - slack, clip.y1 - slack, clip.x2 + slack, clip.y2 + slack};

    if (cx + r < box.x1 || cx - r > box.x2 || cy + r < box.y1 || cy - r > box.y2) return;
    if (cornersInside(cx, cy, r - slack, box)) return;  // the viewscreen lies inside the outline
    if (box.contains(cx - r, cy - r) && box.contains(cx + r, cy + r)) {
        drawCircle(x, y, radius, colour);
        return;
    }

    const std::vector<double> angles = crossingAngles(cx, cy, r, box);
    for (std::size_t i = 0; i + 1 < angles.size(); ++i) {
        const double start = angles[i];
        double end = angles[i + 1];
        if (end - start <= 0) continue;
        const double mid = (start + end) / 2;
        if (!box.contains(cx + r * std::cos(mid), cy - r * std::sin(mid))) continue;
        // Join the following visible pieces into one arc.
        while (i + 2 < angles.size()) {
            const double nextMid = (angles[i + 1] + angles[i + 2]) / 2;
            if (!box.contains(cx + r * std::cos(nextMid), cy - r * std::sin(nextMid))) break;
            ++i;
            end = angles[i + 1];
        }
        drawCircle(x, y, radius, colour, CircleOptions{start, end, std::nullopt});
    }
}
