// sin and cos: the angle reduced to r within pi/4 of a multiple of pi/2, r
// split as i/64 + t with |t| <= 1/128, and sin(i/64 + t), cos(i/64 + t) put
// together from the table and short series in t. A fast evaluation (relative
// error some 2^-66, its rounding test allowing 2^-63) decides the rounding
// nearly always; when it cannot, one in double-doubles throughout (error
// below 2^-96) does.
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>

#include "core/elementary.h"
#include "core/elementary_reduction.h"
#include "core/elementary_tables.h"

namespace elementary {

namespace {

constexpr double fastError = 0x1p-63;
constexpr double accurateError = 0x1p-96;
constexpr double quarterPi = 0x1.921fb54442d18p-1;  // just below pi/4
constexpr double shortLimit = 0x1p20;
// The smallest remainders the short reduction (absolute error 2^-128) may
// give each evaluation; nearer a multiple of pi/2 the long one takes over.
constexpr double fastSmallest = 0x1p-60, accurateSmallest = 0x1p-30;

// The remainder of x >= 0, through the short reduction when its error is
// small enough beside r, otherwise the long one.
inline Reduction reduce(double x, double smallest) {
    if (x <= quarterPi) return {{x, 0}, 0};
    if (x < shortLimit) {
        const Reduction r = reduceShort(x);
        if (std::fabs(r.r.hi) >= smallest) return r;
    }
    return reduceLong(x);
}

struct Unrounded {
    DD sin, cos;
};

// The tables' leading parts split for Dekker's product, once, when compiling.
template <std::size_t N>
constexpr std::array<DD, N> splitsOf(const DD (&table)[N]) {
    std::array<DD, N> out{};
    for (std::size_t i = 0; i < N; ++i) out[i] = split(table[i].hi);
    return out;
}
constexpr std::array sinSplits = splitsOf(sinTable), cosSplits = splitsOf(cosTable);

// sin and cos of u = i/64 + t, 0 <= u <= pi/4 + a little, to about 2^-66.
Unrounded fastKernel(DD u) {
    const Nearest n = nearestWhole(u.hi * 64);
    const auto i = static_cast<int>(n.whole);
    const double th = u.hi - n.value * 0x1p-6, tl = u.lo;  // exact
    const double t2 = th * th + 2 * th * tl;
    const double sinCorrection = th * t2 * (-1.0 / 6 + t2 * (1.0 / 120 - t2 * (1.0 / 5040)));  // sin t - t
    const double cosCorrection = t2 * (-0.5 + t2 * (1.0 / 24 - t2 * (1.0 / 720)));        // cos t - 1
    const DD& s = sinTable[i];
    const DD& c = cosTable[i];

    // sin(a + t) = sin a (1 + cosCorrection) + cos a (t + sinCorrection)
    const DD ts = split(th);
    const DD ps = twoProdOfSplits(c.hi, cosSplits[i], th, ts);
    const DD hs = fastTwoSum(s.hi, ps.hi);
    const double ls = hs.lo + ps.lo + s.lo + c.lo * th + c.hi * tl + c.hi * sinCorrection + s.hi * cosCorrection;
    // cos(a + t) = cos a (1 + cosCorrection) - sin a (t + sinCorrection)
    const DD pc = twoProdOfSplits(s.hi, sinSplits[i], th, ts);
    const DD hc = fastTwoSum(c.hi, -pc.hi);
    const double lc = hc.lo - pc.lo + c.lo - s.lo * th - s.hi * tl - s.hi * sinCorrection + c.hi * cosCorrection;
    return {{hs.hi, ls}, {hc.hi, lc}};
}

// (-1)^k / n! as a double-double.
DD signedInverseFactorial(int n, int k) {
    const DD f = inverseFactorial[n];
    return k % 2 == 0 ? f : neg(f);
}

// The same in double-doubles throughout, to about 2^-100.
Unrounded accurateKernel(DD u) {
    const Nearest n = nearestWhole(u.hi * 64);
    const auto i = static_cast<int>(n.whole);
    const DD t = fastTwoSum(u.hi - n.value * 0x1p-6, u.lo);
    const DD t2 = mul(t, t);
    DD sinSeries = signedInverseFactorial(13, 6), cosSeries = signedInverseFactorial(12, 6);
    for (int k = 5; k >= 1; --k) {
        sinSeries = add(mul(sinSeries, t2), signedInverseFactorial(2 * k + 1, k));
        cosSeries = add(mul(cosSeries, t2), signedInverseFactorial(2 * k, k));
    }
    const DD sinT = add(t, mul(mul(sinSeries, t2), t));  // sin t
    const DD cosT = add(mul(cosSeries, t2), 1.0);         // cos t
    const DD& s = sinTable[i];
    const DD& c = cosTable[i];
    return {add(mul(s, cosT), mul(c, sinT)), add(mul(c, cosT), neg(mul(s, sinT)))};
}

// sin and cos of x >= 0 from those of |r| and the quadrant.
template <Unrounded (*kernel)(DD)>
Unrounded ofAngle(const Reduction& red) {
    const bool negative = red.r.hi < 0;
    Unrounded v = kernel(negative ? neg(red.r) : red.r);
    if (negative) v.sin = neg(v.sin);
    switch (red.quadrant) {
        case 0: return v;
        case 1: return {v.cos, neg(v.sin)};
        case 2: return {neg(v.sin), neg(v.cos)};
        default: return {neg(v.cos), v.sin};
    }
}

// The rare case the fast evaluation leaves open, kept out of the common path.
[[gnu::noinline]] double accurate(double ax, bool cosine) {
    double out;
    const Unrounded v = ofAngle<accurateKernel>(reduce(ax, accurateSmallest));
    const DD a = cosine ? v.cos : v.sin;
    roundsSurely(a.hi, a.lo, accurateError, out);
    return out;
}

inline double rounded(DD fast, double ax, bool cosine) {
    double out;
    if (roundsSurely(fast.hi, fast.lo, fastError, out)) return out;
    return accurate(ax, cosine);
}

constexpr double tinySin = 0x1p-26;  // below it sin x rounds to x
constexpr double tinyCos = 0x1p-27;  // below it cos x rounds to 1

}  // namespace

double sin(double x) {
    const double ax = std::fabs(x);
    if (ax < tinySin) return x;
    if (!(ax <= 0x1.fffffffffffffp1023)) return x - x;
    const double s = rounded(ofAngle<fastKernel>(reduce(ax, fastSmallest)).sin, ax, false);
    return x < 0 ? -s : s;
}

double cos(double x) {
    const double ax = std::fabs(x);
    if (ax < tinyCos) return 1;
    if (!(ax <= 0x1.fffffffffffffp1023)) return x - x;
    return rounded(ofAngle<fastKernel>(reduce(ax, fastSmallest)).cos, ax, true);
}

SinCos sinCos(double x) {
    const double ax = std::fabs(x);
    if (ax < tinyCos) return {x, 1};
    if (ax < tinySin || !(ax <= 0x1.fffffffffffffp1023)) return {sin(x), cos(x)};
    const Unrounded v = ofAngle<fastKernel>(reduce(ax, fastSmallest));
    const double s = rounded(v.sin, ax, false);
    return {x < 0 ? -s : s, rounded(v.cos, ax, true)};
}

}  // namespace elementary
