// x^y = exp(y log x). log x = e log 2 + log(1/inv) + log(1 + r) from the
// table of the mantissa's slices, exp z = 2^(k/64) exp(w) with |w| <= log 2 / 128
// from the table of 2^(j/64); both with short series. A fast evaluation
// (error below 2^-64 times 1 + |y log x|) decides the rounding nearly always,
// one in double-doubles throughout (2^-94 times the same) the rest.
#include <cmath>
#include <cstdint>

#include "core/elementary.h"
#include "core/elementary_tables.h"

namespace elementary {

namespace {

constexpr double fastError = 0x1p-64;
constexpr double accurateError = 0x1p-94;
constexpr double maxDouble = 0x1.fffffffffffffp1023;

// A positive, finite x as 2^e * m with m in [sqrt(1/2), sqrt 2) nearly,
// m * inv = 1 + r, and the slice whose inv it is.
struct LogParts {
    int e, slice;
    DD r;
};

LogParts logParts(double x) {
    int e = exponentOf(x);
    double m = fromBits((bitsOf(x < 0x1p-1022 ? x * 0x1p54 : x) & 0xfffffffffffffu) | (std::uint64_t{1023} << 52));
    const int slice = static_cast<int>((bitsOf(m) >> 45) & 127);
    if (slice >= 53) {
        m = m / 2;
        e = e + 1;
    }
    const DD p = twoProd(m, logInverse[slice]);
    return {e, slice, fastTwoSum(p.hi - 1, p.lo)};
}

// e log 2 + log(1/inv), the part of log x that needs no series.
DD tablePart(const LogParts& l) {
    const double e = l.e;
    return add(add(logOfInverse[l.slice], e * ln2Piece1), add(twoProd(e, ln2Piece2), e * ln2Piece3));
}

DD fastLog(double x) {
    const LogParts l = logParts(x);
    const double r = l.r.hi;
    const DD square = twoProd(r, r);  // log(1 + r) = r - r^2 / 2 + r^3 / 3 - ...
    double series = -1.0 / 12;
    for (int n = 11; n >= 3; --n) series = series * r + (n % 2 == 1 ? 1.0 : -1.0) / n;
    const double tail = r * square.hi * series;
    const DD head = add(tablePart(l), l.r.hi);
    return add(head, (l.r.lo - 0.5 * square.hi) + (tail - 0.5 * square.lo - r * l.r.lo));
}

DD accurateLog(double x) {
    const LogParts l = logParts(x);
    DD series = inverseWhole[16];  // log(1 + r) = r (1 - r/2 + r^2/3 - ...)
    for (int n = 15; n >= 1; --n) series = add(mul(series, l.r), n % 2 == 1 ? inverseWhole[n] : neg(inverseWhole[n]));
    return add(tablePart(l), mul(series, l.r));
}

// exp z = 2^q * 2^(j/64) * exp w.
struct ExpParts {
    int q, j;
    DD w;
};

ExpParts expParts(DD z) {
    const double kd = std::floor(z.hi * sixtyFourOverLn2 + 0.5);
    const auto k = static_cast<int>(kd);
    const DD w = add(add(DD{z.hi - kd * ln2Over64Piece1, z.lo}, neg(twoProd(kd, ln2Over64Piece2))),
                     -kd * ln2Over64Piece3);
    return {(k - (k & 63)) / 64, k & 63, w};
}

DD fastExp(const ExpParts& p) {
    const double w = p.w.hi;
    const double tail = w * w * w * (1.0 / 6 + w * (1.0 / 24 + w * (1.0 / 120 + w * (1.0 / 720 + w * (1.0 / 5040)))));
    const double expm1Lo = p.w.lo + 0.5 * w * w + w * p.w.lo + tail;  // exp w - 1 - w.hi
    const DD& t = exp2Table[p.j];
    const DD prod = twoProd(t.hi, w);
    const DD h = fastTwoSum(t.hi, prod.hi);
    return {h.hi, h.lo + prod.lo + t.lo + t.lo * w + t.hi * expm1Lo};
}

DD accurateExp(const ExpParts& p) {
    DD series = inverseFactorial[13];  // exp w - 1 = w (1 + w/2 + w^2/6 + ...)
    for (int n = 12; n >= 1; --n) series = add(mul(series, p.w), inverseFactorial[n]);
    const DD& t = exp2Table[p.j];
    return add(t, mul(t, mul(series, p.w)));
}

// 2^q * v rounded once to nearest, also where the result is subnormal, when
// every value within relative `error` of it rounds alike.
bool roundsScaled(DD v, int q, double error, double& out) {
    if (q >= -1021 || (q == -1022 && v.hi >= 1)) {
        const bool sure = roundsSurely(v.hi, v.lo, error, out);
        out = scaled(out, q);
        return sure;
    }
    // Subnormal: round 2^(q + 1074) v to a whole number, counted in 2^-1074.
    const double a = scaled(v.hi, q + 1074), b = scaled(v.lo, q + 1074);
    const double bound = a * error * 1.0009765625;
    const DD s = twoSum(0x1p52, a);
    const double up = s.hi + (s.lo + (b + bound)), down = s.hi + (s.lo + (b - bound));
    out = (up - 0x1p52) * 0x1p-1074;
    return up == down;
}

// x^y for finite x > 0 and finite y other than 0, with x other than 1.
double positivePow(double x, double y) {
    // |log x| >= 2^-54 for any x other than 1: so large a y over- or underflows.
    if (std::fabs(y) >= 0x1p64) return (x > 1) == (y > 0) ? maxDouble * 2 : 0x1p-1074 * 0.25;
    DD z = mul(fastLog(x), y);
    if (z.hi > 709.8) return maxDouble * 2;  // overflows
    if (z.hi < -745.2) return 0x1p-1074 * 0.25;  // underflows to 0
    const double spread = 1 + std::fabs(z.hi);
    ExpParts e = expParts(z);
    double out;
    if (roundsScaled(fastExp(e), e.q, fastError * spread, out)) return out;
    z = mul(accurateLog(x), y);
    e = expParts(z);
    roundsScaled(accurateExp(e), e.q, accurateError * spread, out);
    return out;
}

bool isWhole(double y) { return std::floor(y) == y; }
bool isOddWhole(double y) { return isWhole(y) && std::fabs(y) < 0x1p53 && std::fmod(y, 2.0) != 0; }

// The C library's answers for zeros and infinities of x and y.
double specialPow(double x, double y) {
    const bool odd = isOddWhole(y);
    if (std::isinf(y)) {
        const double ax = std::fabs(x);
        if (ax == 1) return 1;
        return (ax < 1) == (y < 0) ? y * y : 0.0;
    }
    if (x == 0) {
        if (y < 0) return odd ? 1 / x : 1 / (x * x);
        return odd ? x : 0.0;
    }
    // x infinite
    if (x > 0) return y < 0 ? 0.0 : x;
    if (y < 0) return odd ? -0.0 : 0.0;
    return odd ? x : -x;
}

}  // namespace

double pow(double x, double y) {
    if (y == 0 || x == 1) return 1;
    if (x != x || y != y) return x + y;
    if (x == 0 || std::isinf(x) || std::isinf(y)) return specialPow(x, y);
    // Exponents whose powers IEEE arithmetic rounds correctly by itself,
    // midpoints included.
    if (y == 1) return x;
    if (y == 2) return x * x;
    if (y == -1) return 1 / x;
    if (y == 0.5 && x > 0) return std::sqrt(x);
    if (x < 0) {
        if (!isWhole(y)) return (x - x) / (x - x);  // NaN
        if (x == -1) return isOddWhole(y) ? -1.0 : 1.0;
        const double p = positivePow(-x, y);
        return isOddWhole(y) ? -p : p;
    }
    return positivePow(x, y);
}

}  // namespace elementary
