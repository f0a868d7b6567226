// The fixed number format of the game's printed numbers, and integer texts.
//
// A number reads as a sign character (minus or space), a body of up to 7
// (single) or 16 (double) significant digits without trailing zeros, in
// plain or exponent form, and one trailing space. The digits are rounded
// from the exact stored value with a following digit of 5 or more rounding
// up, which is not what the C library's rounding does, so the exact decimal
// expansion is taken first and rounded here.
#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>

#include "display/services.h"

namespace {

struct Digits {
    std::string digits;  // significant digits, no trailing zeros
    int lastPower = 0;   // the power of ten of the last digit
};

// Enough to hold every significant digit of any double exactly; asked for
// this many, the C library prints the exact expansion (no digit is rounded).
constexpr int exactDigits = 780;

// Asked for a few digits more than the game keeps, the C library rounds only
// the last of them: the digits before are exact unless that rounding carried
// into them, which leaves nothing but zeros behind the deciding digit. Only
// then is the long exact expansion worth its time.
constexpr int guardDigits = 4;

struct Expansion {
    std::string digits;  // the leading significant digits
    int leadPower = 0;   // the power of ten of the first digit
};

Expansion expansion(double magnitude, int digitCount) {
    std::array<char, exactDigits + 16> buffer{};
    std::snprintf(buffer.data(), buffer.size(), "%.*e", digitCount - 1, magnitude);
    const std::string text = buffer.data();
    const auto ePos = text.find('e');
    return {text.substr(0, 1) + text.substr(2, ePos - 2), std::stoi(text.substr(ePos + 1))};
}

// A whole number's digits are those of the integer (the info panel's
// figures are mostly whole), padded with zeros to `digitCount`.
Expansion wholeNumberDigits(double magnitude, int digitCount) {
    const std::string digits = std::to_string(static_cast<std::uint64_t>(magnitude));
    const int lead = static_cast<int>(digits.size()) - 1;
    return {digits + std::string(std::max(0, digitCount - lead - 1), '0'), lead};
}

// How many significant digits the exact expansion of a positive magnitude
// can have at most: odd x 2^-k has exactly k digits after the point, so
// the count is the integer digits and those. Asking the C library for as
// many prints the exact expansion, and a value with a short expansion (a
// float such as 512257.25) does not pay for the longest one.
int exactDigitCount(double magnitude) {
    int exponent = 0;
    const double fraction = std::frexp(magnitude, &exponent);
    const auto mantissa = static_cast<std::uint64_t>(std::ldexp(fraction, 53));
    const int lowestBit = exponent - 53 + std::countr_zero(mantissa);
    const int integerDigits = magnitude >= 1 ? static_cast<int>(std::floor(std::log10(magnitude))) + 1 : 0;
    return std::min(exactDigits + 1, integerDigits + std::max(0, -lowestBit) + 2);
}

// The magnitude's first `precision` + 1 significant digits, exact.
Expansion leadingDigits(double magnitude, int precision) {
    if (magnitude < 0x1p64 && std::floor(magnitude) == magnitude) return wholeNumberDigits(magnitude, precision + 1);
    Expansion quick = expansion(magnitude, precision + 1 + guardDigits);
    if (quick.digits.find_first_not_of('0', precision + 1) != std::string::npos) return quick;
    return expansion(magnitude, std::max(precision + 1 + guardDigits, exactDigitCount(magnitude)));
}

// The magnitude's significant digits, rounded to `precision` of them.
Digits roundedDigits(double magnitude, int precision) {
    if (magnitude == 0) return {"0", 0};
    const Expansion exact = leadingDigits(magnitude, precision);
    const std::string& all = exact.digits;
    int leadPower = exact.leadPower;

    std::string digits = all.substr(0, precision);
    if (all[precision] >= '5') {
        int i = precision - 1;
        while (i >= 0 && digits[i] == '9') digits[i--] = '0';
        if (i >= 0) ++digits[i];
        else { digits.insert(digits.begin(), '1'); digits.pop_back(); ++leadPower; }
    }
    digits.erase(digits.find_last_not_of('0') + 1);
    const int n = static_cast<int>(digits.size());
    return {digits, leadPower - n + 1};
}

std::string plainForm(const Digits& d) {
    const int n = static_cast<int>(d.digits.size());
    const int k = d.lastPower + n;  // integer digits
    if (k >= n) return d.digits + std::string(k - n, '0');
    if (k > 0) return d.digits.substr(0, k) + "." + d.digits.substr(k);
    return "." + std::string(-k, '0') + d.digits;
}

std::string exponentForm(const Digits& d, char letter) {
    const int n = static_cast<int>(d.digits.size());
    const int exponent = d.lastPower + n - 1;
    std::string body = d.digits.substr(0, 1);
    if (n > 1) body += "." + d.digits.substr(1);
    char tail[16];
    std::snprintf(tail, sizeof tail, "%c%c%02d", letter, exponent < 0 ? '-' : '+', std::abs(exponent));
    return body + tail;
}

// The nearest single-precision value; infinity from half a step beyond the
// largest float on (the conversion itself is not defined there).
double asSingle(double value) {
    constexpr double floatOverflow = 0x1.ffffffp127;
    if (std::fabs(value) >= floatOverflow) return std::copysign(HUGE_VAL, value);
    return static_cast<float>(value);
}

}  // namespace

std::string numberText(double value, Precision precision) {
    const bool single = precision == Precision::Single;
    if (single) value = asSingle(value);
    const std::string sign = value < 0 ? "-" : " ";
    if (std::isnan(value)) return " NaN ";
    if (std::isinf(value)) return sign + "Inf ";

    const int p = single ? 7 : 16;
    const Digits d = roundedDigits(std::fabs(value), p);
    const int n = static_cast<int>(d.digits.size());
    const bool plain = d.lastPower >= -p && d.lastPower <= p && d.lastPower + n <= p;
    return sign + (plain ? plainForm(d) : exponentForm(d, single ? 'E' : 'D')) + " ";
}

std::string integerText(std::int16_t value) {
    const std::string digits = std::to_string(value);
    return value < 0 ? digits : " " + digits;
}
