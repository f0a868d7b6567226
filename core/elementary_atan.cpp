// atan and atan2: the argument brought to 0 <= y <= 1 (through pi/2 - atan(1/y)
// above 1), then atan y = atan c + atan((y - c) / (1 + y c)) with c = i/64
// from the table, the second from a short series. A fast evaluation (error
// below 2^-64) decides the rounding nearly always; one in double-doubles
// throughout (error below 2^-96) decides the rest.
#include <cmath>

#include "core/elementary.h"
#include "core/elementary_tables.h"

namespace elementary {

namespace {

constexpr double fastError = 0x1p-62;
constexpr double accurateError = 0x1p-96;
constexpr DD halfPi{halfPi0, halfPi1};
constexpr DD pi{pi0, pi1};

struct Reduced {
    int i;     // c = i/64
    DD t;      // (y - c) / (1 + y c), |t| <= 1/128
};

// The numerator and denominator of t exactly or nearly so: y - c is exact,
// and y * c is (c has seven bits).
DD numeratorOf(DD y, double c) { return fastTwoSum(y.hi - c, y.lo); }
DD denominatorOf(DD y, double c) {
    const DD p = twoProd(y.hi, c);
    return add(fastTwoSum(1.0, p.hi), p.lo + y.lo * c);
}

DD fastAtan(DD y) {
    const int i = static_cast<int>(y.hi * 64 + 0.5);
    const double c = i * 0x1p-6;
    const DD n = numeratorOf(y, c), d = denominatorOf(y, c);
    const double th = n.hi / d.hi;
    const DD p = twoProd(th, d.hi);
    const double tl = (((n.hi - p.hi) - p.lo) + (n.lo - th * d.lo)) / d.hi;
    const double t2 = th * th;
    const double correction = th * t2 * (-1.0 / 3 + t2 * (1.0 / 5 + t2 * (-1.0 / 7 + t2 * (1.0 / 9))));
    const DD& a = atanTable[i];
    const DD h = fastTwoSum(a.hi, th);
    return {h.hi, h.lo + a.lo + tl + correction};
}

DD accurateAtan(DD y) {
    const int i = static_cast<int>(y.hi * 64 + 0.5);
    const double c = i * 0x1p-6;
    const DD t = div(numeratorOf(y, c), denominatorOf(y, c));
    const DD t2 = mul(t, t);
    DD series = inverseWhole[15];
    for (int k = 6; k >= 0; --k) {
        const DD coefficient = k % 2 == 0 ? inverseWhole[2 * k + 1] : neg(inverseWhole[2 * k + 1]);
        series = add(mul(series, t2), coefficient);
    }
    return add(atanTable[i], mul(series, t));
}

// 1/x for x >= 1 as a double-double.
DD reciprocal(double x) {
    const double q = 1 / x;
    const DD p = twoProd(q, x);
    return {q, ((1 - p.hi) - p.lo) / x};
}

// The angle of (x, y) from its octant: for 0 <= y/x <= 1 given as the
// double-double ratio, atan of it folded by `steep` (|y| > |x|, so the ratio
// is x/y) and `west` (x < 0).
struct Octant {
    bool steep, west;
};

DD unfold(DD a, Octant o) {
    if (o.steep) a = o.west ? add(halfPi, a) : add(halfPi, neg(a));
    else if (o.west) a = add(pi, neg(a));
    return a;
}

double angleOf(DD ratio, Octant o) {
    double out;
    const DD fast = unfold(fastAtan(ratio), o);
    if (roundsSurely(fast.hi, fast.lo, fastError, out)) return out;
    const DD exact = unfold(accurateAtan(ratio), o);
    roundsSurely(exact.hi, exact.lo, accurateError, out);
    return out;
}

}  // namespace

double atan(double x) {
    const double ax = std::fabs(x);
    if (x != x) return x + x;
    if (ax < 0x1p-27) return x;  // atan x rounds to x
    if (ax >= 0x1p55) return x < 0 ? -halfPi0 : halfPi0;
    const double a = ax <= 1 ? angleOf({ax, 0}, {false, false}) : angleOf(reciprocal(ax), {true, false});
    return x < 0 ? -a : a;
}

namespace {

// atan2 of finite, non-zero y and x.
double finiteAtan2(double y, double x) {
    const double ax = std::fabs(x), ay = std::fabs(y);
    const Octant o{ay > ax, x < 0};
    double n = o.steep ? ax : ay, d = o.steep ? ay : ax;
    double a;
    if (exponentOf(d) - exponentOf(n) > 600) {
        // So small a ratio that atan(ratio) rounds as the ratio does.
        if (o.steep) a = halfPi0;
        else a = o.west ? pi0 : n / d;
    } else {
        // Scaled so that d lies in [1, 2): the ratio and its remainder are exact.
        const int scale = -exponentOf(d);
        n = scaled(n, scale);
        d = scaled(d, scale);
        const double q = n / d;
        const DD p = twoProd(q, d);
        a = angleOf({q, ((n - p.hi) - p.lo) / d}, o);
    }
    return y < 0 ? -a : a;
}

}  // namespace

double atan2(double y, double x) {
    if (x != x || y != y) return x + y;
    const double sy = y < 0 || (y == 0 && std::signbit(y)) ? -1 : 1;
    if (y == 0) return std::signbit(x) ? sy * pi0 : y;
    if (std::isinf(y)) {
        if (std::isinf(x)) return sy * (x > 0 ? pi0 / 4 : 3 * (pi0 / 4));
        return sy * halfPi0;
    }
    if (x == 0) return sy * halfPi0;
    if (std::isinf(x)) return x > 0 ? sy * 0.0 : sy * pi0;
    return finiteAtan2(y, x);
}

}  // namespace elementary
