#include "sound/engine_loops.h"

#include <algorithm>

#include "sound/oscillators.h"

namespace synth {

namespace {

// Enough for the filters of every tone the game plays to forget where they
// started.
constexpr std::size_t warmUpSamples = 8192;
constexpr std::uint32_t noiseSeed = 0x1234567u;
constexpr std::uint32_t oneOffSeed = 0x2468ACEu;

std::size_t loopLength(int sampleRate) {
    return static_cast<std::size_t>(engineLoopSeconds) * static_cast<std::size_t>(sampleRate);
}

EngineLoop whiteNoise(std::size_t length, std::uint32_t seed) {
    EngineLoop white(length);
    Noise noise(seed);
    for (std::int16_t& sample : white) sample = static_cast<std::int16_t>(noise.next());
    return white;
}

// The loop of `next(i)`, the sample at i: run into the loop's own end first,
// so that the filters in `next` join it up, and on round it.
template <typename Next>
EngineLoop aroundTheLoop(std::size_t length, Next next) {
    const std::size_t start = length - std::min(length, warmUpSamples);
    for (std::size_t i = start; i < length; ++i) next(i);
    EngineLoop loop(length);
    for (std::size_t i = 0; i < length; ++i) loop[i] = next(i);
    return loop;
}

}  // namespace

EngineLoop makeNoiseLoop(int cutoffHz, int sampleRate) {
    const std::size_t length = loopLength(sampleRate);
    const EngineLoop white = whiteNoise(length, oneOffSeed);
    if (cutoffHz <= 0) return white;
    const std::int32_t at = lowPassCoefficient(cutoffHz, sampleRate);
    LowPass filter;
    return aroundTheLoop(length, [&](std::size_t i) { return static_cast<std::int16_t>(filter.run(white[i], at)); });
}

EngineLoop makeEngineLoop(int cutoffHz, int buzzHz, int sampleRate) {
    const std::size_t length = loopLength(sampleRate);
    const EngineLoop white = whiteNoise(length, noiseSeed);

    const std::int32_t roarAt = lowPassCoefficient(cutoffHz, sampleRate);
    const std::int32_t buzzAt = lowPassCoefficient(buzzCutoffHz, sampleRate);
    // Whole cycles of the buzz in the loop: at sample i it has made i * cycles
    // / length of a turn, whose fraction is `turned` / length.
    const std::size_t cycles = static_cast<std::size_t>(std::max(0, buzzHz)) * engineLoopSeconds % length;
    const std::uint64_t turn = (std::uint64_t{1} << 32) / length;
    std::size_t turned = (length - std::min(length, warmUpSamples)) * cycles % length;
    LowPass roar, buzz;
    auto next = [&](std::size_t i) {
        const auto phase = static_cast<std::uint32_t>(turned * turn);
        turned = turned + cycles < length ? turned + cycles : turned + cycles - length;
        const std::int32_t mixed = roar.run(white[i], roarAt) * 3 + buzz.run(sawtooth(phase), buzzAt) / 2;
        return static_cast<std::int16_t>(std::clamp(mixed, -65534, 65534) / 2);
    };
    return aroundTheLoop(length, next);
}

template <typename Make>
std::shared_ptr<const EngineLoop> EngineLoops::kept(int cutoffHz, int buzzHz, Make make) {
    for (const Kept& k : loops)
        if (k.cutoffHz == cutoffHz && k.buzzHz == buzzHz) return k.loop;
    auto loop = std::make_shared<const EngineLoop>(make());
    if (!keeping) return loop;
    if (loops.size() >= mostKept)
        std::erase_if(loops, [](const Kept& k) { return k.loop.use_count() == 1; });
    loops.push_back({cutoffHz, buzzHz, loop});
    return loop;
}

std::shared_ptr<const EngineLoop> EngineLoops::loopOf(int cutoffHz, int buzzHz) {
    return kept(cutoffHz, buzzHz, [&] { return makeEngineLoop(cutoffHz, buzzHz, rate); });
}

std::shared_ptr<const EngineLoop> EngineLoops::noiseOf(int cutoffHz) {
    return kept(std::max(0, cutoffHz), noiseOnly, [&] { return makeNoiseLoop(cutoffHz, rate); });
}

void EngineLoops::keep(bool on) {
    keeping = on;
    if (!on) loops.clear();
}

}  // namespace synth
