// Error-free transformations and double-double arithmetic for the game's own
// elementary functions. A double-double is an unevaluated sum hi + lo with
// |lo| at most half an ulp of hi: about 106 bits. Products are split by
// Veltkamp's method and multiplied by Dekker's, never with a fused
// multiply-add, so that every build gives the same bits.
#pragma once

#include <cmath>
#include <cstdint>
#include <cstring>

namespace elementary {

struct DD {
    double hi, lo;
};

// a + b exactly, for any a and b.
inline DD twoSum(double a, double b) {
    const double s = a + b;
    const double bb = s - a;
    return {s, (a - (s - bb)) + (b - bb)};
}

// a + b exactly, when |a| >= |b| or a is zero.
inline DD fastTwoSum(double a, double b) {
    const double s = a + b;
    return {s, b - (s - a)};
}

// a as hi + lo, each of at most 26 significant bits (|a| below 2^996).
constexpr DD split(double a) {
    const double t = 134217729.0 * a;  // 2^27 + 1
    const double hi = t - (t - a);
    return {hi, a - hi};
}

// a * b exactly, from the splits x of a and y of b.
inline DD twoProdOfSplits(double a, DD x, double b, DD y) {
    const double p = a * b;
    return {p, ((x.hi * y.hi - p) + x.hi * y.lo + x.lo * y.hi) + x.lo * y.lo};
}

// a * b exactly (no overflow, no underflow of the parts).
inline DD twoProd(double a, double b) { return twoProdOfSplits(a, split(a), b, split(b)); }

inline DD add(DD a, DD b) {
    const DD s = twoSum(a.hi, b.hi);
    const DD t = twoSum(a.lo, b.lo);
    const DD u = fastTwoSum(s.hi, s.lo + t.hi);
    return fastTwoSum(u.hi, u.lo + t.lo);
}

inline DD add(DD a, double b) {
    const DD s = twoSum(a.hi, b);
    return fastTwoSum(s.hi, s.lo + a.lo);
}

inline DD mul(DD a, DD b) {
    const DD p = twoProd(a.hi, b.hi);
    return fastTwoSum(p.hi, p.lo + (a.hi * b.lo + a.lo * b.hi));
}

inline DD mul(DD a, double b) {
    const DD p = twoProd(a.hi, b);
    return fastTwoSum(p.hi, p.lo + a.lo * b);
}

inline DD neg(DD a) { return {-a.hi, -a.lo}; }

inline DD div(DD a, DD b) {
    const double q1 = a.hi / b.hi;
    const DD r = add(a, neg(mul(b, q1)));
    const double q2 = r.hi / b.hi;
    const DD r2 = add(r, neg(mul(b, q2)));
    const double q3 = r2.hi / b.hi;
    return add(fastTwoSum(q1, q2), q3);
}

// hi + lo rounded to the nearest double, when every value within a relative
// distance `error` of it rounds to the same double; nothing otherwise.
// The bound is stretched a little for the roundings of the test itself.
inline bool roundsSurely(double hi, double lo, double error, double& out) {
    const double bound = std::fabs(hi) * (error * 1.0009765625);
    const double up = hi + (lo + bound), down = hi + (lo - bound);
    out = up;
    return up == down;
}

// The bits of a double and back (memcpy, which every standard library has).
inline std::uint64_t bitsOf(double x) {
    std::uint64_t b;
    std::memcpy(&b, &x, sizeof b);
    return b;
}
inline double fromBits(std::uint64_t b) {
    double x;
    std::memcpy(&x, &b, sizeof x);
    return x;
}

// A whole number nearest to x (|x| < 2^51), as a double and as an integer:
// adding 1.5 * 2^52 leaves no bits below the units.
struct Nearest {
    double value;
    std::int64_t whole;
};
inline Nearest nearestWhole(double x) {
    const double big = x + 0x1.8p52;
    return {big - 0x1.8p52, static_cast<std::int64_t>(bitsOf(big) - bitsOf(0x1.8p52))};
}

// The doubles next to a positive, finite x.
inline double nextUp(double x) { return fromBits(bitsOf(x) + 1); }
inline double nextDown(double x) { return fromBits(bitsOf(x) - 1); }

// hi + mid + lo rounded to nearest as if exact, for |mid| well below hi's
// ulp and |lo| below mid's: a tie of hi + mid is broken by lo.
inline double roundedSum(double hi, double mid, double lo) {
    const DD m = twoSum(mid, lo);
    const DD h = twoSum(hi, m.hi);
    if (h.lo == 0 || m.lo == 0) return h.hi;
    const double next = h.lo > 0 ? nextUp(h.hi) : nextDown(h.hi);
    const bool tie = h.lo == (next - h.hi) / 2;
    if (tie && (m.lo > 0) == (h.lo > 0)) return next;
    return h.hi;
}

// 2^k for -1022 <= k <= 1023.
inline double powerOfTwo(int k) { return fromBits(static_cast<std::uint64_t>(k + 1023) << 52); }

// The binary exponent of a finite, non-zero x: 2^e <= |x| < 2^(e+1).
inline int exponentOf(double x) {
    const int biased = static_cast<int>((bitsOf(x) >> 52) & 0x7ff);
    if (biased != 0) return biased - 1023;
    return exponentOf(x * 0x1p54) - 54;  // subnormal
}

// x * 2^k, exact when the result is normal (|k| <= 2044).
inline double scaled(double x, int k) {
    const int half = k / 2;
    return x * powerOfTwo(half) * powerOfTwo(k - half);
}

// 2^q (hi + lo) rounded once to nearest, also where the result is
// subnormal or rounds to zero (for 0.5 <= |hi| < 2), when every value within
// relative `error` of it rounds alike; `out` takes the nearest guess either way.
inline bool roundsScaled(DD v, int q, double error, double& out) {
    const double a = v.hi < 0 ? -v.hi : v.hi;
    if (q >= -1021 || (q == -1022 && a >= 1)) {
        const bool sure = roundsSurely(v.hi, v.lo, error, out);
        out = q <= 1023 ? out * powerOfTwo(q) : scaled(out, q);
        return sure;
    }
    // Subnormal: 2^(q + 1074) |v| rounded to a whole number, counted in 2^-1074.
    const double sign = v.hi < 0 ? -1 : 1;
    const double h = scaled(a, q + 1074), l = scaled(sign * v.lo, q + 1074);
    const double bound = h * error * 1.0009765625;
    const DD s = twoSum(0x1p52, h);
    const double up = s.hi + (s.lo + (l + bound)), down = s.hi + (s.lo + (l - bound));
    out = sign * ((up - 0x1p52) * 0x1p-1074);
    return up == down;
}

}  // namespace elementary
