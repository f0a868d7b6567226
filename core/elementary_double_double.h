// Error-free transformations and double-double arithmetic for the game's own
// elementary functions. A double-double is an unevaluated sum hi + lo with
// |lo| at most half an ulp of hi: about 106 bits. Products are split by
// Veltkamp's method and multiplied by Dekker's, never with a fused
// multiply-add, so that every build gives the same bits.
#pragma once

#include <bit>
#include <cstdint>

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
inline DD split(double a) {
    const double t = 134217729.0 * a;  // 2^27 + 1
    const double hi = t - (t - a);
    return {hi, a - hi};
}

// a * b exactly (no overflow, no underflow of the parts).
inline DD twoProd(double a, double b) {
    const double p = a * b;
    const DD x = split(a), y = split(b);
    return {p, ((x.hi * y.hi - p) + x.hi * y.lo + x.lo * y.hi) + x.lo * y.lo};
}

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
    const double bound = (hi < 0 ? -hi : hi) * error * 1.0009765625;
    const double up = hi + (lo + bound), down = hi + (lo - bound);
    out = up;
    return up == down;
}

inline std::uint64_t bitsOf(double x) { return std::bit_cast<std::uint64_t>(x); }
inline double fromBits(std::uint64_t b) { return std::bit_cast<double>(b); }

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

}  // namespace elementary
