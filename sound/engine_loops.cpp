#include "sound/engine_loops.h"

#include <algorithm>

#include "sound/oscillators.h"

namespace synth {

namespace {

// Enough for the filters of every tone the game plays to forget where they
// started.
constexpr std::size_t warmUpSamples = 8192;
constexpr std::uint32_t noiseSeed = 0x1234567u;

}  // namespace

EngineLoop makeEngineLoop(int cutoffHz, int buzzHz, int sampleRate) {
    const std::size_t length = static_cast<std::size_t>(engineLoopSeconds) * static_cast<std::size_t>(sampleRate);
    EngineLoop white(length);
    Noise noise(noiseSeed);
    for (std::int16_t& sample : white) sample = static_cast<std::int16_t>(noise.next());

    const std::int32_t roarAt = lowPassCoefficient(cutoffHz, sampleRate);
    const std::int32_t buzzAt = lowPassCoefficient(buzzCutoffHz, sampleRate);
    // Whole cycles of the buzz in the loop: at sample i it has made i * cycles
    // / length of a turn, whose fraction is `turned` / length.
    const std::size_t cycles = static_cast<std::size_t>(std::max(0, buzzHz)) * engineLoopSeconds % length;
    const std::uint64_t turn = (std::uint64_t{1} << 32) / length;
    const std::size_t start = length - std::min(length, warmUpSamples);
    std::size_t turned = start * cycles % length;
    LowPass roar, buzz;
    auto next = [&](std::size_t i) {
        const auto phase = static_cast<std::uint32_t>(turned * turn);
        turned = turned + cycles < length ? turned + cycles : turned + cycles - length;
        const std::int32_t mixed = roar.run(white[i], roarAt) * 3 + buzz.run(sawtooth(phase), buzzAt) / 2;
        return static_cast<std::int16_t>(std::clamp(mixed, -65534, 65534) / 2);
    };
    // Into the loop's own end, and on round it.
    for (std::size_t i = start; i < length; ++i) next(i);
    EngineLoop loop(length);
    for (std::size_t i = 0; i < length; ++i) loop[i] = next(i);
    return loop;
}

std::shared_ptr<const EngineLoop> EngineLoops::loopOf(int cutoffHz, int buzzHz) {
    for (const Kept& k : kept)
        if (k.cutoffHz == cutoffHz && k.buzzHz == buzzHz) return k.loop;
    auto loop = std::make_shared<const EngineLoop>(makeEngineLoop(cutoffHz, buzzHz, rate));
    if (!keeping) return loop;
    if (kept.size() >= mostKept)
        std::erase_if(kept, [](const Kept& k) { return k.loop.use_count() == 1; });
    kept.push_back({cutoffHz, buzzHz, loop});
    return loop;
}

void EngineLoops::keep(bool on) {
    keeping = on;
    if (!on) kept.clear();
}

}  // namespace synth
