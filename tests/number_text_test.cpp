#include <gtest/gtest.h>

#include <cmath>
#include <iomanip>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "display/services.h"

namespace {

struct NumberCase {
    double value;
    Precision precision;
    const char* printed;
};

void PrintTo(const NumberCase& c, std::ostream* os) {
    *os << std::setprecision(17) << c.value << (c.precision == Precision::Single ? " single" : " double");
}

class NumberTextTable : public ::testing::TestWithParam<NumberCase> {};

TEST_P(NumberTextTable, ReadsAsTheGamePrintsIt) {
    EXPECT_EQ(numberText(GetParam().value, GetParam().precision), GetParam().printed);
}

constexpr auto S = Precision::Single;
constexpr auto D = Precision::Double;

// The game's own examples.
INSTANTIATE_TEST_SUITE_P(Examples, NumberTextTable,
                         ::testing::Values(NumberCase{0, S, " 0 "}, NumberCase{0, D, " 0 "},
                                           NumberCase{5, S, " 5 "}, NumberCase{5, D, " 5 "},
                                           NumberCase{-2.5, S, "-2.5 "}, NumberCase{0.25, S, " .25 "},
                                           NumberCase{0.1, S, " .1 "}, NumberCase{2.0 / 3.0, S, " .6666667 "},
                                           NumberCase{1.0 / 3.0, D, " .3333333333333333 "},
                                           NumberCase{250, D, " 250 "}, NumberCase{25e6, S, " 2.5E+07 "},
                                           NumberCase{1.5e-8, S, " 1.5E-08 "}, NumberCase{1e17, D, " 1D+17 "},
                                           NumberCase{-0.5, S, "-.5 "}));

// Rounding: halves of the last digit round up (1234568.5 and
// 1234567890123456.5 are stored exactly); 0.01, 1e-6 and 1e24 are stored
// just below a power of ten, so the rounding carries into a new digit.
INSTANTIATE_TEST_SUITE_P(Rounding, NumberTextTable,
                         ::testing::Values(NumberCase{1234568.5, S, " 1234569 "},
                                           NumberCase{1234567890123456.5, D, " 1234567890123457 "},
                                           NumberCase{0.01, S, " .01 "}, NumberCase{1e-6, S, " .000001 "},
                                           NumberCase{1e24, D, " 1D+24 "}, NumberCase{12345678, S, " 1.234568E+07 "},
                                           NumberCase{0.1, D, " .1 "}, NumberCase{-0.0, S, " 0 "}));

// Values whose next few digits are all zeros, so that only the exact stored
// value can say whether a carry made them: a float altitude with a short
// expansion (512257.25, whose deciding 5 is its last digit) and a double
// whose only other bit lies 60 places down.
INSTANTIATE_TEST_SUITE_P(ShortExpansions, NumberTextTable,
                         ::testing::Values(NumberCase{512257.25, S, " 512257.3 "},
                                           NumberCase{9066.5, S, " 9066.5 "},
                                           NumberCase{0.5 + 0x1p-60, D, " .5 "}));

// The digit after the last one kept decides, as the exact stored value has
// it, even when nines or zeros follow it: 923.750514741897 is stored as
// ...8969 4 9999 5..., which a rounding of the next few digits alone would
// carry up to ...897; 76.57699853798375 is ...8375 4 9999 1..., and
// 557.819807526523 is ...5230 5 0000 8..., which rounds up.
INSTANTIATE_TEST_SUITE_P(DecidingDigit, NumberTextTable,
                         ::testing::Values(NumberCase{923.750514741897, D, " 923.7505147418969 "},
                                           NumberCase{76.57699853798375, D, " 76.57699853798375 "},
                                           NumberCase{557.819807526523, D, " 557.8198075265231 "},
                                           NumberCase{0.12607795000076294, S, " .126078 "}));

// Where the plain form gives way to the exponent form.
INSTANTIATE_TEST_SUITE_P(FormBoundaries, NumberTextTable,
                         ::testing::Values(NumberCase{9999999, S, " 9999999 "}, NumberCase{1e7, S, " 1E+07 "},
                                           NumberCase{1e-7, S, " .0000001 "},
                                           NumberCase{1.23e-7, S, " 1.23E-07 "},
                                           NumberCase{1234567890123456, D, " 1234567890123456 "},
                                           NumberCase{1e16, D, " 1D+16 "},
                                           NumberCase{-1e-16, D, "-.0000000000000001 "},
                                           NumberCase{1e-17, D, " 1D-17 "}, NumberCase{1e-300, D, " 1D-300 "},
                                           NumberCase{5e-324, D, " 4.940656458412465D-324 "},
                                           NumberCase{1e38, S, " 1E+38 "}));

TEST(NumberText, SinglePrecisionTakesTheStoredFloat) {
    // 0.1 as a double reads as .1 either way, but 1/3 shows only the
    // float's digits at single precision.
    EXPECT_EQ(numberText(1.0 / 3.0, S), " .3333333 ");
    EXPECT_EQ(numberText(static_cast<float>(1.0 / 3.0), D), " .3333333432674408 ");
}

TEST(NumberText, NonFiniteValuesReadAsWords) {
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    for (const Precision p : {S, D}) {
        EXPECT_EQ(numberText(nan, p), " NaN ");
        EXPECT_EQ(numberText(inf, p), " Inf ");
        EXPECT_EQ(numberText(-inf, p), "-Inf ");
    }
    // Too large for a float: infinite at single precision only.
    EXPECT_EQ(numberText(1e300, S), " Inf ");
    EXPECT_EQ(numberText(-1e300, D), "-1D+300 ");
}

// The number text by the rules, rounded from the exact decimal expansion
// that the C library prints when asked for every digit; for finite values
// within a float's range.
std::string ruleText(double value, Precision precision) {
    const bool single = precision == S;
    if (single) value = static_cast<float>(value);
    if (value == 0) return " 0 ";
    const int p = single ? 7 : 16;
    std::vector<char> buffer(1200);
    std::snprintf(buffer.data(), buffer.size(), "%.780e", std::fabs(value));
    const std::string expansion = buffer.data();
    const auto e = expansion.find('e');
    const std::string all = expansion.substr(0, 1) + expansion.substr(2, e - 2);
    int leadPower = std::stoi(expansion.substr(e + 1));

    std::string digits = all.substr(0, p);
    if (all[p] >= '5') {
        int i = p - 1;
        while (i >= 0 && digits[i] == '9') digits[i--] = '0';
        if (i >= 0) {
            ++digits[i];
        } else {
            digits = "1" + digits.substr(0, p - 1);
            ++leadPower;
        }
    }
    digits.erase(digits.find_last_not_of('0') + 1);
    const int n = static_cast<int>(digits.size());
    const int last = leadPower - n + 1, k = last + n;

    std::string body;
    if (last >= -p && last <= p && k <= p) {
        if (k >= n) body = digits + std::string(k - n, '0');
        else if (k > 0) body = digits.substr(0, k) + "." + digits.substr(k);
        else body = "." + std::string(-k, '0') + digits;
    } else {
        const int exponent = leadPower;
        body = digits.substr(0, 1) + (n > 1 ? "." + digits.substr(1) : "") + (single ? "E" : "D") +
               (exponent < 0 ? "-" : "+") + (std::abs(exponent) < 10 ? "0" : "") + std::to_string(std::abs(exponent));
    }
    return (value < 0 ? "-" : " ") + body + " ";
}

// Random values over the sizes the game prints and far beyond: whole
// numbers, floats with fractions, doubles of every length, and values a
// hair beside powers of ten and halves of the last digit kept.
TEST(NumberText, ReadsAsTheExactExpansionRoundedByTheRules) {
    std::mt19937_64 random(11);
    const auto below = [&](int n) { return static_cast<int>(random() % static_cast<std::uint64_t>(n)); };
    for (int trial = 0; trial < 20000; ++trial) {
        double value = 0;
        switch (trial % 5) {
        case 0: value = std::ldexp(static_cast<double>(random() >> 11), below(150) - 120); break;
        case 1: value = std::floor(std::ldexp(static_cast<double>(random() >> 11), below(70) - 52)); break;
        case 2: value = static_cast<float>(static_cast<double>(random() % 4000000000u) / 1000 - 1000000); break;
        case 3: value = std::nextafter(std::pow(10.0, below(50) - 25), below(2) == 0 ? 0.0 : 1e300); break;
        default: value = (static_cast<double>(random() % 100000000) + 0.5) * std::pow(10.0, below(30) - 20); break;
        }
        if (below(2) == 0) value = -value;
        for (const Precision p : {S, D}) ASSERT_EQ(numberText(value, p), ruleText(value, p)) << std::hexfloat << value;
    }
}

TEST(IntegerText, SpaceOrMinusThenDigits) {
    EXPECT_EQ(integerText(0), " 0");
    EXPECT_EQ(integerText(-90), "-90");
    EXPECT_EQ(integerText(5), " 5");
    EXPECT_EQ(integerText(32767), " 32767");
    EXPECT_EQ(integerText(-32768), "-32768");
}

}  // namespace
