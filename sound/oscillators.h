// The building blocks of the synthesiser, all in whole numbers so that the
// same calls give the same samples on every machine and compiler.
//
// A phase is a 32-bit turn: 0 is the start of a cycle, 2^32 a whole cycle.
// Waveforms give samples from -32767 to 32767.
#pragma once

#include <cstdint>

namespace synth {

constexpr std::int32_t fullScale = 32767;

// The phase step a sample for `milliHertz`, at `sampleRate` samples a second.
constexpr std::uint32_t phaseStep(std::int64_t milliHertz, int sampleRate) {
    return static_cast<std::uint32_t>((static_cast<std::uint64_t>(milliHertz) << 32) /
                                      (static_cast<std::uint64_t>(sampleRate) * 1000));
}

constexpr std::int32_t clampToScale(std::int32_t value) {
    return value < -fullScale ? -fullScale : (value > fullScale ? fullScale : value);
}

constexpr std::int32_t square(std::uint32_t phase) { return phase < 0x80000000u ? fullScale : -fullScale; }

constexpr std::int32_t sawtooth(std::uint32_t phase) {
    return clampToScale(static_cast<std::int32_t>(phase >> 16) - 32768);
}

constexpr std::int32_t triangle(std::uint32_t phase) {
    // Rises over the first half cycle from -32767 to 32767, falls over the second.
    const std::int32_t rising = static_cast<std::int32_t>(phase >> 15);  // 0..65535 twice
    const std::int32_t t = phase < 0x80000000u ? rising : 131071 - rising;
    return clampToScale(t - 32768);
}

// A sine from a parabola on each half cycle: 4 s (1 - |s|) for s the
// signed half-turn. Close enough to the ear, and exact in integers.
constexpr std::int32_t sine(std::uint32_t phase) {
    const auto s = static_cast<std::int16_t>(static_cast<std::int32_t>(phase ^ 0x80000000u) >> 16);
    const std::int32_t x = s < 0 ? -s : s;
    // s (32768 - |s|) as s (32767 - |s|) + s: a product of two 16-bit
    // numbers, which the compiler makes eight at a time.
    const auto rest = static_cast<std::int16_t>(32767 - x);
    const std::int32_t value = (s * rest + s) >> 13;
    // The phase origin is the start of the rising half.
    return clampToScale(-value);
}

// White noise from a xorshift generator of our own.
class Noise {
public:
    constexpr Noise() : state(0x2545F491u) {}
    explicit constexpr Noise(std::uint32_t seed) : state(seed == 0 ? 1u : seed) {}
    constexpr std::int32_t next() {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        return clampToScale(static_cast<std::int32_t>(state >> 16) - 32768);
    }

private:
    std::uint32_t state;
};

// A one-pole low-pass filter; `coefficient` from 0 (closed) to 65536 (open).
class LowPass {
public:
    constexpr std::int32_t run(std::int32_t input, std::int32_t coefficient) {
        level += (static_cast<std::int64_t>(input - level) * coefficient) >> 16;
        return level;
    }
    constexpr void clear() { level = 0; }

private:
    std::int32_t level = 0;
};

// The filter coefficient of a cut-off frequency: about 2 pi fc / rate.
constexpr std::int32_t lowPassCoefficient(int cutoffHertz, int sampleRate) {
    const std::int64_t a = static_cast<std::int64_t>(411775) * cutoffHertz / sampleRate;
    return static_cast<std::int32_t>(a > 65536 ? 65536 : (a < 1 ? 1 : a));
}

}  // namespace synth
