// Reducing an angle to a remainder within pi/256 of a multiple of pi/128.
#pragma once

#include "core/elementary_double_double.h"
#include "core/elementary_sin_cos_table.h"

namespace elementary {

// x = step * pi/128 + r, with |r| at most pi/256 and a little (2^-38 more).
// Only step modulo 256 matters: the table's index.
struct Reduction {
    DD r;
    int step;
};

// For |x| < 12 (step below 2^9 in size): step * piece1 is exact, and so is x
// minus it (x itself for step 0, else a multiple of 2^-59 below 2^-6 in
// size). step * piece2 (below 2^-41)
// is off by 2^-95 at most, and the piece left out of pi/128 weighs below
// 2^-103, so r's absolute error is below 2^-94. The sum of the two is exact
// when |r| > 2^-41: callers take r only when |r.hi| >= 2^-26.
inline Reduction reduceShort(double x) {
    const Nearest k = nearestWhole(x * stepsPerPi);
    const double a = x - k.value * stepShortPiece1;
    return {fastTwoSum(a, -k.value * stepShortPiece2), static_cast<int>(k.whole)};
}

// For 0 <= x < 2^14 (Cody and Waite's method, pi/128 in four pieces): an
// absolute error below 2^-128. The products of step by the first three
// pieces are exact, and so is x minus the first.
inline Reduction reduceMedium(double x) {
    const Nearest k = nearestWhole(x * stepsPerPi);
    const double kd = k.value;
    const double t = x - kd * stepPiece1;
    const DD a = twoSum(t, -kd * stepPiece2);
    const DD b = twoSum(a.hi, -kd * stepPiece3);
    const double lo = (a.lo + b.lo) - kd * stepPiece4;
    return {twoSum(b.hi, lo), static_cast<int>(k.whole)};
}

// For any finite x >= pi/4 (Payne and Hanek's method, x times 2/pi in whole
// numbers, with 256 bits of 2/pi from the first that matter): an absolute
// error below 2^-160, so r has some 100 correct bits even for the doubles
// nearest to a multiple of pi/2. step is 0..255.
Reduction reduceLong(double x);

}  // namespace elementary
