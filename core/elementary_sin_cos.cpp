// sin and cos: the angle reduced to r within pi/256 of a multiple a of pi/128
// (the game's angles, below 12, in one Cody-Waite step), and sin(a + r),
// cos(a + r) put together from the table of the whole circle and short series
// in r. A fast evaluation decides the rounding nearly always; when it cannot,
// one in double-doubles throughout (error below 2^-96) does.
//
// The fast evaluation's relative error is below 1.5 * 2^-64 (measured 2^-64.8
// over twenty million arguments), and its rounding test allows 2^-63. With
// u = 2^-53 and |r| <= 0.01228 (so r^2/2 <= 2^-13.7):
// - lead.hi + sign slope.head h is exact (Dekker's fast sum; head and h
//   have 26 bits);
// - lead rh^2/2, at most 2^-12.7 of the result (|lead| / |result| <= 2, at
//   a = pi/128, r = -pi/256), is off by u of it from its product, u from
//   its sum into lo and u from the rounding test's sum of lo and the bound:
//   3 times 2^-65.7;
// - the sine series (r^7 its last term, 2^-76 left out) is off by 3u of r^3/6,
//   under 2^-15.3 of the result: 2^-66.7; rl rh^2/2, left out, 2^-66.7;
// - the cosine series (to r^8, 2^-85 left out), the table (2^-80), and the
//   sum of the small terms (2u of 2^-15 of the result): 2^-67 together;
// - r: from reduceShort relative 2^-68 where the result is r (a a multiple of
//   pi), else 2^-87; from reduceMedium 2^-70.
// Together below 1.5 * 2^-64.
#include <cmath>

#include "core/elementary.h"
#include "core/elementary_reduction.h"
#include "core/elementary_sin_cos_table.h"
#include "core/elementary_tables.h"

