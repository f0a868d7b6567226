// Angle reduction for sin and cos, for the arguments too large for Cody and
// Waite's method.
#include "core/elementary_reduction.h"

#include <array>
#include <cstdint>

#include "core/elementary_tables.h"

namespace elementary {

namespace {

constexpr int piWords = 8;    // words of 2/pi multiplied
constexpr int limbCount = 10;  // 32-bit limbs of the product

using Limbs = std::array<std::uint32_t, limbCount>;

// The 53-bit mantissa m times the 256 bits of 2/pi from word `first`, as a
// whole number in 32-bit limbs, least significant first.
Limbs productWithTwoOverPi(std::uint64_t m, int first) {
    const std::uint64_t m0 = m & 0xffffffffu, m1 = m >> 32;
    std::array<std::uint64_t, limbCount + 1> column{};
    for (int i = 0; i < piWords; ++i) {
        const std::uint64_t w = twoOverPiWords[first + piWords - 1 - i];
        const std::uint64_t p0 = m0 * w, p1 = m1 * w;
        column[i] += p0 & 0xffffffffu;
        column[i + 1] += (p0 >> 32) + (p1 & 0xffffffffu);
        column[i + 2] += p1 >> 32;
    }
    Limbs out{};
    std::uint64_t carry = 0;
    for (int k = 0; k < limbCount; ++k) {
        const std::uint64_t sum = column[k] + carry;
        out[k] = static_cast<std::uint32_t>(sum);
        carry = sum >> 32;
    }
    return out;
}

int bitAt(const Limbs& p, int position) { return static_cast<int>((p[position / 32] >> (position % 32)) & 1u); }

// The `count` bits (at most 32) from bit `position` on, as a whole number.
int bitsAt(const Limbs& p, int position, int count) {
    const int k = position / 32;
    std::uint64_t word = p[k];
    if (k + 1 < limbCount) word |= static_cast<std::uint64_t>(p[k + 1]) << 32;
    return static_cast<int>((word >> (position % 32)) & ((std::uint64_t{1} << count) - 1));
}

// The limbs below bit `bits` negated modulo 2^bits.
void negateBelow(Limbs& p, int bits) {
    std::uint64_t carry = 1;
    for (int k = 0; k * 32 < bits; ++k) {
        const std::uint64_t sum = static_cast<std::uint64_t>(static_cast<std::uint32_t>(~p[k])) + carry;
        p[k] = static_cast<std::uint32_t>(sum);
        carry = sum >> 32;
    }
}

// The bits below `bits` as a fraction of 2^bits, to double-double precision.
DD fractionBelow(Limbs p, int bits) {
    const int top = (bits - 1) / 32;
    if (bits % 32 != 0) p[top] &= (1u << (bits % 32)) - 1;
    DD sum{0, 0};
    int taken = 0;
    for (int k = top; k >= 0 && taken < 5; --k) {
        if (p[k] == 0 && taken == 0) continue;
        sum = add(sum, static_cast<double>(p[k]) * powerOfTwo(32 * k - bits));
        ++taken;
    }
    return sum;
}

}  // namespace

Reduction reduceLong(double x) {
    const std::uint64_t bits = bitsOf(x);
    const std::uint64_t m = (bits & 0xfffffffffffffu) | (std::uint64_t{1} << 52);
    const int e = static_cast<int>(bits >> 52) - 1075;  // x = m * 2^e
    // Words before `first` give x * 2/pi only multiples of 4, x * 128/pi
    // only multiples of 256.
    const int first = e > 2 ? (e - 2) / 32 : 0;
    Limbs p = productWithTwoOverPi(m, first);
    const int fractionBits = 32 * (first + piWords) - e - 6;  // of x * 128/pi
    int step = bitsAt(p, fractionBits, 8);
    double sign = 1;
    if (bitAt(p, fractionBits - 1) != 0) {  // a fraction of a half or more: count from the next step
        negateBelow(p, fractionBits);
        step = (step + 1) & 255;
        sign = -1;
    }
    const DD f = fractionBelow(p, fractionBits);
    const DD r = mul(f, DD{halfPi0 * 0x1p-6, halfPi1 * 0x1p-6});
    return {{sign * r.hi, sign * r.lo}, step};
}

}  // namespace elementary
