// The synthesiser: a few voices that play notes (a waveform or noise with a
// pitch sweep, an envelope and a low-pass filter), the engine's roar and the
// hum of the separation turn, mixed into 16-bit mono samples.
//
// Everything is whole-number arithmetic: the same calls, in the same order
// and with the same sample counts between them, give the same samples on
// every build.
#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "sound/oscillators.h"

namespace synth {

enum class Wave : std::uint8_t { Square, Triangle, Sawtooth, Sine, Noise };
enum class Fade : std::uint8_t { Linear, Squared };  // how a note dies away after its attack

// One note of a sound: after `delayMs`, `lengthMs` long, rising over
// `attackMs` and then fading to nothing; the pitch sweeps from `fromHz` to
// `toHz`; `level` is the peak, 0 to 32767; `cutoffHz` 0 leaves it unfiltered.
struct Note {
    int delayMs = 0;
    int lengthMs = 100;
    int attackMs = 2;
    Wave wave = Wave::Square;
    int fromHz = 440, toHz = 440;
    int level = 8000;
    Fade fade = Fade::Linear;
    int cutoffHz = 0;
};

// The engine's sound while it fires: `level` 0 is silent. Noise through a
// low-pass at `cutoffHz` and a low buzz at `buzzHz`.
struct EngineTone {
    int level = 0;
    int cutoffHz = 800;
    int buzzHz = 60;
    friend bool operator==(const EngineTone&, const EngineTone&) = default;
};

class Synth {
public:
    Synth(int sampleRate, int volumePercent);

    // Starts every note of a sound; a sound that finds all voices busy takes
    // the ones closest to their end.
    void play(std::span<const Note> notes);
    void setEngine(const EngineTone& tone);
    void setTurning(bool on) { turningOn = on; }

    // The next `count` samples.
    void render(std::int16_t* out, std::size_t count);

    int sampleRate() const { return rate; }
    // True when nothing sounds and nothing is about to.
    bool idle() const;

    static constexpr std::size_t voiceCount = 16;

private:
    struct Voice {
        bool active = false;
        std::int64_t wait = 0, length = 0, attack = 0, position = 0;
        std::int64_t envelope = 0;              // of 2^32
        std::int64_t rise = 0, fall = 0;        // its change a sample in the attack, after it
        std::uint32_t phase = 0;
        std::int64_t step = 0, stepChange = 0;  // phase step in 1/65536ths, and its change a sample
        Wave wave = Wave::Square;
        Fade fade = Fade::Linear;
        std::int32_t level = 0, cutoff = 0;
        LowPass filter;
        Noise noise;
    };

    std::int64_t samplesOf(int milliseconds) const;
    void start(Voice& voice, const Note& note);
    Voice& freeVoice();
    static constexpr std::size_t blockSamples = 256;
    using Block = std::array<std::int32_t, blockSamples>;
    void addVoice(Voice& voice, Block& mix, std::size_t count);
    void addEngine(Block& mix, std::size_t count);
    void addTurning(Block& mix, std::size_t count);

    int rate;
    std::int32_t volume;  // of 256
    std::array<Voice, voiceCount> voices{};
    std::uint32_t started = 0;  // notes started so far, to seed their noise

    EngineTone engineTarget;
    std::int32_t engineTargetCutoff = 0, buzzCutoff = 0;
    std::uint32_t engineStep = 0;
    std::int32_t engineLevel = 0, engineCutoff = 0;
    std::uint32_t enginePhase = 0;
    LowPass engineFilter, buzzFilter;
    Noise engineNoise{0x1234567u};

    bool turningOn = false;
    std::int32_t turningLevel = 0;
    std::uint32_t turningPhase = 0, wobblePhase = 0;
};

}  // namespace synth
