// The synthesiser's block loops against its plain loops: the same calls give
// the same samples, sample for sample, and the same idleness after each
// render, over random runs of notes, engine tones, turns and render sizes.
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <vector>

#include "sound/cue_sounds.h"
#include "sound/sound_model.h"
#include "sound/synth.h"

namespace {

using synth::Note;

class Twins {
public:
    Twins(int rate, int volume) : block(rate, volume), plain(rate, volume) { plain.useBlockLoops(false); }

    template <typename Call>
    void both(Call call) {
        call(block);
        call(plain);
    }
    // Renders `count` samples with each and compares them.
    void render(std::size_t count, const std::string& where) {
        std::vector<std::int16_t> fast(count), slow(count);
        block.render(fast.data(), count);
        plain.render(slow.data(), count);
        for (std::size_t i = 0; i < count; ++i) {
            if (fast[i] != slow[i]) {
                ADD_FAILURE() << where << ": sample " << samples + i << " is " << fast[i] << ", not " << slow[i];
                mismatched = true;
                break;
            }
        }
        if (block.idle() != plain.idle()) {
            ADD_FAILURE() << where << ": idle " << block.idle() << " after sample " << samples + count;
            mismatched = true;
        }
        samples += count;
        for (std::int16_t s : slow) heard = heard || s != 0;
    }

    synth::Synth block, plain;
    std::size_t samples = 0;
    bool mismatched = false;
    bool heard = false;
};

Note randomNote(std::mt19937& random) {
    auto pick = [&](int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); };
    Note note;
    note.delayMs = pick(0, 3) == 0 ? pick(0, 300) : 0;
    note.lengthMs = pick(0, 4) == 0 ? pick(0, 3) : pick(1, 900);
    note.attackMs = pick(0, 5) == 0 ? note.lengthMs + pick(0, 5) : pick(0, 60);
    note.wave = static_cast<synth::Wave>(pick(0, 4));
    note.fromHz = pick(0, 3000);
    note.toHz = pick(0, 3) == 0 ? note.fromHz : pick(0, 3000);
    note.level = pick(-100, 33000);
    note.fade = pick(0, 1) == 0 ? synth::Fade::Linear : synth::Fade::Squared;
    note.cutoffHz = pick(0, 2) == 0 ? 0 : pick(1, 20000);
    return note;
}

synth::EngineTone randomTone(std::mt19937& random) {
    auto pick = [&](int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); };
    if (pick(0, 3) == 0) return {};
    return {.level = pick(1, 32767), .cutoffHz = pick(50, 4000), .buzzHz = pick(20, 200)};
}

// One random run: what a host might ask, frame after frame.
void randomRun(unsigned seed, int rate, int volume) {
    std::mt19937 random(seed);
    auto pick = [&](int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); };
    Twins twins(rate, volume);
    for (int step = 0; step < 120 && !twins.mismatched; ++step) {
        switch (pick(0, 5)) {
        case 0: {
            std::vector<Note> notes;
            for (int n = pick(1, 6); n > 0; --n) notes.push_back(randomNote(random));
            twins.both([&](synth::Synth& s) { s.play(notes); });
            break;
        }
        case 1: {
            const auto cue = static_cast<Cue>(pick(0, static_cast<int>(cueKinds) - 1));
            twins.both([&](synth::Synth& s) { s.play(notesOf(cue)); });
            break;
        }
        case 2: {
            const synth::EngineTone tone = randomTone(random);
            twins.both([&](synth::Synth& s) { s.setEngine(tone); });
            break;
        }
        case 3: {
            const bool on = pick(0, 1) == 1;
            twins.both([&](synth::Synth& s) { s.setTurning(on); });
            break;
        }
        default: break;
        }
        // Mostly a frame's worth, sometimes a sample or two, sometimes long.
        const int kind = pick(0, 9);
        const std::size_t count = static_cast<std::size_t>(kind == 0 ? pick(0, 3) : kind == 1 ? pick(3000, 20000)
                                                                                                : pick(1, rate / 15));
        twins.render(count, "seed " + std::to_string(seed) + " at " + std::to_string(rate) + " Hz, step " +
                                std::to_string(step));
    }
    if (volume > 0) {
        EXPECT_TRUE(twins.heard) << "seed " << seed << ": the run made some sound";
    }
}

TEST(SynthBlockLoops, MakeTheSameSamplesAsThePlainLoops) {
    struct Case {
        int rate, volume;
    };
    unsigned seed = 1;
    for (const Case c : {Case{48000, 100}, Case{22050, 100}, Case{8000, 70}, Case{44100, 0}, Case{48000, 37}})
        for (int run = 0; run < 12; ++run) randomRun(seed++, c.rate, c.volume);
}

// Each waveform through each envelope, filtered and not, rendered across a
// block edge at every stage: the wait, the attack, the turn into the fall,
// the fall and the end.
TEST(SynthBlockLoops, FollowEachNoteThroughEveryStageAcrossRenders) {
    for (int wave = 0; wave < 5; ++wave)
        for (const synth::Fade fade : {synth::Fade::Linear, synth::Fade::Squared})
            for (const int cutoff : {0, 900}) {
                const Note note{7, 40, 5, static_cast<synth::Wave>(wave), 300, 900, 20000, fade, cutoff};
                for (const std::size_t split : {1u, 255u, 256u, 257u, 336u, 571u, 577u, 2263u}) {
                    Twins twins(48000, 100);
                    twins.both([&](synth::Synth& s) { s.play({&note, 1}); });
                    twins.render(split, "first part");
                    twins.render(2637, "second part");
                    EXPECT_TRUE(twins.block.idle());
                    EXPECT_TRUE(twins.heard);
                }
            }
}

// The engine following new targets in the middle of its sound, one tone
// fading into the next, alone and with the turn hum fading in and out, the
// phases of a silent hum still turning; the plain loops' synthesiser makes
// its engine's loops afresh at each change of tone.
TEST(SynthBlockLoops, FollowTheEngineAndTheTurnAcrossChanges) {
    Twins twins(48000, 100);
    twins.plain.keepEngineLoops(false);
    const synth::EngineTone tones[] = {{.level = 26000, .cutoffHz = 1000, .buzzHz = 61},
                                       {.level = 9000, .cutoffHz = 2400, .buzzHz = 90},
                                       {},
                                       {.level = 32767, .cutoffHz = 60, .buzzHz = 20}};
    for (int frame = 0; frame < 40; ++frame) {
        const synth::EngineTone tone = tones[frame / 3 % 4];
        twins.both([&](synth::Synth& s) {
            s.setEngine(tone);
            s.setTurning(frame % 14 < 3);
        });
        twins.render(frame % 5 == 0 ? 100 : 2637, "frame " + std::to_string(frame));
    }
    EXPECT_TRUE(twins.heard);
}

}  // namespace
