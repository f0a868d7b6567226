// What the synthesiser's plain loops and its block loops share: how fast the
// engine and the turn hum follow their targets, and how the hum's samples are
// made from their parts.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>

#include "sound/oscillators.h"

namespace synth {

// From silence to full level in about 4 ms, so that each frame's change is
// heard at once but does not click.
constexpr std::int32_t levelStepsToFull = 192;
constexpr int turningHz = 150;
constexpr int wobbleHz = 9;
constexpr std::int32_t turningPeak = 3500;

constexpr std::int32_t engineLevelStep(int rate) { return std::max(1, fullScale / levelStepsToFull * 48000 / rate); }
constexpr std::int32_t turningLevelStep(int rate) { return std::max(1, turningPeak / levelStepsToFull * 48000 / rate); }

// Moves `value` towards `target` by at most `step`.
constexpr std::int32_t approach(std::int32_t value, std::int32_t target, std::int32_t step) {
    if (value < target) return std::min(value + step, target);
    return std::max(value - step, target);
}

// The turn's hum at `level`, its loudness wobbling.
constexpr std::int32_t turningHum(std::int32_t level, std::uint32_t wobblePhase, std::uint32_t humPhase) {
    const std::int32_t wobble = (triangle(wobblePhase) + fullScale) / 2;  // 0..32767
    const std::int64_t wobbled = static_cast<std::int64_t>(level) * (16384 + wobble / 2) >> 15;
    return static_cast<std::int32_t>(static_cast<std::int64_t>(triangle(humPhase)) * wobbled >> 15);
}

// `each(i)` for i from 0 to `count`, eight at a time while eight are left:
// the compiler makes a few vector instructions of a group of eight.
template <typename Each>
inline void inGroupsOfEight(std::size_t count, Each each) {
    constexpr std::size_t group = 8;
    std::size_t i = 0;
    for (; i + group <= count; i += group)
        for (std::size_t j = 0; j < group; ++j) each(i + j);
    for (; i < count; ++i) each(i);
}

// A sound's sample added into the mix, which stays within 16 bits: a sum
// beyond them is held at -32768 or 32767, as the processor's saturating
// addition holds it.
constexpr std::int16_t addSaturated(std::int16_t mix, std::int32_t part) {
    return static_cast<std::int16_t>(std::clamp<std::int32_t>(mix + part, -32768, 32767));
}

// `count` samples of a sound added into the mix so, eight at a time where
// the processor adds with saturation: the block loops' (sound/synth_blocks.cpp).
void addInto(std::int16_t* mix, const std::int16_t* sound, std::size_t count);
// `count` samples of an engine's loop at `level` (0 to 32767), each within
// 16 bits of itself.
void loopAtLevel(std::int16_t* out, const std::int16_t* loop, std::size_t count, std::int32_t level);

}  // namespace synth
