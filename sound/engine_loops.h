// The engine's sound and the one-off sounds' noise, made ahead: for each
// tone (the cut-off of its roar and the pitch of its buzz) two seconds of
// it, the roar's filtered noise and the buzz made once and played round and
// round, so that a firing engine costs a sample only a look-up and a
// multiplication; for each cut-off of a noise note, its filtered noise.
//
// A loop is the steady sound of its tone: its noise repeats after two
// seconds and its buzz makes whole cycles in them, and the filters are run
// into the loop's own end before it starts, so that it joins up without a
// step. Every tone's loop starts from the same noise, so that the roar of
// one power fades into the next without a dip. Whole numbers throughout:
// the same loop on every build.
#pragma once

#include <cstddef>
#include <cstdint>
#include <limits>
#include <memory>
#include <vector>

namespace synth {

using EngineLoop = std::vector<std::int16_t>;

constexpr int engineLoopSeconds = 2;
// The buzz is filtered at this cut-off.
constexpr int buzzCutoffHz = 400;

// The loop of a tone at `sampleRate`: `engineLoopSeconds` of it, the roar
// times 3 and half the buzz, halved; the level scales it by level / 32768.
EngineLoop makeEngineLoop(int cutoffHz, int buzzHz, int sampleRate);
// The noise of the one-off sounds: `engineLoopSeconds` of white noise of its
// own through the low-pass at `cutoffHz` (0 leaves it white), at full scale.
// A noise note reads it from a place of its own, taken from the note, so
// that two notes at the same cut-off do not sound alike.
EngineLoop makeNoiseLoop(int cutoffHz, int sampleRate);

// The loops made so far, kept for the tones heard again (the engine's few
// power settings on each craft, the few cut-offs of the one-off sounds).
// Off, each is made afresh when asked for: the same samples, only slower.
class EngineLoops {
public:
    explicit EngineLoops(int sampleRate) : rate(sampleRate) {}

    std::shared_ptr<const EngineLoop> loopOf(int cutoffHz, int buzzHz);
    std::shared_ptr<const EngineLoop> noiseOf(int cutoffHz);
    void keep(bool on);

    // More than this many kept, the ones no longer playing are let go: room
    // for the engine's 20 tones and the one-off sounds' 8 cut-offs.
    static constexpr std::size_t mostKept = 32;

private:
    struct Kept {
        int cutoffHz, buzzHz;  // a noise loop's buzz: noiseOnly
        std::shared_ptr<const EngineLoop> loop;
    };
    static constexpr int noiseOnly = std::numeric_limits<int>::min();
    template <typename Make>
    std::shared_ptr<const EngineLoop> kept(int cutoffHz, int buzzHz, Make make);
    int rate;
    bool keeping = true;
    std::vector<Kept> loops;
};

}  // namespace synth
