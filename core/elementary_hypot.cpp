// hypot: the two scaled so that the larger lies in [1, 2), the sum of their
// squares kept exactly as four doubles, a square root good to an ulp, and
// then the rounding settled exactly: the sum is compared with the squares of
// the midpoints beside the candidate, each an exact sum of doubles, through
// the sign of an expansion (Shewchuk's growing of nonoverlapping expansions).
#include <array>
#include <cmath>

#include "core/elementary.h"
#include "core/elementary_double_double.h"

namespace elementary {

namespace {

// The sign (-1, 0, 1) of the exact sum of the terms.
template <std::size_t N>
int signOfSum(const std::array<double, N>& terms) {
    std::array<double, N> e{};
    std::size_t n = 0;
    for (double t : terms) {
        double q = t;
        std::size_t kept = 0;
        for (std::size_t i = 0; i < n; ++i) {
            const DD s = twoSum(q, e[i]);
            q = s.hi;
            if (s.lo != 0) e[kept++] = s.lo;
        }
        if (q != 0) e[kept++] = q;
        n = kept;
    }
    if (n == 0) return 0;
    return e[n - 1] > 0 ? 1 : -1;
}

struct Squares {
    DD big, small;  // each square exactly
};

// The sign of (big^2 + small^2) - m^2, with the midpoint m = r + h, h a power
// of two (or its negative) at most r.
int beyondMidpoint(const Squares& s, double r, double h) {
    const DD r2 = twoProd(r, r);
    return signOfSum(std::array<double, 8>{s.big.hi, s.big.lo, s.small.hi, s.small.lo, -r2.hi, -r2.lo,
                                           -(2 * r * h), -(h * h)});
}

bool isEven(double r, double grid) { return std::fmod(r / grid, 2.0) == 0; }

// The square root of the exact sum rounded to the nearest multiple of the
// grid (or to 53 bits when they are finer): candidate r moved by a grid step
// while the sum lies beyond a midpoint, ties to even.
double roundedRoot(const Squares& s, double r, double grid) {
    for (int step = 0; step < 3; ++step) {
        const double below = grid > 0 ? grid : r - fromBits(bitsOf(r) - 1);
        const double above = grid > 0 ? grid : fromBits(bitsOf(r) + 1) - r;
        const int up = beyondMidpoint(s, r, above / 2);
        if (up > 0 || (up == 0 && !isEven(r, above))) {
            r = r + above;
            continue;
        }
        const int down = beyondMidpoint(s, r, -below / 2);
        if (down < 0 || (down == 0 && !isEven(r, below))) {
            r = r - below;
            continue;
        }
        break;
    }
    return r;
}

// big in [1, 2), 2^-31 <= small <= big; the result is scaled by 2^e.
double scaledHypot(double big, double small, int e) {
    const Squares s{twoProd(big, big), twoProd(small, small)};
    const double sum = s.big.hi + s.small.hi;
    const double r0 = std::sqrt(sum);
    const DD r02 = twoProd(r0, r0);
    const double rest = ((s.big.hi - r02.hi) + s.small.hi) - r02.lo + (s.big.lo + s.small.lo);
    double r = r0 + rest / (2 * r0);
    // Results below the normal range are rounded to multiples of 2^-1074.
    double grid = 0;
    if (e < -1021) {
        grid = scaled(1.0, -1074 - e);
        if (grid <= 0x1p-52) grid = 0;
        else r = std::floor(r / grid + 0.5) * grid;
    }
    return scaled(roundedRoot(s, r, grid), e);
}

}  // namespace

double hypot(double x, double y) {
    if (std::isinf(x) || std::isinf(y)) return INFINITY;
    if (x != x || y != y) return x + y;
    double big = std::fabs(x), small = std::fabs(y);
    if (small > big) {
        const double t = big;
        big = small;
        small = t;
    }
    if (small == 0) return big;
    const int e = exponentOf(big);
    if (e - exponentOf(small) > 30) return big;  // the square of small is below half an ulp
    return scaledHypot(scaled(big, -e), scaled(small, -e), e);
}

}  // namespace elementary
