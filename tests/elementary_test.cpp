// The game's own elementary functions: values worked out to many more digits
// elsewhere, the C library's answers for zeros, infinities and NaN, and the
// symmetries every correctly rounded result keeps. The accuracy test in
// tests/accuracy/ tries millions of arguments against GNU MPFR.
#include "core/elementary.h"

#include <gtest/gtest.h>

#include <cstring>
#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

#include "core/world.h"

namespace {

constexpr double inf = std::numeric_limits<double>::infinity();
constexpr double nan = std::numeric_limits<double>::quiet_NaN();
// The smallest subnormal and the largest finite double. Hexadecimal notation states the exact
// bits, so no rounding of decimal text enters the expected values.
constexpr double tiniest = 0x1p-1074;
constexpr double largest = 0x1.fffffffffffffp1023;
// The three share their digits and differ only in the exponent, so each is exactly twice the one
// before. They are the nearest doubles to the true angles, not the angles themselves.
constexpr double quarterPi = 0x1.921fb54442d18p-1, halfPi = 0x1.921fb54442d18p+0, pi = 0x1.921fb54442d18p+1;

// The same double, sign of zero included; any NaN matches any NaN.
::testing::AssertionResult same(double expected, double actual) {
    // NaN has many bit patterns, so it is dealt with before the bytes are compared.
    if (std::isnan(expected) && std::isnan(actual)) return ::testing::AssertionSuccess();
    // Comparing bytes tells 0.0 from -0.0, which == does not, and it allows no tolerance: one
    // wrong last bit fails.
    if (std::memcmp(&expected, &actual, sizeof expected) == 0) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "expected " << std::hexfloat << expected << ", got " << actual;
}

struct SinCosCase {
    double x, sin, cos;
};

// Correctly rounded values (from 3000-bit arithmetic), among them the game's
// own right angles in its single-precision pi, a huge argument and the double
// nearest to a multiple of pi/2.
TEST(ElementarySinCos, KnownValues) {
    // world.pi falls about 2.5e-6 short of pi, and its sine is that gap, not 0. The sine of the
    // double pi is about 1.2e-16 for the same reason. The huge arguments can only come out right
    // if the multiples of pi/2 are taken off with far more digits than a double holds.
    const SinCosCase cases[] = {
        {1.0, 0x1.aed548f090ceep-1, 0x1.14a280fb5068cp-1},
        {0.5, 0x1.eaee8744b05f0p-2, 0x1.c1528065b7d50p-1},
        {1e22, -0x1.b453ab76bf397p-1, 0x1.0be2cef01c8f4p-1},
        {0x1p1000, -0x1.460b8ae1c886ep-3, 0x1.f9785160c8815p-1},
        {0x1.6ac5b262ca1ffp+849, 0x1.0000000000000p+0, -0x1.14ae72e6ba22fp-61},
        {1e6, -0x1.6664b2568d867p-2, 0x1.df9df9906d32cp-1},
        {world.pi, 0x1.54442d184507dp-19, -0x1.fffffffff8eefp-1},
        {90 * world.pi / 180, 0x1.fffffffffe3bcp-1, 0x1.54442d1846347p-20},
        {270 * world.pi / 180, -0x1.fffffffff0199p-1, -0x1.fe6643a4649c5p-19},
        {pi, 0x1.1a62633145c07p-53, -1},
        {halfPi, 1, 0x1.1a62633145c07p-54},
    };
    for (const SinCosCase& c : cases) {
        EXPECT_TRUE(same(c.sin, elementary::sin(c.x))) << "sin " << std::hexfloat << c.x;
        EXPECT_TRUE(same(c.cos, elementary::cos(c.x))) << "cos " << std::hexfloat << c.x;
        // Sine is odd and cosine even, so the table serves negative arguments without further
        // entries.
        EXPECT_TRUE(same(-c.sin, elementary::sin(-c.x))) << "sin " << std::hexfloat << -c.x;
        EXPECT_TRUE(same(c.cos, elementary::cos(-c.x))) << "cos " << std::hexfloat << -c.x;
    }
}

struct OneArgumentCase {
    double x, expected;
};

TEST(ElementarySinCos, SpecialArguments) {
    // For small x the sine is x - x^3/6. At 2^-30 the second term is near 2^-93, far below half
    // the last bit of x, so x itself is the rounded answer. A zero must keep its sign.
    const OneArgumentCase sines[] = {{0.0, 0.0},           {-0.0, -0.0}, {tiniest, tiniest}, {-tiniest, -tiniest},
                                     {0x1p-1022, 0x1p-1022}, {0x1p-30, 0x1p-30}, {inf, nan},     {-inf, nan},
                                     {nan, nan}};
    for (const OneArgumentCase& c : sines) EXPECT_TRUE(same(c.expected, elementary::sin(c.x))) << std::hexfloat << c.x;
    // At 2^-30 the cosine lies only 2^-61 below 1, too little to reach the next double down, so
    // the result is exactly 1.
    const OneArgumentCase cosines[] = {{0.0, 1}, {-0.0, 1}, {tiniest, 1}, {0x1p-30, 1}, {inf, nan}, {-inf, nan}, {nan, nan}};
    for (const OneArgumentCase& c : cosines) EXPECT_TRUE(same(c.expected, elementary::cos(c.x))) << std::hexfloat << c.x;
    // The largest argument is only held to being finite and within 1. Its exact value is not
    // checked here.
    EXPECT_TRUE(std::isfinite(elementary::sin(largest)) && std::fabs(elementary::sin(largest)) <= 1);
    EXPECT_TRUE(std::isfinite(elementary::cos(-largest)) && std::fabs(elementary::cos(-largest)) <= 1);
}

// Arguments over the game's angles and far beyond, each sign.
std::vector<double> sweep() {
    std::vector<double> xs;
    // These are whole degrees turned into radians with the game's own constants, so the sweep
    // includes the slightly short right angles.
    for (int d = -720; d <= 720; ++d) xs.push_back(d * world.pi / world.halfTurnDegrees);
    // The growing values are positive only. The test that uses them negates each one itself.
    for (double x = 0x1p-40; x < 0x1p1020; x *= 1.37) xs.push_back(x);
    return xs;
}

TEST(ElementarySinCos, SymmetriesBoundsAndSinCos) {
    for (double x : sweep()) {
        const double s = elementary::sin(x), c = elementary::cos(x);
        EXPECT_TRUE(same(-s, elementary::sin(-x))) << std::hexfloat << x;
        EXPECT_TRUE(same(c, elementary::cos(-x))) << std::hexfloat << x;
        // The pair must match the two single functions to the last bit, so callers can switch
        // between them without changing a result.
        const elementary::SinCos both = elementary::sinCos(x);
        EXPECT_TRUE(same(s, both.sin)) << std::hexfloat << x;
        EXPECT_TRUE(same(c, both.cos)) << std::hexfloat << x;
        // The bound is exact: even one bit above 1 fails.
        EXPECT_LE(std::fabs(s), 1);
        EXPECT_LE(std::fabs(c), 1);
        // sin^2 + cos^2 = 1 to a few ulps.
        EXPECT_NEAR(s * s + c * c, 1, 4e-16) << std::hexfloat << x;
    }
}

TEST(ElementaryAtan, KnownAndSpecialValues) {
    // From about 2^54 upwards the distance to pi/2, which is close to 1/x, is too small to show,
    // so the largest double gives halfPi just as infinity does.
    const OneArgumentCase cases[] = {
        {0.5, 0x1.dac670561bb4fp-2}, {1.0, quarterPi},       {2.0, 0x1.1b6e192ebbe44p+0},
        {1e10, 0x1.921fb543d4de0p+0}, {0x1p-7, 0x1.fffd555bbba97p-8}, {0.2, 0x1.94441f8f7260cp-3},
        {0.0, 0.0}, {-0.0, -0.0}, {tiniest, tiniest}, {0x1p-30, 0x1p-30}, {inf, halfPi}, {largest, halfPi},
        {nan, nan},
    };
    for (const OneArgumentCase& c : cases) {
        EXPECT_TRUE(same(c.expected, elementary::atan(c.x))) << std::hexfloat << c.x;
        EXPECT_TRUE(same(-c.expected, elementary::atan(-c.x))) << std::hexfloat << -c.x;
    }
}

TEST(ElementaryAtan, OddAndRising) {
    double previous = 0;
    // Steps of 0.3 percent lead from results close to x to results close to pi/2. A step back
    // between two neighbouring samples fails the test.
    for (double x = 1e-9; x < 1e9; x *= 1.003) {
        const double a = elementary::atan(x);
        EXPECT_TRUE(same(-a, elementary::atan(-x))) << std::hexfloat << x;
        EXPECT_GE(a, previous) << std::hexfloat << x;
        // The double halfPi lies just below the true pi/2, so a correctly rounded result can reach
        // it but not pass it.
        EXPECT_LE(a, halfPi) << std::hexfloat << x;
        previous = a;
    }
}

// The members stand in the order of the call: y then x for atan2, base then exponent for pow. For
// hypot the order does not matter.
struct TwoArgumentCase {
    double a, b, expected;
};

// The C library's table for atan2 (y, x): zeros, infinities, NaN, axes.
TEST(ElementaryAtan2, SpecialArguments) {
    // With a zero y, the sign of x, even of a zero x, chooses between 0 and pi, and the sign of y
    // carries over to the result. The constant 0x1.2d97c7f3321d2p+1 is three quarters of pi. In
    // the last case 2^-1073 / 2 is exactly the smallest subnormal, so the tiny quotient must not
    // be lost.
    const TwoArgumentCase cases[] = {
        {0.0, 0.0, 0.0},      {-0.0, 0.0, -0.0},     {0.0, -0.0, pi},        {-0.0, -0.0, -pi},
        {0.0, 3.0, 0.0},      {-0.0, 3.0, -0.0},     {0.0, -3.0, pi},        {-0.0, -3.0, -pi},
        {3.0, 0.0, halfPi},   {-3.0, 0.0, -halfPi},  {3.0, -0.0, halfPi},    {-3.0, -0.0, -halfPi},
        {inf, inf, quarterPi}, {-inf, inf, -quarterPi}, {inf, -inf, 0x1.2d97c7f3321d2p+1},
        {-inf, -inf, -0x1.2d97c7f3321d2p+1}, {inf, 5.0, halfPi}, {-inf, -5.0, -halfPi},
        {5.0, inf, 0.0},      {-5.0, inf, -0.0},     {5.0, -inf, pi},        {-5.0, -inf, -pi},
        {nan, 1.0, nan},      {1.0, nan, nan},       {tiniest, largest, 0.0}, {largest, tiniest, halfPi},
        {tiniest, -largest, pi}, {0x1p-1073, 2.0, tiniest},
    };
    for (const TwoArgumentCase& c : cases)
        EXPECT_TRUE(same(c.expected, elementary::atan2(c.a, c.b))) << std::hexfloat << c.a << ", " << c.b;
}

// Each quadrant gets its sign and range, and y/x gives atan's angle.
TEST(ElementaryAtan2, QuadrantsAndKnownValues) {
    const TwoArgumentCase cases[] = {
        {1.0, 1.0, quarterPi}, {1.0, -1.0, 0x1.2d97c7f3321d2p+1}, {-3.0, -4.0, -0x1.3fc176b7a8560p+1},
        {3.0, -4.0, 0x1.3fc176b7a8560p+1}, {-1.0, 1.0, -quarterPi},
    };
    for (const TwoArgumentCase& c : cases)
        EXPECT_TRUE(same(c.expected, elementary::atan2(c.a, c.b))) << c.a << ", " << c.b;
    // Steps of 0.75 from -50 pass from -0.5 to 0.25, so y is never 0 and each negative x falls
    // into one of the two lower branches. x does reach 0, where only the symmetry is checked.
    for (double y = -50; y <= 50; y += 0.75)
        for (double x = -50; x <= 50; x += 1.25) {
            const double a = elementary::atan2(y, x);
            EXPECT_TRUE(same(-a, elementary::atan2(-y, x))) << y << ", " << x;
            if (x > 0) {
                EXPECT_LT(std::fabs(a), halfPi) << y << ", " << x;
                // The quotient is rounded before atan sees it, so the last bits may differ. The
                // tolerance of about two ulps is relative to the angle, because small angles have
                // finer steps.
                EXPECT_NEAR(a, elementary::atan(y / x), 4.5e-16 * std::fabs(a)) << y << ", " << x;
            } else if (x < 0 && y > 0) {
                EXPECT_GT(a, halfPi) << y << ", " << x;
            } else if (x < 0 && y < 0) {
                EXPECT_LT(a, -halfPi) << y << ", " << x;
            }
        }
}

TEST(ElementaryPow, KnownValuesAtTheGravityExponent) {
    // The exponent is the one the game uses. 10 raised to it gives about 25.12, which puts it near
    // 1.4. The bases run from 0.001 to a billion and include some below 1, where the power is
    // smaller than 1.
    const TwoArgumentCase cases[] = {
        {10.0, world.gravityExponent, 0x1.91e6dcd275a95p+4},
        {1e9, world.gravityExponent, 0x1.cf751fb121779p+41},
        {1e-3, world.gravityExponent, 0x1.08a48a474f308p-14},
        {17.94, world.gravityExponent, 0x1.c77360e5663f8p+5},
        {0.5, world.gravityExponent, 0x1.840600a6c0218p-2},
    };
    for (const TwoArgumentCase& c : cases)
        EXPECT_TRUE(same(c.expected, elementary::pow(c.a, c.b))) << c.a << " ^ " << c.b;
}

TEST(ElementaryPow, ExactPowers) {
    // The range covers each power of two a double can hold. Those below 2^-1022 are subnormal and
    // must still come out exact.
    for (int k = -1074; k <= 1023; ++k) EXPECT_TRUE(same(std::ldexp(1.0, k), elementary::pow(2.0, k))) << k;
    for (int k = -30; k <= 30; ++k) {
        EXPECT_TRUE(same(std::ldexp(1.0, 2 * k), elementary::pow(std::ldexp(1.0, k), 2))) << k;
        EXPECT_TRUE(same(std::ldexp(1.0, k), elementary::pow(std::ldexp(1.0, 4 * k), 0.25))) << k;
    }
    // 1.0 / 3 is slightly less than a third, so the true power of 8 is about 7.7e-17 below 2. That
    // is under half the gap to the next double down, and the result rounds to exactly 2.
    const TwoArgumentCase cases[] = {{9.0, 0.5, 3.0}, {8.0, 1.0 / 3, 2.0}, {3.0, 3.0, 27.0}, {10.0, 15.0, 1e15},
                                     {-2.0, 3.0, -8.0}, {-2.0, -2.0, 0.25}, {1e-3, 1.0, 1e-3}, {7.0, -1.0, 1.0 / 7}};
    for (const TwoArgumentCase& c : cases)
        EXPECT_TRUE(same(c.expected, elementary::pow(c.a, c.b))) << c.a << " ^ " << c.b;
}

// The C library's answers for zeros, ones, infinities, NaN and negative bases.
TEST(ElementaryPow, SpecialArguments) {
    // A base of 1 or an exponent of 0 gives 1 even with NaN. Only odd whole exponents keep the
    // sign of a negative base; 1e300 counts as even, as doubles that large do. A negative finite
    // base with a fractional exponent is NaN. In the last two cases the base is one bit away from
    // 1, but an exponent of 2^70 still drives the result out of range.
    const TwoArgumentCase cases[] = {
        {1.0, nan, 1},        {1.0, inf, 1},        {1.0, -inf, 1},      {nan, 0.0, 1},       {nan, -0.0, 1},
        {inf, 0.0, 1},        {nan, 2.0, nan},      {2.0, nan, nan},     {-1.0, inf, 1},      {-1.0, -inf, 1},
        {0.5, inf, 0.0},      {0.5, -inf, inf},     {2.0, inf, inf},     {2.0, -inf, 0.0},    {-0.5, inf, 0.0},
        {0.0, 3.0, 0.0},      {-0.0, 3.0, -0.0},    {-0.0, 2.0, 0.0},    {0.0, -3.0, inf},    {-0.0, -3.0, -inf},
        {-0.0, -2.0, inf},    {-0.0, -0.5, inf},    {-0.0, 0.5, 0.0},    {inf, -1.0, 0.0},    {inf, 0.5, inf},
        {-inf, 3.0, -inf},    {-inf, 2.0, inf},     {-inf, -3.0, -0.0},  {-inf, -2.0, 0.0},   {-2.0, 0.5, nan},
        {-1.0, 1e300, 1},     {-1.0, 3.0, -1},      {2.0, 1025.0, inf},  {2.0, -1076.0, 0.0}, {largest, 2.0, inf},
        {0x1.0000000000001p0, 0x1p70, inf}, {0x1.fffffffffffffp-1, 0x1p70, 0.0},
    };
    for (const TwoArgumentCase& c : cases)
        EXPECT_TRUE(same(c.expected, elementary::pow(c.a, c.b))) << std::hexfloat << c.a << " ^ " << c.b;
}

// Powers of a base above one rise with the exponent and with the base.
TEST(ElementaryPow, Monotonic) {
    double previous = 0;
    for (double d = 1e-3; d < 1e9; d *= 1.001) {
        const double p = elementary::pow(d, world.gravityExponent);
        // Each step raises the base by 0.1 percent and the power by more, far above rounding, so
        // the comparison can be strict.
        EXPECT_GT(p, previous) << d;
        previous = p;
    }
}

TEST(ElementaryHypot, ExactAndSpecialValues) {
    // Infinity wins over NaN. Squaring 3e300 would overflow and squaring the tiny values would
    // give 0, yet 5e300 and 5 * tiniest are expected, so plain squaring cannot pass. For two
    // tiniest values the true 1.41 * tiniest rounds down to tiniest.
    const TwoArgumentCase cases[] = {
        {3.0, 4.0, 5.0},         {-3.0, 4.0, 5.0},     {5.0, 12.0, 13.0},     {0.0, 0.0, 0.0},
        {-0.0, -0.0, 0.0},       {0.0, -7.5, 7.5},     {inf, nan, inf},       {nan, -inf, inf},
        {nan, 1.0, nan},         {largest, largest, inf}, {largest, 1.0, largest}, {tiniest, tiniest, tiniest},
        {3 * tiniest, 4 * tiniest, 5 * tiniest}, {0x1p-1074, 0x1p-1022, 0x1p-1022},
        {3e300, 4e300, 5e300},   {1.0, 0x1p-30, 1.0},
    };
    for (const TwoArgumentCase& c : cases) {
        EXPECT_TRUE(same(c.expected, elementary::hypot(c.a, c.b))) << std::hexfloat << c.a << ", " << c.b;
        // Swapping the arguments must give the same bits.
        EXPECT_TRUE(same(c.expected, elementary::hypot(c.b, c.a))) << std::hexfloat << c.b << ", " << c.a;
    }
    // Whole right triangles give whole hypotenuses.
    for (int m = 2; m < 200; m += 3)
        for (int n = 1; n < m; n += 5) {
            // m = 2 and n = 1 give 3, 4 and 5. The sides stay below 80000 and are exact as
            // doubles, so the whole result must be met exactly, without tolerance.
            const double a = m * m - n * n, b = 2.0 * m * n, c = m * m + n * n;
            EXPECT_TRUE(same(c, elementary::hypot(a, b))) << a << ", " << b;
        }
}

}  // namespace
