// The sound of a run, as a host holds it: the watch that tells when to look
// at the game, the model that decides what is heard, and the synthesiser.
//
// The host passes on the calls it gets (`heard`); when the watch says so, the
// model looks at `game` and the synthesiser's sounds change. `render` gives
// the samples in between. A host that renders on another thread holds its
// lock around `heard` (only when `dueAfter` says it will change anything).
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>

#include "sound/frame_watch.h"
#include "sound/sound_model.h"
#include "sound/sound_options.h"
#include "sound/synth.h"

class GameSound {
public:
    explicit GameSound(const SoundOptions& options);

    // When the sound is to look at the game after `call`; nothing otherwise.
    std::optional<SoundObservation> dueAfter(HostCall call) { return watch.note(call, game); }
    // The model looks at the game and the sounds follow.
    void look(const SoundObservation& observation);
    // Both, for a host on one thread.
    void heard(HostCall call) {
        if (const auto observation = dueAfter(call)) look(*observation);
    }

    // The engine and the turn fall silent; the one-off sounds play on.
    void quieten() {
        synth.setEngine({});
        synth.setTurning(false);
    }

    void render(std::int16_t* out, std::size_t count) { synth.render(out, count); }
    int sampleRate() const { return synth.sampleRate(); }
    bool idle() const { return synth.idle(); }

private:
    FrameWatch watch;
    SoundModel model;
    synth::Synth synth;
};
