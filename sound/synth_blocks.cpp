// The synthesiser's block loops: the same samples as its plain loops
// (sound/synth.cpp), made a stretch at a time by loops that know the
// stretch's waveform, filter and envelope, so that nothing is decided per
// sample; a voice's wait and a steady engine or hum need no decisions at all,
// and a steady engine is only its loop at its level, copied.
#include <algorithm>
#include <array>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "sound/synth.h"
#include "sound/synth_parts.h"

namespace synth {

namespace {

// The sine of each top half of a phase, which is all that it depends on:
// looked up, it costs a load instead of its arithmetic.
const std::array<std::int16_t, 65536>& sines() {
    static const auto table = [] {
        std::array<std::int16_t, 65536> t{};
        for (std::uint32_t i = 0; i < t.size(); ++i) t[i] = static_cast<std::int16_t>(sine(i << 16));
        return t;
    }();
    return table;
}

template <Wave wave>
std::int32_t oscillator(std::uint32_t phase) {
    if constexpr (wave == Wave::Square) return square(phase);
    if constexpr (wave == Wave::Triangle) return triangle(phase);
    if constexpr (wave == Wave::Sawtooth) return sawtooth(phase);
    if constexpr (wave == Wave::Sine) return sines()[phase >> 16];
}

// A stretch's samples, and their loudness, in 16 bits each, so that the
// compiler multiplies eight at a time.
using Shorts = std::array<std::int16_t, Synth::longestStretch>;

// `each(i, k)` for i from 0 to `count`, k samples after the group's first
// (0 to 7): eight at a time, then one at a time, `next(k)` moving the
// steady steps on by k samples after each.
template <typename Each, typename Next>
inline void inSteadyGroups(std::size_t count, Each each, Next next) {
    constexpr std::size_t group = 8;
    std::size_t i = 0;
    for (; i + group <= count; i += group) {
        for (std::size_t k = 0; k < group; ++k) each(i + k, static_cast<std::int32_t>(k));
        next(std::int32_t{group});
    }
    for (; i < count; ++i) {
        each(i, 0);
        next(1);
    }
}

}  // namespace

// A tone's samples of a stretch, handed to `add`: unfiltered, eight at a
// time; filtered, one after the other through the filter.
template <Wave wave, bool filtered, typename Add>
void Synth::tone(Voice& voice, std::size_t count, Add add) {
    Shorts sound;
    if constexpr (wave == Wave::Sine && !filtered) {
        const std::array<std::int16_t, 65536>& sine = sines();
        std::uint32_t phase = voice.phase;
        for (std::size_t i = 0; i < count; ++i) {
            sound[i] = sine[phase >> 16];
            phase += voice.phaseStep;
        }
        voice.phase = phase;
    } else if constexpr (!filtered) {
        const std::uint32_t phaseStep = voice.phaseStep;
        inSteadyGroups(
            count,
            [&](std::size_t i, std::int32_t k) {
                sound[i] = static_cast<std::int16_t>(oscillator<wave>(voice.phase + static_cast<std::uint32_t>(k) * phaseStep));
            },
            [&](std::int32_t k) { voice.phase += static_cast<std::uint32_t>(k) * phaseStep; });
    } else {
        std::uint32_t phase = voice.phase;
        LowPass filter = voice.filter;
        for (std::size_t i = 0; i < count; ++i) {
            sound[i] = static_cast<std::int16_t>(filter.run(oscillator<wave>(phase), voice.cutoff));
            phase += voice.phaseStep;
        }
        voice.phase = phase;
        voice.filter = filter;
    }
    add(sound.data(), 0, count);
}

// `count` samples of a voice, all within its stretch: their loudness, then
// the samples, straight from the noise's loop or made by `tone`, times it.
template <Wave wave, bool filtered>
void Synth::voiceStretch(Voice& voice, std::int16_t* mix, std::size_t count) {
    Shorts loudness;
    const std::int32_t step = voice.loudnessStep;
    inSteadyGroups(
        count, [&](std::size_t i, std::int32_t k) { loudness[i] = static_cast<std::int16_t>((voice.loudness + k * step) >> 16); },
        [&](std::int32_t k) { voice.loudness += k * step; });
    // At the loudness, into the mix.
    auto add = [&](const std::int16_t* sound, std::size_t from, std::size_t n) {
        Shorts heard;
        const std::int16_t* gain = loudness.data() + from;
        inGroupsOfEight(n, [&](std::size_t i) { heard[i] = static_cast<std::int16_t>(sound[i] * gain[i] >> 15); });
        addInto(mix + from, heard.data(), n);
    };
    if constexpr (wave == Wave::Noise) {
        const EngineLoop& loop = *voice.noise;
        for (std::size_t i = 0; i < count;) {
            const std::size_t n = std::min(count - i, loop.size() - voice.noiseAt);
            add(loop.data() + voice.noiseAt, i, n);
            voice.noiseAt = voice.noiseAt + n == loop.size() ? 0 : voice.noiseAt + n;
            i += n;
        }
    } else {
        tone<wave, filtered>(voice, count, add);
    }
    voice.stretchLeft -= static_cast<std::int64_t>(count);
    voice.position += static_cast<std::int64_t>(count);
}

void Synth::addVoiceBlock(Voice& voice, std::int16_t* mix, std::size_t count) {
    using Loop = void (*)(Voice&, std::int16_t*, std::size_t);
    // By waveform, then unfiltered or filtered.
    static constexpr std::array<std::array<Loop, 2>, 5> loops = {{
        {&voiceStretch<Wave::Square, false>, &voiceStretch<Wave::Square, true>},
        {&voiceStretch<Wave::Triangle, false>, &voiceStretch<Wave::Triangle, true>},
        {&voiceStretch<Wave::Sawtooth, false>, &voiceStretch<Wave::Sawtooth, true>},
        {&voiceStretch<Wave::Sine, false>, &voiceStretch<Wave::Sine, true>},
        {&voiceStretch<Wave::Noise, false>, &voiceStretch<Wave::Noise, false>},
    }};
    const Loop loop = loops[static_cast<std::size_t>(voice.wave)][voice.cutoff > 0 ? 1 : 0];

    std::size_t done = static_cast<std::size_t>(std::min<std::int64_t>(voice.wait, static_cast<std::int64_t>(count)));
    voice.wait -= static_cast<std::int64_t>(done);
    while (done < count) {
        if (voice.position >= voice.length) {
            voice.active = false;
            return;
        }
        if (voice.stretchLeft == 0) startStretch(voice);
        const std::size_t n = static_cast<std::size_t>(std::min<std::int64_t>(voice.stretchLeft, static_cast<std::int64_t>(count - done)));
        loop(voice, mix + done, n);
        done += n;
    }
}

void loopAtLevel(std::int16_t* __restrict out, const std::int16_t* __restrict loop, std::size_t count,
                 std::int32_t level) {
    const auto gain = static_cast<std::int16_t>(level);
    inGroupsOfEight(count, [=](std::size_t i) { out[i] = static_cast<std::int16_t>(loop[i] * gain >> 15); });
}

void Synth::addLayerBlock(EngineLayer& layer, std::int16_t* mix, std::size_t count) const {
    // Following its target, one sample at a time; then steady, a stretch of
    // the loop at a time.
    std::size_t i = 0;
    for (; i < count && layer.level != layer.target; ++i)
        mix[i] = addSaturated(mix[i], layerSample(layer, (enginePosition + i) % loopLength()));
    if (layer.level == 0) return;
    while (i < count) {
        const std::size_t at = (enginePosition + i) % loopLength();
        const std::size_t n = std::min(count - i, loopLength() - at);
        Block heard;
        loopAtLevel(heard.data(), layer.loop->data() + at, n, layer.level);
        addInto(mix + i, heard.data(), n);
        i += n;
    }
}

// The steady engine's loop at its level, made the first time that level is
// heard steady and kept; null when the levels are not kept.
const EngineLoop* Synth::engineAtLevel() {
    if (!engineLevels.keeping()) {
        engine.atLevel.reset();
        return nullptr;
    }
    if (!engine.atLevel) {
        engine.atLevel = engineLevels.of(engine.cutoffHz, engine.buzzHz, engine.level, [&] {
            EngineLoop loop(engine.loop->size());
            loopAtLevel(loop.data(), engine.loop->data(), loop.size(), engine.level);
            return loop;
        });
    }
    return engine.atLevel.get();
}

// The steady engine's `count` samples from `enginePosition` into `out`: its
// loop at its level copied, or scaled as it goes.
void Synth::steadyEngine(std::int16_t* out, std::size_t count) {
    const EngineLoop* atLevel = engineAtLevel();
    for (std::size_t i = 0; i < count;) {
        const std::size_t at = (enginePosition + i) % loopLength();
        const std::size_t n = std::min(count - i, loopLength() - at);
        if (atLevel) {
            std::copy_n(atLevel->data() + at, n, out + i);
        } else {
            loopAtLevel(out + i, engine.loop->data() + at, n, engine.level);
        }
        i += n;
    }
}

// The mix's first sound: the engine, steady and heard, put in it, so that
// the mix needs no clearing; else silence. True when the engine is in.
bool Synth::startMix(std::int16_t* mix, std::size_t count) {
    if (engine.level != engine.target || engine.level == 0) {
        std::fill_n(mix, count, 0);
        return false;
    }
    steadyEngine(mix, count);
    return true;
}

bool Synth::engineAlone() const {
    return engine.level == engine.target && engine.level > 0 && fading.level == 0 && turningLevel == 0 && !turningOn &&
           std::none_of(voices.begin(), voices.end(), [](const Voice& v) { return v.active; });
}

void Synth::addTurningBlock(std::int16_t* mix, std::size_t count) {
    if (turningLevel == 0 && !turningOn) return;
    const std::uint32_t wobbleStep = phaseStep(wobbleHz * 1000, rate), humStep = phaseStep(turningHz * 1000, rate);
    const std::int32_t target = turningOn ? turningTop : 0;
    std::size_t i = 0;
    for (; i < count && turningLevel != target; ++i) mix[i] = addSaturated(mix[i], turningSample(wobbleStep, humStep));
    const std::uint32_t left = static_cast<std::uint32_t>(count - i);
    if (turningLevel != 0) {
        std::uint32_t wobble = wobblePhase, hum = turningPhase;
        for (; i < count; ++i) {
            mix[i] = addSaturated(mix[i], turningHum(turningLevel, wobble, hum));
            wobble += wobbleStep;
            hum += humStep;
        }
    }
    // Heard or not, the hum's phases turn on.
    wobblePhase += left * wobbleStep;
    turningPhase += left * humStep;
}

void addInto(std::int16_t* mix, const std::int16_t* sound, std::size_t count) {
    std::size_t i = 0;
#if defined(__SSE2__)
    for (; i + 8 <= count; i += 8) {
        const __m128i to = _mm_loadu_si128(reinterpret_cast<const __m128i*>(mix + i));
        const __m128i from = _mm_loadu_si128(reinterpret_cast<const __m128i*>(sound + i));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(mix + i), _mm_adds_epi16(to, from));
    }
#endif
    for (; i < count; ++i) mix[i] = addSaturated(mix[i], sound[i]);
}

void Synth::addBlocks(std::int16_t* mix, std::size_t count) {
    if (!startMix(mix, count)) addLayerBlock(engine, mix, count);
    addLayerBlock(fading, mix, count);
    addTurningBlock(mix, count);
    addVoices(mix, count, true);
}

}  // namespace synth
