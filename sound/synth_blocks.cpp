// The synthesiser's block loops: the same samples as its plain loops
// (sound/synth.cpp), made a stretch at a time by loops that know the
// stretch's waveform, filter and envelope, so that nothing is decided per
// sample; a voice's wait and a steady engine or hum need no decisions at all,
// and a steady engine is only its loop scaled.
#include <algorithm>
#include <array>

#include "sound/synth.h"
#include "sound/synth_parts.h"

namespace synth {

namespace {

template <Wave wave>
std::int32_t oscillator(std::uint32_t phase, Noise& noise) {
    if constexpr (wave == Wave::Square) return square(phase);
    if constexpr (wave == Wave::Triangle) return triangle(phase);
    if constexpr (wave == Wave::Sawtooth) return sawtooth(phase);
    if constexpr (wave == Wave::Sine) return sine(phase);
    if constexpr (wave == Wave::Noise) return noise.next();
}

}  // namespace

// `count` samples of a voice that stay within its attack or within its fall.
template <Wave wave, bool filtered, Synth::Stretch stretch>
void Synth::voiceStretch(Voice& voice, std::int32_t* mix, std::size_t count) {
    // Held here, apart from `mix`, so that they stay in registers.
    std::int64_t envelope = voice.envelope, step = voice.step;
    std::uint32_t phase = voice.phase;
    Noise noise = voice.noise;
    LowPass filter = voice.filter;
    const std::int64_t rise = voice.rise, fall = voice.fall, stepChange = voice.stepChange;
    const std::int32_t level = voice.level, cutoff = voice.cutoff;
    for (std::size_t i = 0; i < count; ++i) {
        std::int64_t gain;  // of 65536
        if constexpr (stretch == Stretch::Attack) {
            envelope += rise;
            gain = envelope >> 16;
        } else {
            envelope = std::max<std::int64_t>(0, envelope - fall);
            gain = envelope >> 16;
            if constexpr (stretch == Stretch::SquaredFall) gain = gain * gain >> 16;
        }
        std::int32_t sample = oscillator<wave>(phase, noise);
        if constexpr (wave != Wave::Noise) {  // noise has no pitch
            phase += static_cast<std::uint32_t>(step >> 16);
            step += stepChange;
        }
        if constexpr (filtered) sample = filter.run(sample, cutoff);
        // The sample and the level are within 32767, the gain within 65536:
        // the products fit in 32 bits.
        const std::int32_t voiced = sample * level >> 15;
        mix[i] += voiced * static_cast<std::int32_t>(gain) >> 16;
    }
    voice.noise = noise;
    voice.filter = filter;
    voice.envelope = envelope;
    voice.step = step;
    voice.phase = phase;
    voice.position += static_cast<std::int64_t>(count);
}

void Synth::addVoiceBlock(Voice& voice, Block& mix, std::size_t count) {
    using Loop = void (*)(Voice&, std::int32_t*, std::size_t);
    // By waveform, then unfiltered or filtered, then the stretch.
    static constexpr std::array<std::array<std::array<Loop, 3>, 2>, 5> loops = [] {
        std::array<std::array<std::array<Loop, 3>, 2>, 5> table{};
        auto fill = [&]<Wave wave>() {
            auto& row = table[static_cast<std::size_t>(wave)];
            row[0] = {&voiceStretch<wave, false, Stretch::Attack>, &voiceStretch<wave, false, Stretch::Fall>,
                      &voiceStretch<wave, false, Stretch::SquaredFall>};
            row[1] = {&voiceStretch<wave, true, Stretch::Attack>, &voiceStretch<wave, true, Stretch::Fall>,
                      &voiceStretch<wave, true, Stretch::SquaredFall>};
        };
        fill.template operator()<Wave::Square>();
        fill.template operator()<Wave::Triangle>();
        fill.template operator()<Wave::Sawtooth>();
        fill.template operator()<Wave::Sine>();
        fill.template operator()<Wave::Noise>();
        return table;
    }();
    const auto& byWave = loops[static_cast<std::size_t>(voice.wave)][voice.cutoff > 0 ? 1 : 0];

    std::size_t done = static_cast<std::size_t>(std::min<std::int64_t>(voice.wait, static_cast<std::int64_t>(count)));
    voice.wait -= static_cast<std::int64_t>(done);
    while (done < count) {
        if (voice.position >= voice.length) {
            voice.active = false;
            return;
        }
        const bool attack = voice.position < voice.attack;
        if (voice.position == voice.attack) voice.envelope = std::int64_t{1} << 32;
        const std::int64_t left = (attack ? voice.attack : voice.length) - voice.position;
        const std::size_t n = static_cast<std::size_t>(std::min<std::int64_t>(left, static_cast<std::int64_t>(count - done)));
        const Stretch stretch = attack ? Stretch::Attack : voice.fade == Fade::Squared ? Stretch::SquaredFall : Stretch::Fall;
        byWave[static_cast<std::size_t>(stretch)](voice, mix.data() + done, n);
        done += n;
    }
}

namespace {

// `count` samples of an engine's loop at `level` (0 to 32767): added to the
// mix, or, the engine sounding alone, as the samples themselves.
void addLoop(std::int32_t* mix, const std::int16_t* loop, std::size_t count, std::int32_t level) {
    const auto gain = static_cast<std::int16_t>(level);
    inGroupsOfEight(count, [=](std::size_t i) { mix[i] += loop[i] * gain >> 15; });
}
void copyLoop(std::int16_t* __restrict out, const std::int16_t* __restrict loop, std::size_t count,
              std::int32_t level) {
    const auto gain = static_cast<std::int16_t>(level);
    inGroupsOfEight(count, [=](std::size_t i) { out[i] = static_cast<std::int16_t>(loop[i] * gain >> 15); });
}

}  // namespace

void Synth::addLayerBlock(EngineLayer& layer, std::int32_t* mix, std::size_t count) const {
    // Following its target, one sample at a time; then steady, a stretch of
    // the loop at a time.
    std::size_t i = 0;
    for (; i < count && layer.level != layer.target; ++i)
        mix[i] += layerSample(layer, (enginePosition + i) % loopLength());
    if (layer.level == 0) return;
    while (i < count) {
        const std::size_t at = (enginePosition + i) % loopLength();
        const std::size_t n = std::min(count - i, loopLength() - at);
        addLoop(mix + i, layer.loop->data() + at, n, layer.level);
        i += n;
    }
}

bool Synth::engineAlone() const {
    return engine.level == engine.target && engine.level > 0 && fading.level == 0 && turningLevel == 0 && !turningOn &&
           std::none_of(voices.begin(), voices.end(), [](const Voice& v) { return v.active; });
}

// The steady engine alone: its loop scaled is the sound. Within 32767 of
// itself, it needs no clamp.
void Synth::engineAloneBlock(std::int16_t* out, std::size_t count) const {
    for (std::size_t i = 0; i < count;) {
        const std::size_t at = (enginePosition + i) % loopLength();
        const std::size_t n = std::min(count - i, loopLength() - at);
        copyLoop(out + i, engine.loop->data() + at, n, engine.level);
        i += n;
    }
}

void Synth::addTurningBlock(Block& mix, std::size_t count) {
    if (turningLevel == 0 && !turningOn) return;
    const std::uint32_t wobbleStep = phaseStep(wobbleHz * 1000, rate), humStep = phaseStep(turningHz * 1000, rate);
    const std::int32_t target = turningOn ? turningTop : 0;
    std::size_t i = 0;
    for (; i < count && turningLevel != target; ++i) mix[i] += turningSample(wobbleStep, humStep);
    const std::uint32_t left = static_cast<std::uint32_t>(count - i);
    if (turningLevel != 0) {
        std::uint32_t wobble = wobblePhase, hum = turningPhase;
        for (; i < count; ++i) {
            mix[i] += turningHum(turningLevel, wobble, hum);
            wobble += wobbleStep;
            hum += humStep;
        }
    }
    // Heard or not, the hum's phases turn on.
    wobblePhase += left * wobbleStep;
    turningPhase += left * humStep;
}

void Synth::addBlocks(Block& mix, std::size_t count) {
    addLayerBlock(engine, mix.data(), count);
    addLayerBlock(fading, mix.data(), count);
    addTurningBlock(mix, count);
    for (Voice& voice : voices)
        if (voice.active) addVoiceBlock(voice, mix, count);
}

}  // namespace synth
