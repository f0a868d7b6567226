// atan and atan2: the argument brought to 0 <= y <= 1 (through pi/2 - atan(1/y)
// above 1), then atan y = atan c + atan((y - c) / (1 + y c)) with c = i/64
// from the table, the second from a short series. A fast evaluation decides
// the rounding nearly always: its error is some 2^-73 absolute (the series'
// roundings), so relative 2^-66 where c is 1/64 and y 1/128 (2^-65.9
// measured), and below 2^-73 from 1 on; its rounding test allows 2^-64.
// One in double-doubles throughout (error below 2^-96) decides the rest.
#include <cmath>

#include "core/elementary.h"
#include "core/elementary_tables.h"

namespace elementary {

namespace {

constexpr double fastError = 0x1p-64;
// The accurate evaluation's error; below 1/128, where the ratio goes into the
// series as it is, a few roundings of double-doubles are all.
constexpr double accurateError = 0x1p-96;
constexpr double accurateErrorNearZero = 0x1p-100;
constexpr DD halfPi{halfPi0, halfPi1};
constexpr DD pi{pi0, pi1};

// a * c exactly, for c with at most seven significant bits: c is its own
// upper half of a split.
inline DD productBySmall(double a, double c) { return twoProdOfSplits(a, split(a), c, {c, 0}); }

// The numerator and denominator of t exactly or nearly so: y - c is exact,
// and y * c is (c has seven bits).
inline DD numeratorOf(DD y, double c) { return fastTwoSum(y.hi - c, y.lo); }
inline DD denominatorOf(DD y, double c) {
    const DD p = productBySmall(y.hi, c);
    return add(fastTwoSum(1.0, p.hi), p.lo + y.lo * c);
}

// atan c + atan(n / (dh + dl)) to an absolute 2^-74 or so, for the table's
// c = i/64, |n / d| <= 1/128, n normalised, dh of at most 26 significant
// bits and |dl| <= 2^-19 dh: one division, and its remainder for the
// quotient cut to 26 bits, whose product by dh is exact and lies within a
// factor 2 of n.hi, so that n.hi less it is exact too. The rest of the
// remainder, below 2^-25 n, and the series' terms are rounded by 2^-75 at
// most; the series takes the quotient as it is.
inline DD fastAtanOfRatio(int i, DD n, double dh, double dl) {
    const double inverse = 1 / (dh + dl);
    const double th = n.hi * inverse;
    const double tHigh = fromBits(bitsOf(th) & ~std::uint64_t{0x7ffffff});
    const double tl = (((n.hi - tHigh * dh) + n.lo) - tHigh * dl) * inverse;
    const double t2 = th * th;
    const double correction = th * t2 * ((-1.0 / 3 + t2 * (1.0 / 5)) + (t2 * t2) * (-1.0 / 7 + t2 * (1.0 / 9)));
    const DD& a = atanTable[i];
    const DD h = fastTwoSum(a.hi, tHigh);
    return {h.hi, h.lo + a.lo + tl + correction};
}

// t = (y - c) / (1 + y c) with y.hi to a multiple of 2^-19 in the leading
// part of the denominator: its product by c is a multiple of 2^-25 below 1,
// so 1 + that is exact with 26 bits, and the rest times c (c has seven bits,
// the rest at most 39 where c is not 0) exact too.
inline DD fastAtan(DD y) {
    const Nearest k = nearestWhole(y.hi * 64);
    const double c = k.value * 0x1p-6;
    const double yHigh = (y.hi + 0x1.8p33) - 0x1.8p33;
    return fastAtanOfRatio(static_cast<int>(k.whole), numeratorOf(y, c), 1 + yHigh * c, (y.hi - yHigh) * c + y.lo * c);
}

// The same for a plain y, without the sums of its low part (0).
inline DD fastAtan(double y) {
    const Nearest k = nearestWhole(y * 64);
    const double c = k.value * 0x1p-6;
    const double yHigh = (y + 0x1.8p33) - 0x1.8p33;
    return fastAtanOfRatio(static_cast<int>(k.whole), {y - c, 0}, 1 + yHigh * c, (y - yHigh) * c);
}

// pi/2 - atan(1/x) for x > 1, as atan c + atan((1 - c x) / (x + c)) with c
// near 1/x. x cut to 25 bits: c is 0 or x below 2^7, so xHigh + c is exact
// with 26 bits; c xHigh has 32 bits and lies in [2/3, 2], so 1 - c xHigh is
// exact, and so is c (x - xHigh). Both parts of n are multiples of 2^(e-58)
// for 2^e <= x, the second below 2^(e-24): where it is the larger, their sum
// is exact, so the sum without comparison is exact either way.
inline DD fastAtanAboveOne(double x) {
    const Nearest k = nearestWhole(64 / x);
    const double c = k.value * 0x1p-6;
    const double xHigh = fromBits(bitsOf(x) & ~std::uint64_t{0xfffffff});
    const DD n = fastTwoSum(1 - c * xHigh, -c * (x - xHigh));
    const DD a = fastAtanOfRatio(static_cast<int>(k.whole), n, xHigh + c, x - xHigh);
    const DD h = fastTwoSum(halfPi0, -a.hi);
    return {h.hi, h.lo + halfPi1 - a.lo};
}

DD accurateAtan(DD y) {
    const Nearest k = nearestWhole(y.hi * 64);
    const auto i = static_cast<int>(k.whole);
    const double c = k.value * 0x1p-6;
    const DD t = div(numeratorOf(y, c), denominatorOf(y, c));
    const DD t2 = mul(t, t);
    DD series = inverseWhole[15];
    for (int n = 6; n >= 0; --n) {
        const DD coefficient = n % 2 == 0 ? inverseWhole[2 * n + 1] : neg(inverseWhole[2 * n + 1]);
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

inline DD unfold(DD a, Octant o) {
    if (o.steep) a = o.west ? add(halfPi, a) : add(halfPi, neg(a));
    else if (o.west) a = add(pi, neg(a));
    return a;
}

// The rare case the fast evaluation leaves open, kept out of the common path.
[[gnu::noinline]] double accurateAngleOf(DD ratio, Octant o) {
    double out;
    const DD exact = unfold(accurateAtan(ratio), o);
    roundsSurely(exact.hi, exact.lo, ratio.hi < 0x1p-7 ? accurateErrorNearZero : accurateError, out);
    return out;
}

double angleOf(DD ratio, Octant o) {
    double out;
    const DD fast = unfold(fastAtan(ratio), o);
    if (roundsSurely(fast.hi, fast.lo, fastError, out)) return out;
    return accurateAngleOf(ratio, o);
}

}  // namespace

double atan(double x) {
    const double ax = std::fabs(x);
    double a;
    if (ax <= 1) {
        if (ax < 0x1p-27) return x;  // atan x rounds to x
        const DD fast = fastAtan(ax);
        if (!roundsSurely(fast.hi, fast.lo, fastError, a)) a = accurateAngleOf({ax, 0}, {false, false});
    } else if (ax < 0x1p55) {
        const DD fast = fastAtanAboveOne(ax);
        if (!roundsSurely(fast.hi, fast.lo, fastError, a)) a = accurateAngleOf(reciprocal(ax), {true, false});
    } else {
        if (x != x) return x + x;
        a = halfPi0;
    }
    return x < 0 ? -a : a;
}

namespace {

// 2^shift (q + rem / d) rounded to nearest with ties toward zero, for
// 0.5 < q < 2, 1 <= d < 2, rem the exact remainder of the division (so
// that q + rem/d is the exact ratio). atan of a ratio below 2^-600 lies
// below it by a relative 2^-1200 at most: it rounds as the ratio does,
// except that a ratio on a midpoint rounds down.
double tinyRatioRounded(double q, double rem, double d, int shift) {
    const double rl = rem / d;
    double out;
    if (shift + exponentOf(q) < -1022) {
        // A subnormal result: a midpoint there has at most 53 bits, so only
        // an exact q can be one.
        if (rem != 0) {
            roundsScaled({q, rl}, shift, 0, out);
            return out;
        }
        const double h = scaled(q, shift + 1074);  // in units of 2^-1074, exactly
        const double whole = std::floor(h);
        return (h - whole == 0.5 ? whole : std::floor(h + 0.5)) * 0x1p-1074;
    }
    const double halfAbove = (nextUp(q) - q) / 2, halfBelow = (q - nextDown(q)) / 2;
    const DD back = twoProd(rl, d);
    const bool tie = (rl == halfAbove || rl == -halfBelow) && back.hi == rem && back.lo == 0;
    if (tie) return scaled(rl > 0 ? q : nextDown(q), shift);
    roundsScaled({q, rl}, shift, 0, out);
    return out;
}

// atan(2^shift (q + rem / d)) for 2^-600 <= ratio < 2^-26, where
// atan r = r - r^3/3 + r^5/5 lies within 2^-52 of r: the ratio is taken to
// three doubles, so that the result is rounded as the exact value would be,
// even a hair from a midpoint.
double smallRatioAtan(double q, double rem, double d, int shift) {
    const double rl = rem / d;
    const DD back = twoProd(rl, d);
    const double r3 = ((rem - back.hi) - back.lo) / d;
    const double q2 = q * q;
    const double series = scaled(q2 * (q + 3 * rl) / 3, 2 * shift) - scaled(q2 * q2 * q / 5, 2 * shift) * scaled(1, 2 * shift);
    return scaled(roundedSum(q, rl, r3 - series), shift);
}

// atan2 of finite, non-zero y and x.
double finiteAtan2(double y, double x) {
    const double ax = std::fabs(x), ay = std::fabs(y);
    const Octant o{ay > ax, x < 0};
    const double n = o.steep ? ax : ay, d = o.steep ? ay : ax;
    // n/d = 2^shift * ratio: both scaled to [1, 2), so the ratio and its remainder are exact.
    const int shift = exponentOf(n) - exponentOf(d);
    const double sn = scaled(n, -exponentOf(n)), sd = scaled(d, -exponentOf(d));
    const double q = sn / sd;
    const DD p = twoProd(q, sd);
    const double rem = (sn - p.hi) - p.lo;
    double a;
    if (shift < -600) {
        if (o.steep) a = halfPi0;
        else if (o.west) a = pi0;
        else a = tinyRatioRounded(q, rem, sd, shift);
    } else if (shift < -26 && !o.steep && !o.west) {
        a = smallRatioAtan(q, rem, sd, shift);
    } else {
        a = angleOf({scaled(q, shift), scaled(rem / sd, shift)}, o);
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
