// x^y = exp(y log x). log x = e log 2 + log(1/inv) + log(1 + r) from the
// table of the mantissa's slices, exp z = 2^(k/256) exp(w) with
// |w| <= log 2 / 512 from the table of 2^(j/256); both with short series. A
// fast evaluation decides the rounding nearly always: its log is off by less
// than 2^-68 + 2^-73 + 2^-103 |log x| (r^2 / 2 rounded for |r| <= 2^-7, the
// series' rounding, then the small terms'; 2^-69 measured), so z = y log x by
// (2^-68 + 2^-73) |y| + 2^-100 |z|, and its exp by a relative 2^-69 more
// (the roundings of the low part, below 2^-19; 2^-70.7 measured). One in
// double-doubles throughout (2^-94 times 1 + |z|) decides the rest. The
// game's gravity exponent Y, a float, has tables of its own: x^Y straight
// from 2^(e Y), inv^-Y and the binomial series of (1 + r)^Y, the general
// path taking what that leaves open.
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>

#include "core/elementary.h"
#include "core/elementary_tables.h"
#include "core/world.h"

namespace elementary {

namespace {

constexpr double fastExpError = 0x1p-68, fastLogError = 0x1.1p-68, fastProductError = 0x1p-100;
constexpr double accurateError = 0x1p-94;
constexpr double maxDouble = 0x1.fffffffffffffp1023;

// A positive, finite x as 2^e * m with m in [0x1.6ap-1, 0x1.6ap0) (the
// slices of [1, 2) from 53 on halved), m * inv = 1 + r exactly, and the
// slice whose inv it is.
struct LogParts {
    int e, slice;
    DD r;
};

// From the bits of a positive, normal x, with 2^sliceBits slices and their
// inverses of sliceBits + 2 bits.
template <int sliceBits>
inline LogParts logPartsOfBits(std::uint64_t bits, const double* inverses) {
    constexpr std::uint64_t inverseBits = (std::uint64_t{1} << (sliceBits + 2)) - 1;
    const std::uint64_t fromStart = bits - 0x3fe6a00000000000u;  // the bits of 0x1.6ap-1
    const int e = static_cast<int>(static_cast<std::int64_t>(fromStart) >> 52);
    const int slice = static_cast<int>((bits >> (52 - sliceBits)) & ((1u << sliceBits) - 1));  // m's top bits are x's
    const double m = fromBits(bits - (fromStart & ~std::uint64_t{0xfffffffffffffu}));
    // m * inv exactly: the top bits of m times those of inv, then the rest.
    // Both parts are multiples of 2^-62 and the second is below 2^-41.5:
    // where it is the larger, their sum has at most 22 bits and is exact, so
    // the sum without comparison is exact either way.
    const double mHigh = fromBits(bitsOf(m) & ~inverseBits), inv = inverses[slice];
    return {e, slice, fastTwoSum(mHigh * inv - 1, (m - mHigh) * inv)};
}

inline LogParts logParts(double x) {
    if (x >= 0x1p-1022) return logPartsOfBits<7>(bitsOf(x), logInverse);
    LogParts l = logPartsOfBits<7>(bitsOf(x * 0x1p54), logInverse);
    l.e -= 54;
    return l;
}

// e log 2 + log(1/inv), the part of log x that needs no series.
DD tablePart(const LogParts& l) {
    const double e = l.e;
    return add(add(logOfInverse[l.slice], e * ln2Piece1), add(twoProd(e, ln2Piece2), e * ln2Piece3));
}

// log x to an absolute 2^-68 or so, as hi + lo with lo not normalised: the
// large terms summed exactly, the rest of the series (in Estrin's order,
// cut after r^10: the rest is below 2^-80) and the small pieces in doubles.
// |r| <= 2^-7; |e log 2 + c| > 0.34 unless e is 0, and each slice's |c|
// exceeds its |r| by 2^-8 but for the two slices at 1, where c is 0 (the
// table's values, checked when writing it): so each sum's larger term is
// known and needs no comparison.
DD fastLog(double x) {
    const LogParts l = logParts(x);
    const double r = l.r.hi, e = l.e;
    const double r2 = r * r, r4 = r2 * r2;
    // log(1 + r) = r - r^2/2 + r^3 (1/3 - r/4 + r^2/5 - ... - r^7/10)
    const double series =
        ((1.0 / 3 - r * 0.25) + r2 * (0.2 - r * (1.0 / 6))) + r4 * ((1.0 / 7 - r * 0.125) + r2 * (1.0 / 9 - r * 0.1));
    const DD& c = logOfInverse[l.slice];
    const DD a = fastTwoSum(e * ln2Piece1, c.hi);
    const DD b = fastTwoSum(a.hi, r);
    const DD d = fastTwoSum(b.hi, -0.5 * r2);
    const double lo = (a.lo + b.lo + d.lo) + (c.lo + e * ln2Piece2) + ((l.r.lo - r * l.r.lo) + r * r2 * series);
    return {d.hi, lo};
}

DD accurateLog(double x) {
    const LogParts l = logParts(x);
    DD series = inverseWhole[16];  // log(1 + r) = r (1 - r/2 + r^2/3 - ...)
    for (int n = 15; n >= 1; --n) series = add(mul(series, l.r), n % 2 == 1 ? inverseWhole[n] : neg(inverseWhole[n]));
    return add(tablePart(l), mul(series, l.r));
}

// y log x from the fast log: Dekker's product of its leading part and y,
// y split only if it has more than 26 significant bits (the game's
// exponent, a float, has 24).
inline DD fastProduct(DD l, double y) {
    const DD s = split(l.hi);
    const double p = l.hi * y;
    double error;
    if ((bitsOf(y) << 37) == 0) {
        error = (s.hi * y - p) + s.lo * y;
    } else {
        const DD t = split(y);
        error = ((s.hi * t.hi - p) + s.hi * t.lo + s.lo * t.hi) + s.lo * t.lo;
    }
    return {p, error + l.lo * y};
}

// exp z = 2^q * 2^(j/256) * exp w.
struct ExpParts {
    int q, j;
    DD w;
};

// z = k log(2)/256 + w, k = 256 q + j.
struct ExpStart {
    double kd, a;  // k, and z.hi - k * ln2Over256Piece1 (exact)
    int q, j;
};

inline ExpStart expStart(DD z) {
    const Nearest n = nearestWhole(z.hi * twoFiftySixOverLn2);
    const auto k = static_cast<int>(n.whole);
    return {n.value, z.hi - n.value * ln2Over256Piece1, k >> 8, k & 255};
}

// z - k log(2)/256 = w with the small products rounded (below 2^-24, so
// by 2^-77 at most), w.lo below half an ulp of w.hi and |w.hi| < 2^-9.4.
inline ExpParts fastExpParts(DD z) {
    const ExpStart s = expStart(z);
    const DD w = twoSum(s.a, z.lo - s.kd * ln2Over256Piece2);
    return {s.q, s.j, {w.hi, w.lo - s.kd * ln2Over256Piece3}};
}

// The same in double-doubles, for the accurate evaluation.
ExpParts accurateExpParts(DD z) {
    const ExpStart s = expStart(z);
    return {s.q, s.j, add(add(DD{s.a, z.lo}, neg(twoProd(s.kd, ln2Over256Piece2))), -s.kd * ln2Over256Piece3)};
}

// The leading parts of a table's values split for Dekker's product, when compiling.
template <std::size_t n>
constexpr std::array<DD, n> splitsOf(const DD (&table)[n]) {
    std::array<DD, n> out{};
    for (std::size_t i = 0; i < n; ++i) out[i] = split(table[i].hi);
    return out;
}

constexpr std::array<DD, 256> exp2Splits = splitsOf(exp2Table);
constexpr std::array<DD, 128> twoToTabledSplits = splitsOf(twoToTabled);
constexpr std::array<DD, 256> inverseToTabledSplits = splitsOf(inverseToTabled);

// 2^(j/256) exp w to a relative 2^-69 or so: w rounded to a multiple of
// 2^-36 has at most 27 bits, so its products by the halves of the table's
// split are exact; the rest of w and the series (cut after w^6: the rest is
// below 2^-78) go into the low part, below 2^-19, with the roundings there.
DD fastExp(const ExpParts& p) {
    const double w = p.w.hi, w2 = w * w;
    const double wr = (w + 0x1.8p16) - 0x1.8p16;
    const double rest = (w - wr) + p.w.lo;
    const double tail = w2 * (0.5 + w * (1.0 / 6)) + (w2 * w2) * ((1.0 / 24 + w * (1.0 / 120)) + w2 * (1.0 / 720));
    const DD& t = exp2Table[p.j];
    const DD& ts = exp2Splits[static_cast<std::size_t>(p.j)];
    const DD h = fastTwoSum(t.hi, ts.hi * wr);  // t.hi >= 1 > |ts.hi * wr|
    return {h.hi, (h.lo + ts.lo * wr) + (t.lo + t.lo * w) + t.hi * (rest + tail)};
}

DD accurateExp(const ExpParts& p) {
    DD series = inverseFactorial[13];  // exp w - 1 = w (1 + w/2 + w^2/6 + ...)
    for (int n = 12; n >= 1; --n) series = add(mul(series, p.w), inverseFactorial[n]);
    const DD& t = exp2Table[p.j];
    return add(t, mul(t, mul(series, p.w)));
}

// The game's gravity exponent is the one tools/elementary_tables.py tabled.
static_assert(tabledExponent == world.gravityExponent, "write the tables for the new gravity exponent");

// The tabled exponent's error: the series' and the low parts' roundings, some
// 2^-70 each for |r| <= 2^-8 and low parts below 2^-16, and the series' cut
// (2^-68.7 measured).
constexpr double tabledError = 0x1p-66;

// x^Y for the game's gravity exponent Y: 2^(e Y) inv^-Y (1 + r)^Y with
// |r| <= 2^-8, two table values and the binomial series (cut after r^7: the
// rest is below 2^-72), as hi + lo.
inline DD tabledPower(const LogParts& l, std::size_t row) {
    const double* c = tabledBinomial;
    const double r = l.r.hi, r2 = r * r;
    // (1 + r)^Y = 1 + yr + low: r to a multiple of 2^-37 has at most 29 bits,
    // so its product by Y (24 bits) is exact; the rest is below 2^-38. Of
    // the series' terms in r.lo (below 2^-62), Y r.lo is all that counts.
    const double rHigh = (r + 0x1.8p15) - 0x1.8p15;
    const double yr = tabledExponent * rHigh;
    const double series = r2 * ((c[2] + r * c[3]) + r2 * ((c[4] + r * c[5]) + r2 * (c[6] + r * c[7])));
    const double low = tabledExponent * ((r - rHigh) + l.r.lo) + series;
    // inv^-Y (1 + yr + low): yr rounded to a multiple of 2^-34 has at most
    // 27 bits, so its products by the halves of the table's split are exact.
    const double yrr = (yr + 0x1.8p18) - 0x1.8p18;
    const DD& b = inverseToTabled[l.slice];
    const DD& bs = inverseToTabledSplits[static_cast<std::size_t>(l.slice)];
    const DD h = fastTwoSum(b.hi, bs.hi * yrr);  // b.hi > 0.6 > |bs.hi * yrr|
    const double hl = (h.lo + bs.lo * yrr) + (b.lo + b.lo * yr) + b.hi * ((yr - yrr) + low);
    // times 2^(e Y), by Dekker's product of the leading parts.
    const DD& a = twoToTabled[row];
    const DD& as = twoToTabledSplits[row];
    const DD hs = split(h.hi);
    const double p = a.hi * h.hi;
    const double pl = ((as.hi * hs.hi - p) + as.hi * hs.lo + as.lo * hs.hi) + as.lo * hs.lo;
    return {p, pl + (a.hi * hl + a.lo * h.hi)};
}

// x^Y when 2^-64 <= x / m < 2^64 (so x is positive and normal: any other x
// has an e out of the table) and the rounding is decided.
inline bool tabledPowRounds(double x, double& out) {
    const LogParts l = logPartsOfBits<8>(bitsOf(x), tabledInverse);
    const auto row = static_cast<std::size_t>(l.e + 64);
    if (row >= 128) return false;
    const DD v = tabledPower(l, row);
    return roundsSurely(v.hi, v.lo, tabledError, out);
}

// The rare case the fast evaluation leaves open, kept out of the common path.
[[gnu::noinline]] double accuratePow(double x, double y, double spread) {
    const ExpParts e = accurateExpParts(mul(accurateLog(x), y));
    double out;
    roundsScaled(accurateExp(e), e.q, accurateError * spread, out);
    return out;
}

// x^y for finite x > 0 and finite y other than 0, with x other than 1.
double positivePow(double x, double y) {
    // |log x| >= 2^-54 for any x other than 1: so large a y over- or underflows.
    if (std::fabs(y) >= 0x1p64) return (x > 1) == (y > 0) ? maxDouble * 2 : 0x1p-1074 * 0.25;
    const DD z = fastProduct(fastLog(x), y);
    if (z.hi > 709.8) return maxDouble * 2;  // overflows
    if (z.hi < -745.2) return 0x1p-1074 * 0.25;  // underflows to 0
    const double spread = 1 + std::fabs(z.hi);
    const double fastError = fastExpError + fastLogError * std::fabs(y) + fastProductError * std::fabs(z.hi);
    const ExpParts e = fastExpParts(z);
    DD v = fastExp(e);
    // Rounding to a subnormal wants hi alone to tell on which side of 1 the sum lies.
    if (e.q < -1021) v = fastTwoSum(v.hi, v.lo);
    double out;
    if (roundsScaled(v, e.q, fastError, out)) return out;
    return accuratePow(x, y, spread);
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

// A positive, normal, finite x other than 1 and a finite y with some bits
// in its mantissa (so none of the exponents below, which have none): the
// common case, straight to positivePow.
inline bool isPlain(double x, double y) {
    const std::uint64_t xb = bitsOf(x), yb = bitsOf(y);
    const std::uint64_t normalFrom = bitsOf(0x1p-1022), infinity = 0x7ff0000000000000u;
    return xb - normalFrom < infinity - normalFrom && xb != bitsOf(1.0) && (yb << 12) != 0 && (~yb & infinity) != 0;
}

// Every exponent but the tabled one, and whatever that leaves open: out of
// line, so that the tabled path saves no registers for it.
[[gnu::noinline]] double untabledPow(double x, double y) {
    if (isPlain(x, y)) return positivePow(x, y);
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

}  // namespace

double pow(double x, double y) {
    double out;
    if (y == tabledExponent && tabledPowRounds(x, out)) return out;
    return untabledPow(x, y);
}

}  // namespace elementary
