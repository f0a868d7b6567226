// The samples of the notes played so far, kept for the next time they are
// played: a note's samples depend on the note alone (at the synthesiser's
// rate and volume), so a note heard again, in its own sound or in another
// (the thud of every touchdown), only adds them into the mix.
//
// Kept by the note's sound, its delay set aside: the two clunks of the
// docking, the same note at two delays, are kept once. Off (the synthesiser
// then makes each note's samples as it plays them), all are let go.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "sound/note.h"

namespace synth {

// A note's samples from the end of its delay to its end, each its share of
// the mix (within 16 bits, as its level is).
using NoteSamples = std::vector<std::int16_t>;

class KeptNotes {
public:
    // The note's samples, made by `make` unless kept already; asked only
    // while keeping.
    template <typename Make>
    std::shared_ptr<const NoteSamples> of(const Note& note, Make make);
    void keep(bool on);
    bool keeping() const { return on; }

    // More than this many kept, the ones no longer playing are let go: room
    // for every note of the game's one-off sounds, 34 different ones.
    static constexpr std::size_t mostKept = 64;

private:
    struct Kept {
        Note sound;  // its delay 0
        std::shared_ptr<const NoteSamples> samples;
    };
    bool on = true;
    std::vector<Kept> notes;
};

template <typename Make>
std::shared_ptr<const NoteSamples> KeptNotes::of(const Note& note, Make make) {
    Note sound = note;
    sound.delayMs = 0;
    for (const Kept& k : notes)
        if (k.sound == sound) return k.samples;
    auto samples = std::make_shared<const NoteSamples>(make());
    if (notes.size() >= mostKept) std::erase_if(notes, [](const Kept& k) { return k.samples.use_count() == 1; });
    notes.push_back({sound, samples});
    return samples;
}

inline void KeptNotes::keep(bool keepThem) {
    on = keepThem;
    if (!on) notes.clear();
}

}  // namespace synth