namespace elementary {

namespace {

constexpr double fastError = 0x1p-63;
constexpr double accurateError = 0x1p-96;
constexpr double shortLimit = 12, mediumLimit = 0x1p14;
// The smallest remainders near a multiple of pi/2 that each evaluation takes
// from the reduction it is given; nearer, a finer reduction takes over.
constexpr double shortSmallest = 0x1p-26;  // from reduceShort: relative error 2^-68
constexpr double fastSmallest = 0x1p-58, accurateSmallest = 0x1p-24;  // from reduceMedium

Reduction negated(const Reduction& red) { return {neg(red.r), -red.step}; }

// The remainder of any finite x through the medium reduction when its error
// is small enough beside r (r counts only where sin or cos is near zero, at
// the multiples of pi/2 but 0), otherwise the long one.
Reduction reduce(double x, double smallest) {
    const double ax = std::fabs(x);
    Reduction red{};
    if (ax < mediumLimit) red = reduceMedium(ax);
    if (ax >= mediumLimit || (red.step % 64 == 0 && red.step != 0 && std::fabs(red.r.hi) < smallest))
        red = reduceLong(ax);
    return x < 0 ? negated(red) : red;
}

struct Unrounded {
    DD sin, cos;
};

// What sin and cos of a + r share: r = rh + rl, rh split as h + l (26 bits
// each), rh^2 / 2 = half + (a part in cosTail) with half exact, the series'
// tails.
struct Remainder {
    double h, half;
    double lTail;    // l + sin r - rh, but for rl rh^2/2
    double cosTail;  // cos r - 1 + half
};

inline Remainder remainderOf(DD r) {
    const double rh = r.hi, rl = r.lo;
    const DD s = split(rh);
    const double hh = s.hi * s.hi, hl = s.lo * (s.hi + rh);  // rh^2, the first exact
    const double r2 = hh + hl;
    const double sinSeries = rh * r2 * (-1.0 / 6 + r2 * (1.0 / 120 + r2 * (-1.0 / 5040)));
    const double cosSeries = r2 * r2 * (1.0 / 24 + r2 * (-1.0 / 720 + r2 * (1.0 / 40320)));
    return {s.hi, 0.5 * hh, s.lo + (sinSeries + rl), (cosSeries - rl * rh) - 0.5 * hl};
}

// lead cos r + sign slope sin r, for (lead, slope) = (sin a, cos a) and
// sign 1 to give sin(a + r), or (cos a, sin a) and -1 for cos(a + r):
//   lead + sign slope.head h - lead half + (the small terms)
// with the first sum exact (|lead| >= 2^-6 > |slope rh| unless lead = 0).
// slope.hi (l + sin r - rh) + slope.rest h stands for the rest of slope sin r,
// off by slope.lo (l + sin r - rh), below 2^-80 of it.
inline DD along(const CirclePoint& lead, const CirclePoint& slope, double sign, const Remainder& r) {
    const DD first = fastTwoSum(lead.hi, sign * (slope.head * r.h));
    const double slopeSmall = slope.hi * r.lTail + slope.rest * r.h;
    const double leadSmall = lead.lo + lead.hi * r.cosTail;
    return {first.hi, (first.lo + (leadSmall + sign * slopeSmall)) - lead.hi * r.half};
}

inline const CirclePoint& sinOfStep(int step) { return circle[step & 255]; }
inline const CirclePoint& cosOfStep(int step) { return circle[(step + 64) & 255]; }

// (-1)^k / n! as a double-double.
DD signedInverseFactorial(int n, int k) {
    const DD f = inverseFactorial[n];
    return k % 2 == 0 ? f : neg(f);
}

// sin and cos of a + r in double-doubles throughout, to about 2^-100.
Unrounded accurateKernel(const Reduction& red) {
    const DD t = red.r;
    const DD t2 = mul(t, t);
    DD sinSeries = signedInverseFactorial(13, 6), cosSeries = signedInverseFactorial(12, 6);
    for (int k = 5; k >= 1; --k) {
        sinSeries = add(mul(sinSeries, t2), signedInverseFactorial(2 * k + 1, k));
        cosSeries = add(mul(cosSeries, t2), signedInverseFactorial(2 * k, k));
    }
    const DD sinT = add(t, mul(mul(sinSeries, t2), t));  // sin r
    const DD cosT = add(mul(cosSeries, t2), 1.0);         // cos r
    const CirclePoint& sp = sinOfStep(red.step);
    const CirclePoint& cp = cosOfStep(red.step);
    const DD s{sp.hi, sp.lo}, c{cp.hi, cp.lo};
    return {add(mul(s, cosT), mul(c, sinT)), add(mul(c, cosT), neg(mul(s, sinT)))};
}

// The rare case the fast evaluation leaves open, kept out of the common path.
[[gnu::noinline]] double accurate(double x, bool cosine) {
    double out;
    const Unrounded v = accurateKernel(reduce(x, accurateSmallest));
    const DD a = cosine ? v.cos : v.sin;
    roundsSurely(a.hi, a.lo, accurateError, out);
    return out;
}

inline double rounded(DD fast, double x, bool cosine) {
    double out;
    if (roundsSurely(fast.hi, fast.lo, fastError, out)) return out;
    return accurate(x, cosine);
}

constexpr double tinySin = 0x1p-26;  // below it sin x rounds to x
constexpr double tinyCos = 0x1p-27;  // below it cos x rounds to 1

inline bool finite(double ax) { return ax <= 0x1.fffffffffffffp1023; }

[[gnu::always_inline]] inline double sinAt(double x, const Reduction& red) {
    return rounded(along(sinOfStep(red.step), cosOfStep(red.step), 1, remainderOf(red.r)), x, false);
}

[[gnu::always_inline]] inline double cosAt(double x, const Reduction& red) {
    return rounded(along(cosOfStep(red.step), sinOfStep(red.step), -1, remainderOf(red.r)), x, true);
}

// Both fast evaluations before either rounding; the rare open one settled apart.
[[gnu::noinline]] SinCos settle(double x, double s, bool sinSure, double c, bool cosSure) {
    return {sinSure ? s : accurate(x, false), cosSure ? c : accurate(x, true)};
}

[[gnu::always_inline]] inline SinCos sinCosAt(double x, const Reduction& red) {
    const Remainder r = remainderOf(red.r);
    const CirclePoint& sp = sinOfStep(red.step);
    const CirclePoint& cp = cosOfStep(red.step);
    const DD s = along(sp, cp, 1, r), c = along(cp, sp, -1, r);
    SinCos out;
    const bool sinSure = roundsSurely(s.hi, s.lo, fastError, out.sin);
    const bool cosSure = roundsSurely(c.hi, c.lo, fastError, out.cos);
    if (sinSure & cosSure) return out;
    return settle(x, out.sin, sinSure, out.cos, cosSure);
}

// The arguments outside the short reduction's range or too near one of its
// steps, and the tiny and the non-finite ones.
[[gnu::noinline]] SinCos farSinCos(double x) {
    const double ax = std::fabs(x);
    if (ax < tinyCos) return {x, 1};
    if (ax < tinySin || !finite(ax)) return {sin(x), cos(x)};
    return sinCosAt(x, reduce(x, fastSmallest));
}

}  // namespace

double sin(double x) {
    const double ax = std::fabs(x);
    if (ax < tinySin) return x;
    if (ax < shortLimit) {
        const Reduction red = reduceShort(x);
        if (std::fabs(red.r.hi) >= shortSmallest) return sinAt(x, red);
    }
    if (!finite(ax)) return x - x;
    return sinAt(x, reduce(x, fastSmallest));
}

double cos(double x) {
    const double ax = std::fabs(x);
    if (ax < tinyCos) return 1;
    if (ax < shortLimit) {
        const Reduction red = reduceShort(x);
        if (std::fabs(red.r.hi) >= shortSmallest) return cosAt(x, red);
    }
    if (!finite(ax)) return x - x;
    return cosAt(x, reduce(x, fastSmallest));
}

SinCos sinCos(double x) {
    const double ax = std::fabs(x);
    if (ax < shortLimit && ax >= tinySin) {
        const Reduction red = reduceShort(x);
        if (std::fabs(red.r.hi) >= shortSmallest) return sinCosAt(x, red);
    }
    return farSinCos(x);
}

}  // namespace elementary
