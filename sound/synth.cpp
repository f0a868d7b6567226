/*
 * Makes the samples of a run by adding the engine, the turn hum and up to 16 voices into one
 * 16-bit mix. `play`, `setEngine` and `setTurning` prepare voices and targets; `render` then moves
 * the levels towards those targets and adds the sounds, at most 256 samples at a time. Voices,
 * phases and `enginePosition` carry over between calls, so each sound goes on where the last
 * render stopped. The plain loops here and the block loops work on the same state.
 */
#include "sound/synth.h"

#include <algorithm>

#include "sound/synth_parts.h"

namespace synth {

namespace {

std::int32_t toneSample(Wave wave, std::uint32_t phase) {
    switch (wave) {
    case Wave::Square: return square(phase);
    case Wave::Triangle: return triangle(phase);
    case Wave::Sawtooth: return sawtooth(phase);
    case Wave::Sine: return sine(phase);
    case Wave::Noise: break;
    }
    return 0;
}

// Where a noise note starts in its loop: a mix of its sound's fields (its
// delay aside), so that notes of one cut-off seldom sound alike, and one
// note always the same.
std::uint32_t noisePlace(const Note& note) {
    std::uint32_t place = 0x2545F491u;
    // The delay must stay out: kept samples are shared between notes that differ only in delay, so
    // they may not depend on it.
    for (const int field : {note.lengthMs, note.attackMs, note.fromHz, note.toHz, note.level,
                            static_cast<int>(note.fade), note.cutoffHz}) {
        place = (place ^ static_cast<std::uint32_t>(field)) * 0x9E3779B1u;
        place ^= place >> 15;
    }
    return place;
}

}  // namespace

// Volume becomes a share of 256: 50 percent is 128, which brings a level of 8000 to 4000. Members
// are initialised in the order they are declared, so `volume` has to stay declared before
// `turningTop`.
Synth::Synth(int sampleRate, int volumePercent)
    : rate(sampleRate), volume(std::clamp(volumePercent, 0, 100) * 256 / 100), turningTop(turningPeak * volume >> 8),
      engineLoops(sampleRate),
      loopSamples(static_cast<std::size_t>(engineLoopSeconds) * static_cast<std::size_t>(sampleRate)) {}

std::int64_t Synth::samplesOf(int milliseconds) const {
    return static_cast<std::int64_t>(milliseconds) * rate / 1000;
}

void Synth::play(std::span<const Note> notes) {
    const bool keeping = blockLoops && keptNotes.keeping();
    for (const Note& note : notes) {
        Voice& voice = freeVoice();
        start(voice, note);
        // `made` runs only for a note not kept yet. The voice shares ownership of the samples, so
        // it can play on after the store lets them go.
        if (keeping) voice.kept = keptNotes.of(note, [&] { return made(note); });
    }
}

// Picks the voice with the fewest samples left, its delay counted in. An inactive voice counts 0
// and so goes before any that still has samples to play.
Synth::Voice& Synth::freeVoice() {
    auto remaining = [](const Voice& v) { return v.active ? v.wait + v.length - v.position : 0; };
    return *std::min_element(voices.begin(), voices.end(),
                             [&](const Voice& a, const Voice& b) { return remaining(a) < remaining(b); });
}

void Synth::start(Voice& voice, const Note& note) {
    voice = Voice{};
    voice.active = true;
    voice.wait = samplesOf(note.delayMs);
    // At least one sample, as `stepChange` divides by the length; the attack is held to 1 up to
    // the length for the same reason.
    voice.length = std::max<std::int64_t>(1, samplesOf(note.lengthMs));
    voice.attack = std::clamp<std::int64_t>(samplesOf(note.attackMs), 1, voice.length);
    // The phase step carries 16 more fraction bits, so that a slow sweep's small change a sample
    // is not rounded away.
    voice.step = static_cast<std::int64_t>(phaseStep(static_cast<std::int64_t>(note.fromHz) * 1000, rate)) << 16;
    const std::int64_t endStep = static_cast<std::int64_t>(phaseStep(static_cast<std::int64_t>(note.toHz) * 1000, rate))
                                 << 16;
    voice.stepChange = (endStep - voice.step) / voice.length;
    voice.rise = (std::int64_t{1} << 32) / voice.attack;
    voice.fall = (std::int64_t{1} << 32) / std::max<std::int64_t>(1, voice.length - voice.attack);
    voice.wave = note.wave;
    voice.fade = note.fade;
    voice.level = atVolume(note.level);
    voice.cutoff = note.cutoffHz > 0 ? lowPassCoefficient(note.cutoffHz, rate) : 0;
    if (note.wave == Wave::Noise) {
        voice.noise = engineLoops.noiseOf(note.cutoffHz);
        voice.noiseAt = noisePlace(note) % voice.noise->size();
        // The loop is filtered already; a cut-off left here would filter the noise twice in
        // `addVoice`.
        voice.cutoff = 0;
    }
}

bool Synth::idle() const {
    return engine.level == 0 && engine.target == 0 && fading.level == 0 && turningLevel == 0 && !turningOn &&
           std::none_of(voices.begin(), voices.end(), [](const Voice& v) { return v.active; });
}

void Synth::setEngine(const EngineTone& tone) {
    // Falling silent, the engine keeps its sound while it fades.
    const std::int32_t level = atVolume(tone.level);
    // The loop kept at the old level no longer fits once the target moves.
    if (engine.target != level) engine.atLevel.reset();
    if (level == 0) {
        engine.target = 0;
        return;
    }
    // With the same tone only the target changes, so an engine relit while fading rises from its
    // present level without a restart.
    if (engine.loop && engine.cutoffHz == tone.cutoffHz && engine.buzzHz == tone.buzzHz) {
        engine.target = level;
        return;
    }
    if (engine.level > 0) {
        fading = engine;
        fading.target = 0;
        fading.atLevel.reset();
    }
    // The new layer starts at level 0 and rises while the old one fades, both read at the same
    // `enginePosition`.
    engine = {engineLoops.loopOf(tone.cutoffHz, tone.buzzHz), tone.cutoffHz, tone.buzzHz, 0, level, {}};
}

// The envelope is a share of 2^32, cut to a gain of 65536. With an attack of 64 samples and a
// level of 8000, position 31 gives gain 32768 and loudness 4000. A squared fade turns that same
// gain into 16384. The lower bound of 0 serves the position just past the last sample, which
// `startStretch` asks for.
std::int32_t Synth::loudnessAt(const Voice& voice, std::int64_t position) {
    const std::int64_t whole = std::int64_t{1} << 32;
    const std::int64_t envelope = position < voice.attack
                                      ? (position + 1) * voice.rise
                                      : std::max<std::int64_t>(0, whole - (position + 1 - voice.attack) * voice.fall);
    std::int64_t gain = std::min(envelope, whole) >> 16;  // of 65536
    if (voice.fade == Fade::Squared && position >= voice.attack) gain = gain * gain >> 16;
    return static_cast<std::int32_t>(voice.level * gain >> 16);
}

// Needs a position below the length, or `stretchLeft` would be 0 and divide. Ends lie at multiples
// of 64 of the note's own position, at the attack's end and at the note's end: an attack of 96
// gives 0 to 64, 64 to 96, 96 to 128. They do not depend on how the caller splits its renders.
void Synth::startStretch(Voice& voice) {
    const std::int64_t from = voice.position;
    const std::int64_t end = std::min((from / stretchSamples + 1) * stretchSamples,
                                      from < voice.attack ? voice.attack : voice.length);
    const std::int64_t start = loudnessAt(voice, from), finish = loudnessAt(voice, end);
    voice.stretchLeft = end - from;
    voice.loudness = static_cast<std::int32_t>(start << 16);
    voice.loudnessStep = static_cast<std::int32_t>(((finish - start) << 16) / voice.stretchLeft);
    // Worked out from the position, not added up, so no rounding gathers from stretch to stretch.
    voice.phaseStep = static_cast<std::uint32_t>((voice.step + from * voice.stepChange) >> 16);
}

void Synth::addVoice(Voice& voice, std::int16_t* mix, std::size_t count) {
    for (std::size_t i = 0; i < count && voice.active; ++i) {
        if (voice.wait > 0) {
            --voice.wait;
            continue;
        }
        // Noticed only when a sample past the end is wanted, so a note that ends exactly with a
        // render stays active until the next one.
        if (voice.position >= voice.length) {
            voice.active = false;
            break;
        }
        if (voice.stretchLeft == 0) startStretch(voice);
        std::int32_t sample = 0;
        if (voice.noise) {
            sample = (*voice.noise)[voice.noiseAt];
            voice.noiseAt = voice.noiseAt + 1 == voice.noise->size() ? 0 : voice.noiseAt + 1;
        } else {
            sample = toneSample(voice.wave, voice.phase);
            voice.phase += voice.phaseStep;
        }
        if (voice.cutoff > 0) sample = voice.filter.run(sample, voice.cutoff);
        mix[i] = addSaturated(mix[i], sample * (voice.loudness >> 16) >> 15);
        voice.loudness += voice.loudnessStep;
        --voice.stretchLeft;
        ++voice.position;
    }
}

// The layer's sample at `at` in its loop, its level having moved on.
std::int32_t Synth::layerSample(EngineLayer& layer, std::size_t at) const {
    layer.level = approach(layer.level, layer.target, engineLevelStep(rate));
    // The test for 0 also guards the pointer: a layer that never had a tone has no loop.
    return layer.level == 0 ? 0 : (*layer.loop)[at] * layer.level >> 15;
}

void Synth::addEngine(std::int16_t* mix, std::size_t count) {
    for (std::size_t i = 0; i < count; ++i) {
        const std::size_t at = (enginePosition + i) % loopLength();
        mix[i] = addSaturated(mix[i], layerSample(engine, at));
        mix[i] = addSaturated(mix[i], layerSample(fading, at));
    }
}

std::int32_t Synth::turningSample(std::uint32_t wobbleStep, std::uint32_t humStep) {
    turningLevel = approach(turningLevel, turningOn ? turningTop : 0, turningLevelStep(rate));
    const std::int32_t hum = turningHum(turningLevel, wobblePhase, turningPhase);
    wobblePhase += wobbleStep;
    turningPhase += humStep;
    return hum;
}

void Synth::addTurning(std::int16_t* mix, std::size_t count) {
    // Switched off, the hum still has to fade, so both the level and the switch must be at rest.
    if (turningLevel == 0 && !turningOn) return;
    const std::uint32_t wobbleStep = phaseStep(wobbleHz * 1000, rate), humStep = phaseStep(turningHz * 1000, rate);
    for (std::size_t i = 0; i < count; ++i) mix[i] = addSaturated(mix[i], turningSample(wobbleStep, humStep));
}

// Each voice that sounds: its kept note's samples, or its note made by the
// block loops or the plain ones.
void Synth::addVoices(std::int16_t* mix, std::size_t count, bool inBlocks) {
    for (Voice& voice : voices) {
        if (!voice.active) continue;
        // Kept samples come first, even if the block loops were switched off after the note
        // started.
        if (voice.kept) {
            addKept(voice, mix, count);
        } else if (inBlocks) {
            addVoiceBlock(voice, mix, count);
        } else {
            addVoice(voice, mix, count);
        }
    }
}

// Each addition saturates, so the order counts: 30000 + 10000 - 10000 gives 22767, not 30000.
// Another path needs the same order to give the same samples.
void Synth::addPlain(std::int16_t* mix, std::size_t count) {
    std::fill_n(mix, count, 0);
    addEngine(mix, count);
    addTurning(mix, count);
    addVoices(mix, count, false);
}

void Synth::render(std::int16_t* out, std::size_t count) {
    // Nothing sounding, or the engine alone and steady, stays so to the end.
    if (blockLoops && (idle() || engineAlone())) {
        if (idle()) {
            std::fill_n(out, count, std::int16_t{0});
        } else {
            steadyEngine(out, count);
        }
        // Moves on in silence too, so the engine's place in its loop depends only on the samples
        // made.
        enginePosition = (enginePosition + count) % loopLength();
        return;
    }
    // A block at a time, the samples themselves the mix.
    for (std::size_t done = 0; done < count;) {
        const std::size_t n = std::min(blockSamples, count - done);
        if (blockLoops) {
            addBlocks(out + done, n);
        } else {
            addPlain(out + done, n);
        }
        enginePosition = (enginePosition + n) % loopLength();
        done += n;
    }
}

}  // namespace synth
