// The synthesiser: a few voices that play notes (a waveform or noise with a
// pitch sweep, an envelope and a low-pass filter; a noise is read, filtered,
// from a loop made once for its cut-off), the engine's roar and the
// hum of the separation turn, mixed into 16-bit mono samples.
//
// Everything is whole-number arithmetic: the same calls, in the same order
// and with the same sample counts between them, give the same samples on
// every build. A note's own samples depend on the note alone (and the rate
// and the volume): each time it is played it sounds the same.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>
#include <span>

#include "sound/engine_levels.h"
#include "sound/engine_loops.h"
#include "sound/kept_notes.h"
#include "sound/note.h"
#include "sound/oscillators.h"

namespace synth {

// The engine's sound while it fires: `level` 0 is silent, 32767 the loudest.
// Noise through a low-pass at `cutoffHz` and a low buzz at `buzzHz`, played
// from the tone's loop (sound/engine_loops.h).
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
    // Off, the samples are made one at a time by the plain loops; on (the
    // default), a block at a time by loops made for the case at hand. The
    // samples are the same either way.
    void useBlockLoops(bool on) { blockLoops = on; }
    // Off, the engine's loop of a tone is made afresh at each change of tone
    // instead of kept: the same samples, only slower.
    void keepEngineLoops(bool on) { engineLoops.keep(on); }
    // On (the default, with the block loops), the steady engine's loop at its
    // level is made once and kept (sound/engine_levels.h), and the engine
    // sounds by copying it; off, its loop is scaled as it plays. The samples
    // are the same.
    void keepEngineLevels(bool on) { engineLevels.keep(on); }
    // On (the default, with the block loops), a note's samples are made
    // whole by the block loops the first time it is played and kept
    // (sound/kept_notes.h), and a voice playing it only adds them into the
    // mix; off, each voice makes its note's samples as it goes. Either takes
    // effect from the next note played: the samples are the same.
    void keepNotes(bool on) { keptNotes.keep(on); }
    // True when nothing sounds and nothing is about to.
    bool idle() const;

    static constexpr std::size_t voiceCount = 16;
    static constexpr std::size_t longestStretch = 64;  // of a note's loudness and pitch, in samples

private:
    // A note's loudness and pitch go in stretches of at most `stretchSamples`
    // samples (and none across the end of its attack): the loudness straight
    // from its envelope at the stretch's start to its envelope at the end,
    // the pitch steady at the start's. Within a stretch each sample is then
    // the one before moved on by the same steps.
    static constexpr std::int64_t stretchSamples = longestStretch;
    struct Voice {
        bool active = false;
        std::int64_t wait = 0, length = 0, attack = 0, position = 0;
        std::int64_t rise = 0, fall = 0;        // the envelope's change (of 2^32) a sample in the attack, after it
        std::uint32_t phase = 0;
        std::int64_t step = 0, stepChange = 0;  // phase step in 1/65536ths at the start, and its change a sample
        Wave wave = Wave::Square;
        Fade fade = Fade::Linear;
        std::int32_t level = 0, cutoff = 0;    // a noise's cut-off is in its loop
        LowPass filter;
        std::shared_ptr<const EngineLoop> noise;  // filtered already
        std::size_t noiseAt = 0;                  // where it goes on
        std::shared_ptr<const NoteSamples> kept;  // its samples made already, if they are
        // The stretch under way: samples left, loudness (0 to the level,
        // times 65536) and its change a sample, phase step.
        std::int64_t stretchLeft = 0;
        std::int32_t loudness = 0, loudnessStep = 0;
        std::uint32_t phaseStep = 0;
    };
    // The voice's loudness (0 to its level) at `position`.
    static std::int32_t loudnessAt(const Voice& voice, std::int64_t position);
    static void startStretch(Voice& voice);

    static constexpr std::size_t blockSamples = 256;
    // A block of the mix, within 16 bits: each sound is added into it with
    // saturation, and it is the samples themselves.
    using Block = std::array<std::int16_t, blockSamples>;
    std::int64_t samplesOf(int milliseconds) const;
    void start(Voice& voice, const Note& note);
    // The kept notes (sound/synth_kept.cpp).
    NoteSamples made(const Note& note);
    static void addKept(Voice& voice, std::int16_t* mix, std::size_t count);
    Voice& freeVoice();
    void addVoice(Voice& voice, std::int16_t* mix, std::size_t count);
    // The engine: its tone's loop at a level that follows the tone's; at a
    // change of tone the old loop fades out while the new one fades in.
    struct EngineLayer {
        std::shared_ptr<const EngineLoop> loop;
        int cutoffHz = 0, buzzHz = 0;
        std::int32_t level = 0, target = 0;
        std::shared_ptr<const EngineLoop> atLevel;  // its loop at `level`, if kept
    };
    std::size_t loopLength() const { return loopSamples; }
    std::int32_t layerSample(EngineLayer& layer, std::size_t at) const;
    void addEngine(std::int16_t* mix, std::size_t count);
    void addTurning(std::int16_t* mix, std::size_t count);
    void addPlain(std::int16_t* mix, std::size_t count);
    void addVoices(std::int16_t* mix, std::size_t count, bool inBlocks);
    std::int32_t turningSample(std::uint32_t wobbleStep, std::uint32_t humStep);

    // The same, a block at a time (sound/synth_blocks.cpp).
    template <Wave wave, bool filtered, typename Add>
    static void tone(Voice& voice, std::size_t count, Add add);
    template <Wave wave, bool filtered>
    static void voiceStretch(Voice& voice, std::int16_t* mix, std::size_t count);
    static void addVoiceBlock(Voice& voice, std::int16_t* mix, std::size_t count);
    void addLayerBlock(EngineLayer& layer, std::int16_t* mix, std::size_t count) const;
    const EngineLoop* engineAtLevel();
    bool startMix(std::int16_t* mix, std::size_t count);
    bool engineAlone() const;
    void steadyEngine(std::int16_t* out, std::size_t count);
    void addTurningBlock(std::int16_t* mix, std::size_t count);
    void addBlocks(std::int16_t* mix, std::size_t count);
    bool blockLoops = true;

    // A level, 0 to 32767, at the volume: each sound is made at its level so,
    // and the mix is as loud as the sounds in it.
    std::int32_t atVolume(int level) const { return std::clamp(level, 0, fullScale) * volume >> 8; }

    int rate;
    std::int32_t volume;  // of 256
    std::int32_t turningTop;  // the turn hum's level at the volume
    std::array<Voice, voiceCount> voices{};
    KeptNotes keptNotes;

    EngineLoops engineLoops;
    EngineLevels engineLevels;
    std::size_t loopSamples;
    EngineLayer engine, fading;
    std::size_t enginePosition = 0;  // in every loop, moving on with every sample made

    bool turningOn = false;
    std::int32_t turningLevel = 0;
    std::uint32_t turningPhase = 0, wobblePhase = 0;
};

}  // namespace synth
