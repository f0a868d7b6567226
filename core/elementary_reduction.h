// Reducing an angle to a remainder within pi/4 of a multiple of pi/2.
#pragma once

#include "core/elementary_double_double.h"
#include "core/elementary_tables.h"

namespace elementary {

// x = quadrant * pi/2 + r, modulo 2 pi, with |r| at most a little over pi/4.
struct Reduction {
    DD r;
    int quadrant;  // 0..3
};

// For 0 <= x < 2^20 (Cody and Waite's method, pi/2 in four pieces, or in
// three below 16): an absolute error below 2^-128.
inline Reduction reduceShort(double x) {
    const Nearest k = nearestWhole(x * twoOverPi);
    const double kd = k.value;
    if (x < 16) {
        const DD a = twoSum(x - kd * halfPiSmallPiece1, -kd * halfPiSmallPiece2);
        return {fastTwoSum(a.hi, a.lo - kd * halfPiSmallPiece3), static_cast<int>(k.whole & 3)};
    }
    // k times each of the first three pieces is exact, and x - k * piece1
    // too: the two are within a factor of two of each other.
    const double t = x - kd * halfPiPiece1;
    const DD a = twoSum(t, -kd * halfPiPiece2);
    const DD b = twoSum(a.hi, -kd * halfPiPiece3);
    const double lo = (a.lo + b.lo) - kd * halfPiPiece4;
    return {twoSum(b.hi, lo), static_cast<int>(k.whole & 3)};
}

// For any finite x >= pi/4 (Payne and Hanek's method, x times 2/pi in whole
// numbers, with 256 bits of 2/pi from the first that matter): an absolute
// error below 2^-160, so r has some 100 correct bits even for the doubles
// nearest to a multiple of pi/2.
Reduction reduceLong(double x);

}  // namespace elementary
