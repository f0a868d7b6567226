// The engine's loops at the levels they were heard at steadily: a tone's
// loop (sound/engine_loops.h) scaled by level / 32768 once, so that a steady
// engine sounds by copying it, with no multiplication.
//
// A power setting keeps its tone and level, so a flight hears only a few of
// them; the few last heard are kept. Off, none is kept, and the synthesiser
// scales the loop as it plays it: the same samples.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "sound/engine_loops.h"

namespace synth {

class EngineLevels {
public:
    // The loop of the tone at `level`, made by `make` unless kept already;
    // asked only while keeping.
    template <typename Make>
    std::shared_ptr<const EngineLoop> of(int cutoffHz, int buzzHz, std::int32_t level, Make make);
    void keep(bool on);
    bool keeping() const { return on; }

    // More than this many kept, the ones no longer playing are let go: at
    // 48 kHz each is 192 KB, and a craft's ten power settings are ten tones.
    static constexpr std::size_t mostKept = 10;

private:
    struct Kept {
        int cutoffHz, buzzHz;
        std::int32_t level;
        std::shared_ptr<const EngineLoop> loop;
    };
    bool on = true;
    std::vector<Kept> loops;
};

template <typename Make>
std::shared_ptr<const EngineLoop> EngineLevels::of(int cutoffHz, int buzzHz, std::int32_t level, Make make) {
    for (const Kept& k : loops)
        if (k.cutoffHz == cutoffHz && k.buzzHz == buzzHz && k.level == level) return k.loop;
    auto loop = std::make_shared<const EngineLoop>(make());
    if (loops.size() >= mostKept) std::erase_if(loops, [](const Kept& k) { return k.loop.use_count() == 1; });
    loops.push_back({cutoffHz, buzzHz, level, loop});
    return loop;
}

inline void EngineLevels::keep(bool keepThem) {
    on = keepThem;
    if (!on) loops.clear();
}

}  // namespace synth
