// The kept notes: a note's samples made whole by the block loops, and a
// voice that plays them, which only adds them into the mix.
#include <algorithm>

#include "sound/synth.h"
#include "sound/synth_parts.h"

namespace synth {

// The note alone on a voice of its own, from the end of its delay: each
// sample is what it adds to the mix, within 16 bits as its level is.
NoteSamples Synth::made(const Note& note) {
    Note sound = note;
    sound.delayMs = 0;
    Voice voice;
    start(voice, sound);
    NoteSamples samples(static_cast<std::size_t>(voice.length));
    for (std::size_t done = 0; done < samples.size();) {
        const std::size_t n = std::min(blockSamples, samples.size() - done);
        std::fill_n(samples.data() + done, n, 0);
        addVoiceBlock(voice, samples.data() + done, n);
        done += n;
    }
    return samples;
}

// As the voice's own loops do: its delay passes, then its samples go into
// the mix, and at the first sample after its end it falls silent.
void Synth::addKept(Voice& voice, std::int16_t* mix, std::size_t count) {
    std::size_t done = static_cast<std::size_t>(std::min<std::int64_t>(voice.wait, static_cast<std::int64_t>(count)));
    voice.wait -= static_cast<std::int64_t>(done);
    if (done == count) return;
    if (voice.position >= voice.length) {
        voice.active = false;
        voice.kept.reset();
        return;
    }
    const std::size_t n = std::min(count - done, static_cast<std::size_t>(voice.length - voice.position));
    addInto(mix + done, voice.kept->data() + voice.position, n);
    voice.position += static_cast<std::int64_t>(n);
    if (done + n < count) {
        voice.active = false;
        voice.kept.reset();
    }
}

}  // namespace synth
