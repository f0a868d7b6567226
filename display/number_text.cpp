// The fixed number format of the game's printed numbers, and integer texts.
//
// A number reads as a sign character (minus or space), a body of up to 7
// (single) or 16 (double) significant digits without trailing zeros, in
// plain or exponent form, and one trailing space. The digits are rounded
// from the exact stored value with a following digit of 5 or more rounding
// up, which is not what the C library's rounding does, so the leading digits
// of the exact value are found first and rounded here: in whole-number
// arithmetic for the sizes the game prints every frame, from the C
// library's exact decimal expansion for the rest.
#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>

#include "display/services.h"

namespace {

// The significant digits of a printed number, rounded, without trailing
// zeros.
struct Digits {
    std::array<char, 16> digits{};
    int count = 0;
    int lastPower = 0;  // the power of ten of the last digit
    std::string_view view(int from = 0) const { return {digits.data() + from, static_cast<std::size_t>(count - from)}; }
};

// A magnitude's first significant digits, truncated: `value` has
// `precision` + 1 digits, the first of them worth 10 to the `leadPower`.
struct LeadingDigits {
    std::uint64_t value = 0;
    int leadPower = 0;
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

// How many significant digits the exact expansion of a positive magnitude
// can have at most: odd x 2^-k has exactly k digits after the point, so
// the count is the integer digits and those. Asking the C library for as
// many prints the exact expansion, and a value with a short expansion (a
// float such as 512257.25) does not pay for the longest one.
// The digits before the point: counted below 2^64, and above it bounded
// from the binary exponent (magnitude < 2^exponent), never too few.
int integerDigitCount(double magnitude, int exponent) {
    if (magnitude < 1) return 0;
    if (magnitude >= 0x1p64) return static_cast<int>(exponent * 0.30103) + 1;
    int digits = 0;
    for (auto whole = static_cast<std::uint64_t>(magnitude); whole != 0; whole /= 10) ++digits;
    return digits;
}

int exactDigitCount(double magnitude) {
    int exponent = 0;
    const double fraction = std::frexp(magnitude, &exponent);
    const auto mantissa = static_cast<std::uint64_t>(std::ldexp(fraction, 53));
    const int lowestBit = exponent - 53 + std::countr_zero(mantissa);
    const int integerDigits = integerDigitCount(magnitude, exponent);
    return std::min(exactDigits + 1, integerDigits + std::max(0, -lowestBit) + 2);
}

// The leading digits from the C library's decimal expansion, for any
// magnitude.
LeadingDigits leadingDigitsPrinted(double magnitude, int precision) {
    Expansion digits = expansion(magnitude, precision + 1 + guardDigits);
    if (digits.digits.find_first_not_of('0', precision + 1) == std::string::npos)
        digits = expansion(magnitude, std::max(precision + 1 + guardDigits, exactDigitCount(magnitude)));
    return {std::stoull(digits.digits.substr(0, precision + 1)), digits.leadPower};
}

constexpr std::array<std::uint64_t, 20> powersOfTen = [] {
    std::array<std::uint64_t, 20> powers{};
    powers[0] = 1;
    for (std::size_t i = 1; i < powers.size(); ++i) powers[i] = powers[i - 1] * 10;
    return powers;
}();

using Wide = unsigned __int128;

// The leading digits worked out exactly in whole numbers, from the stored
// value's mantissa and binary exponent, for the magnitudes the game prints
// (below 2^64, down to some 10^-6 or 10^-15): nothing outside them. The
// power of ten of the first digit is first guessed from the binary
// exponent, and one too small at most.
std::optional<LeadingDigits> leadingDigitsExact(double magnitude, int precision) {
    constexpr int maxScale = 22;  // 10^22 times a 53-bit mantissa stays below 2^128
    int exponent = 0;
    const double fraction = std::frexp(magnitude, &exponent);
    if (exponent > 64) return std::nullopt;
    const auto mantissa = static_cast<std::uint64_t>(std::ldexp(fraction, 53));
    const int shift = exponent - 53;  // magnitude = mantissa x 2^shift
    int leadPower = static_cast<int>(std::floor((exponent - 1) * 0.30102999566398119521));
    const int scale = precision - leadPower;  // digits = magnitude x 10^scale, truncated
    if (scale > maxScale) return std::nullopt;
    std::uint64_t digits = 0;
    if (scale >= 0) {
        const Wide scaled = static_cast<Wide>(mantissa) * powersOfTen[std::min(scale, 19)] *
                            (scale > 19 ? powersOfTen[scale - 19] : 1);
        digits = static_cast<std::uint64_t>(shift >= 0 ? scaled << shift : scaled >> -shift);
    } else {
        const std::uint64_t whole = shift >= 0 ? mantissa << shift : mantissa >> -shift;
        digits = whole / powersOfTen[-scale];
    }
    if (digits >= powersOfTen[precision + 1]) {
        digits /= 10;
        ++leadPower;
    }
    return LeadingDigits{digits, leadPower};
}

// The magnitude's significant digits, rounded to `precision` of them: a
// following digit of 5 or more rounds up.
Digits roundedDigits(double magnitude, int precision) {
    Digits d;
    if (magnitude == 0) {
        d.digits[0] = '0';
        d.count = 1;
        return d;
    }
    const std::optional<LeadingDigits> exact = leadingDigitsExact(magnitude, precision);
    const LeadingDigits leading = exact ? *exact : leadingDigitsPrinted(magnitude, precision);
    std::uint64_t kept = leading.value / 10;
    int leadPower = leading.leadPower;
    if (leading.value % 10 >= 5 && ++kept == powersOfTen[precision]) {
        kept = powersOfTen[precision - 1];
        ++leadPower;
    }
    int count = precision;
    while (kept % 10 == 0) {
        kept /= 10;
        --count;
    }
    d.count = count;
    for (int i = count - 1; i >= 0; --i, kept /= 10) d.digits[i] = static_cast<char>('0' + kept % 10);
    d.lastPower = leadPower - count + 1;
    return d;
}

// The longest body: a point, zeros and sixteen digits, or an exponent form.
using NumberBuffer = std::array<char, 32>;

struct Text {
    NumberBuffer chars{};
    std::size_t size = 0;
    void add(std::string_view part) {
        part.copy(chars.data() + size, part.size());
        size += part.size();
    }
    void add(char c, int times = 1) {
        for (int i = 0; i < times; ++i) chars[size++] = c;
    }
};

void addPlainForm(Text& text, const Digits& d) {
    const int n = d.count;
    const int k = d.lastPower + n;  // integer digits
    if (k >= n) {
        text.add(d.view());
        text.add('0', k - n);
    } else if (k > 0) {
        text.add(d.view().substr(0, k));
        text.add('.');
        text.add(d.view(k));
    } else {
        text.add('.');
        text.add('0', -k);
        text.add(d.view());
    }
}

void addExponentForm(Text& text, const Digits& d, char letter) {
    const int n = d.count;
    const int exponent = d.lastPower + n - 1;
    text.add(d.digits[0]);
    if (n > 1) {
        text.add('.');
        text.add(d.view(1));
    }
    char tail[16];
    const int length = std::snprintf(tail, sizeof tail, "%c%c%02d", letter, exponent < 0 ? '-' : '+', std::abs(exponent));
    text.add(std::string_view(tail, static_cast<std::size_t>(length)));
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
    if (std::isnan(value)) return " NaN ";
    Text text;
    text.add(value < 0 ? '-' : ' ');
    if (std::isinf(value)) {
        text.add("Inf ");
    } else {
        const int p = single ? 7 : 16;
        const Digits d = roundedDigits(std::fabs(value), p);
        const bool plain = d.lastPower >= -p && d.lastPower <= p && d.lastPower + d.count <= p;
        if (plain)
            addPlainForm(text, d);
        else
            addExponentForm(text, d, single ? 'E' : 'D');
        text.add(' ');
    }
    return std::string(text.chars.data(), text.size);
}

std::string integerText(std::int16_t value) {
    const std::string digits = std::to_string(value);
    return value < 0 ? digits : " " + digits;
}
