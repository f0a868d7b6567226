#include "sound/synth.h"

#include <algorithm>

namespace synth {

namespace {

// How fast the engine and the turn hum follow their targets: from silence to
// full level in about 4 ms, so that each frame's change is heard at once but
// does not click.
constexpr std::int32_t levelStepsToFull = 192;
constexpr int turningHz = 150;
constexpr int wobbleHz = 9;
constexpr std::int32_t turningPeak = 3500;

std::int32_t waveSample(Wave wave, std::uint32_t phase, Noise& noise) {
    switch (wave) {
    case Wave::Square: return square(phase);
    case Wave::Triangle: return triangle(phase);
    case Wave::Sawtooth: return sawtooth(phase);
    case Wave::Sine: return sine(phase);
    case Wave::Noise: return noise.next();
    }
    return 0;
}

// Moves `value` towards `target` by at most `step`.
std::int32_t approach(std::int32_t value, std::int32_t target, std::int32_t step) {
    if (value < target) return std::min(value + step, target);
    return std::max(value - step, target);
}

std::int16_t clampToSample(std::int32_t value) {
    return static_cast<std::int16_t>(std::clamp<std::int32_t>(value, -32767, 32767));
}

}  // namespace

Synth::Synth(int sampleRate, int volumePercent)
    : rate(sampleRate), volume(std::clamp(volumePercent, 0, 100) * 256 / 100) {}

std::int64_t Synth::samplesOf(int milliseconds) const {
    return static_cast<std::int64_t>(milliseconds) * rate / 1000;
}

void Synth::play(std::span<const Note> notes) {
    for (const Note& note : notes) start(freeVoice(), note);
}

Synth::Voice& Synth::freeVoice() {
    auto remaining = [](const Voice& v) { return v.active ? v.wait + v.length - v.position : 0; };
    return *std::min_element(voices.begin(), voices.end(),
                             [&](const Voice& a, const Voice& b) { return remaining(a) < remaining(b); });
}

void Synth::start(Voice& voice, const Note& note) {
    voice = Voice{};
    voice.active = true;
    voice.wait = samplesOf(note.delayMs);
    voice.length = std::max<std::int64_t>(1, samplesOf(note.lengthMs));
    voice.attack = std::clamp<std::int64_t>(samplesOf(note.attackMs), 1, voice.length);
    voice.step = static_cast<std::int64_t>(phaseStep(static_cast<std::int64_t>(note.fromHz) * 1000, rate)) << 16;
    const std::int64_t endStep = static_cast<std::int64_t>(phaseStep(static_cast<std::int64_t>(note.toHz) * 1000, rate))
                                 << 16;
    voice.stepChange = (endStep - voice.step) / voice.length;
    voice.rise = (std::int64_t{1} << 32) / voice.attack;
    voice.fall = (std::int64_t{1} << 32) / std::max<std::int64_t>(1, voice.length - voice.attack);
    voice.wave = note.wave;
    voice.fade = note.fade;
    voice.level = std::clamp(note.level, 0, fullScale);
    voice.cutoff = note.cutoffHz > 0 ? lowPassCoefficient(note.cutoffHz, rate) : 0;
    voice.noise.reseed(0x9E3779B9u * ++started);
}

bool Synth::idle() const {
    return engineLevel == 0 && engineTarget.level == 0 && turningLevel == 0 && !turningOn &&
           std::none_of(voices.begin(), voices.end(), [](const Voice& v) { return v.active; });
}

void Synth::setEngine(const EngineTone& tone) {
    // Falling silent, the engine keeps its sound while it fades.
    if (tone.level == 0) {
        engineTarget.level = 0;
        return;
    }
    engineTarget = tone;
    engineTargetCutoff = lowPassCoefficient(tone.cutoffHz, rate);
    engineStep = phaseStep(static_cast<std::int64_t>(tone.buzzHz) * 1000, rate);
}

void Synth::addVoice(Voice& voice, Block& mix, std::size_t count) {
    for (std::size_t i = 0; i < count && voice.active; ++i) {
        if (voice.wait > 0) {
            --voice.wait;
            continue;
        }
        if (voice.position == voice.attack) voice.envelope = std::int64_t{1} << 32;
        if (voice.position++ >= voice.length) {
            voice.active = false;
            break;
        }
        voice.envelope = std::max<std::int64_t>(0, voice.envelope + (voice.position <= voice.attack ? voice.rise : -voice.fall));
        std::int64_t envelope = voice.envelope >> 16;  // of 65536
        if (voice.fade == Fade::Squared && voice.position > voice.attack) envelope = envelope * envelope >> 16;
        std::int32_t sample = waveSample(voice.wave, voice.phase, voice.noise);
        voice.phase += static_cast<std::uint32_t>(voice.step >> 16);
        voice.step += voice.stepChange;
        if (voice.cutoff > 0) sample = voice.filter.run(sample, voice.cutoff);
        mix[i] += static_cast<std::int32_t>((static_cast<std::int64_t>(sample) * voice.level >> 15) * envelope >> 16);
    }
}

void Synth::addEngine(Block& mix, std::size_t count) {
    const std::int32_t step = std::max(1, fullScale / levelStepsToFull * 48000 / rate);
    if (engineLevel == 0 && engineTarget.level == 0) return;
    if (buzzCutoff == 0) buzzCutoff = lowPassCoefficient(400, rate);
    for (std::size_t i = 0; i < count; ++i) {
        engineLevel = approach(engineLevel, engineTarget.level, step);
        engineCutoff = engineCutoff == 0 ? engineTargetCutoff : approach(engineCutoff, engineTargetCutoff, 8);
        const std::int32_t roar = engineFilter.run(engineNoise.next(), engineCutoff);
        const std::int32_t buzz = buzzFilter.run(sawtooth(enginePhase), buzzCutoff);
        enginePhase += engineStep;
        // The filtered noise loses level as the cut-off falls: made up here.
        const std::int32_t mixed = std::clamp(roar * 3 + buzz / 2, -65534, 65534);
        mix[i] += static_cast<std::int32_t>(static_cast<std::int64_t>(mixed) * engineLevel >> 16);
    }
}

void Synth::addTurning(Block& mix, std::size_t count) {
    const std::int32_t step = std::max(1, turningPeak / levelStepsToFull * 48000 / rate);
    if (turningLevel == 0 && !turningOn) return;
    const std::uint32_t wobbleStep = phaseStep(wobbleHz * 1000, rate), humStep = phaseStep(turningHz * 1000, rate);
    for (std::size_t i = 0; i < count; ++i) {
        turningLevel = approach(turningLevel, turningOn ? turningPeak : 0, step);
        const std::int32_t wobble = (triangle(wobblePhase) + fullScale) / 2;  // 0..32767
        wobblePhase += wobbleStep;
        const std::int32_t hum = triangle(turningPhase);
        turningPhase += humStep;
        const std::int64_t level = static_cast<std::int64_t>(turningLevel) * (16384 + wobble / 2) >> 15;
        mix[i] += static_cast<std::int32_t>(static_cast<std::int64_t>(hum) * level >> 15);
    }
}

void Synth::render(std::int16_t* out, std::size_t count) {
    Block mix;
    for (std::size_t done = 0; done < count;) {
        const std::size_t n = std::min(blockSamples, count - done);
        std::fill_n(mix.begin(), n, 0);
        addEngine(mix, n);
        addTurning(mix, n);
        for (Voice& voice : voices)
            if (voice.active) addVoice(voice, mix, n);
        for (std::size_t i = 0; i < n; ++i)
            out[done + i] = clampToSample(static_cast<std::int32_t>(static_cast<std::int64_t>(mix[i]) * volume >> 8));
        done += n;
    }
}

}  // namespace synth
