// The synthesiser's block loops, with its notes and its engine's levels kept
// and without, against its plain loops: the same calls give the same
// samples, sample for sample, and the same idleness after each render, over
// random runs of notes, engine tones, turns and render sizes, over a scene of
// the game's sounds, and over a mix so loud that it clips.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <random>
#include <utility>
#include <string>
#include <vector>

#include "sound/cue_sounds.h"
#include "sound/sound_model.h"
#include "sound/synth.h"
#include "sound/synth_parts.h"

namespace {

using synth::Note;

// Synthesisers of the same rate and volume: the block loops with the notes
// and the engine's levels kept (the default), the block loops making each
// note as it plays, the block loops scaling the engine's loop as it plays,
// and the plain loops, which make everything one sample at a time.
class Quartet {
public:
    Quartet(int rate, int volume) : block(rate, volume), unkept(rate, volume), unlevelled(rate, volume), plain(rate, volume) {
        unkept.keepNotes(false);
        unlevelled.keepEngineLevels(false);
        plain.useBlockLoops(false);
    }

    template <typename Call>
    void each(Call call) {
        call(block);
        call(unkept);
        call(unlevelled);
        call(plain);
    }
    // Renders `count` samples with each and compares them with the plain loops'.
    void render(std::size_t count, const std::string& where) {
        std::vector<std::int16_t> slow(count);
        plain.render(slow.data(), count);
        const std::pair<synth::Synth*, const char*> fast[] = {{&block, " (notes and levels kept)"},
                                                              {&unkept, " (notes made as they play)"},
                                                              {&unlevelled, " (engine scaled as it plays)"}};
        for (const auto& [synthesiser, which] : fast) {
            std::vector<std::int16_t> made(count);
            synthesiser->render(made.data(), count);
            for (std::size_t i = 0; i < count; ++i) {
                if (made[i] != slow[i]) {
                    ADD_FAILURE() << where << which << ": sample " << samples + i << " is " << made[i] << ", not "
                                  << slow[i];
                    mismatched = true;
                    break;
                }
            }
            if (synthesiser->idle() != plain.idle()) {
                ADD_FAILURE() << where << which << ": idle " << synthesiser->idle() << " after sample "
                              << samples + count;
                mismatched = true;
            }
        }
        samples += count;
        for (std::int16_t s : slow) {
            heard = heard || s != 0;
            atTop += s == 32767;
            atBottom += s == -32768;
        }
    }

    synth::Synth block, unkept, unlevelled, plain;
    std::size_t samples = 0;
    bool mismatched = false;
    bool heard = false;
    std::size_t atTop = 0, atBottom = 0;  // of the plain loops' samples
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
    Quartet quartet(rate, volume);
    for (int step = 0; step < 120 && !quartet.mismatched; ++step) {
        switch (pick(0, 5)) {
        case 0: {
            std::vector<Note> notes;
            for (int n = pick(1, 6); n > 0; --n) notes.push_back(randomNote(random));
            quartet.each([&](synth::Synth& s) { s.play(notes); });
            break;
        }
        case 1: {
            const auto cue = static_cast<Cue>(pick(0, static_cast<int>(cueKinds) - 1));
            quartet.each([&](synth::Synth& s) { s.play(notesOf(cue)); });
            break;
        }
        case 2: {
            const synth::EngineTone tone = randomTone(random);
            quartet.each([&](synth::Synth& s) { s.setEngine(tone); });
            break;
        }
        case 3: {
            const bool on = pick(0, 1) == 1;
            quartet.each([&](synth::Synth& s) { s.setTurning(on); });
            break;
        }
        default: break;
        }
        // Mostly a frame's worth, sometimes a sample or two, sometimes long.
        const int kind = pick(0, 9);
        const std::size_t count = static_cast<std::size_t>(kind == 0 ? pick(0, 3) : kind == 1 ? pick(3000, 20000)
                                                                                                : pick(1, rate / 15));
        quartet.render(count, "seed " + std::to_string(seed) + " at " + std::to_string(rate) + " Hz, step " +
                                std::to_string(step));
    }
    if (volume > 0) {
        EXPECT_TRUE(quartet.heard) << "seed " << seed << ": the run made some sound";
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
                    Quartet quartet(48000, 100);
                    quartet.each([&](synth::Synth& s) { s.play({&note, 1}); });
                    quartet.render(split, "first part");
                    quartet.render(2637, "second part");
                    EXPECT_TRUE(quartet.block.idle());
                    EXPECT_TRUE(quartet.heard);
                }
            }
}

// The engine following new targets in the middle of its sound, one tone
// fading into the next, alone and with the turn hum fading in and out, the
// phases of a silent hum still turning; the plain loops' synthesiser makes
// its engine's loops afresh at each change of tone.
TEST(SynthBlockLoops, FollowTheEngineAndTheTurnAcrossChanges) {
    Quartet quartet(48000, 100);
    quartet.plain.keepEngineLoops(false);
    const synth::EngineTone tones[] = {{.level = 26000, .cutoffHz = 1000, .buzzHz = 61},
                                       {.level = 9000, .cutoffHz = 2400, .buzzHz = 90},
                                       {},
                                       {.level = 32767, .cutoffHz = 60, .buzzHz = 20}};
    for (int frame = 0; frame < 40; ++frame) {
        const synth::EngineTone tone = tones[frame / 3 % 4];
        quartet.each([&](synth::Synth& s) {
            s.setEngine(tone);
            s.setTurning(frame % 14 < 3);
        });
        quartet.render(frame % 5 == 0 ? 100 : 2637, "frame " + std::to_string(frame));
    }
    EXPECT_TRUE(quartet.heard);
}

}  // namespace

namespace {

// Frames of a flight at a volume below the full: the engine firing and
// changing, the turn humming, sounds over sounds (the thud of three at once),
// and at one frame 19 long notes for the 16 voices, so that some still
// sounding are cut for others.
TEST(SynthKeptNotes, SoundAsTheNotesMadeAsTheyPlayOverAScene) {
    struct Frame {
        int at;
        std::vector<Cue> cues;
    };
    const std::vector<Frame> scene = {
        {0, {Cue::LiftOff}},
        {3, {Cue::LiftOff, Cue::SpeedWarning}},
        {5, {Cue::MoonTouchdown, Cue::EarthTouchdown, Cue::MissedPad}},
        {8, {Cue::ShipCrash, Cue::LanderCrash, Cue::Collision, Cue::Accomplished, Cue::Docking}},
        {9, {Cue::SnapshotSaved, Cue::SnapshotRestored}},
        {12, {Cue::Release, Cue::EarthTouchdown}},
        {30, {Cue::Docking}},
    };
    for (const int rate : {48000, 22050}) {
        Quartet quartet(rate, 63);
        std::size_t next = 0;
        for (int frame = 0; frame < 60 && !quartet.mismatched; ++frame) {
            quartet.each([&](synth::Synth& s) {
                s.setEngine(frame < 20 ? synth::EngineTone{.level = 30000 - frame * 1000, .cutoffHz = 900, .buzzHz = 55}
                                       : synth::EngineTone{});
                s.setTurning(frame >= 10 && frame < 14);
            });
            for (; next < scene.size() && scene[next].at == frame; ++next)
                for (const Cue cue : scene[next].cues) quartet.each([&](synth::Synth& s) { s.play(notesOf(cue)); });
            const std::size_t tick = static_cast<std::size_t>(rate) / 18;
            quartet.render(frame % 7 == 3 ? 1 : tick, std::to_string(rate) + " Hz, frame " + std::to_string(frame));
            if (frame % 7 == 3)
                quartet.render(tick - 1, std::to_string(rate) + " Hz, rest of frame " + std::to_string(frame));
        }
        EXPECT_TRUE(quartet.heard);
        EXPECT_TRUE(quartet.block.idle()) << rate;
    }
}

// Each sound played twice, each time on a silent synthesiser, is the same
// samples twice, however its notes are made; and it is heard.
TEST(SynthKeptNotes, ASoundPlayedTwiceIsTheSameSamplesTwice) {
    for (const int volume : {100, 45}) {
        for (std::size_t kind = 0; kind < cueKinds; ++kind) {
            const Cue cue = static_cast<Cue>(kind);
            Quartet quartet(48000, volume);
            std::array<std::vector<std::int16_t>, 4> first, second;
            for (auto* played : {&first, &second}) {
                int which = 0;
                quartet.each([&](synth::Synth& s) {
                    ASSERT_TRUE(s.idle());
                    s.play(notesOf(cue));
                    std::vector<std::int16_t>& samples = (*played)[static_cast<std::size_t>(which++)];
                    samples.resize(2 * 48000);  // the longest sound lasts 1.71 s
                    s.render(samples.data(), samples.size());
                    EXPECT_TRUE(s.idle());
                });
            }
            for (std::size_t which = 0; which < first.size(); ++which) {
                EXPECT_TRUE(first[which] == second[which]) << "cue " << kind << ", synthesiser " << which;
                EXPECT_TRUE(first[which] == first.back()) << "cue " << kind << ", synthesiser " << which;
                const auto heard = [](std::int16_t s) { return s != 0; };
                EXPECT_TRUE(std::any_of(first[which].begin(), first[which].end(), heard)) << "cue " << kind;
            }
        }
    }
}

}  // namespace

namespace {

// The mix held within 16 bits as each sound goes in: added in order, a sum
// held at a rail and then pulled back comes back from the rail, not from
// where the whole sum would have been. The block loops' additions, eight at
// a time, agree with the one at a time at every length and place in a group.
TEST(SynthMix, EachSoundIsAddedWithSaturationInOrder) {
    struct Case {
        std::vector<std::int32_t> sounds;
        std::int16_t mixed;
    };
    const Case cases[] = {
        {{30000, 10000, -10000}, 22767},   // held at the top, then pulled down
        {{-30000, -10000, 10000}, -22768}, // held at the bottom
        {{-30000, 10000, -10000}, -30000}, // within the rails throughout
        {{32767, 32767}, 32767},
        {{-32768, -32768}, -32768},
        {{-32768, 32767}, -1},
        {{20000, 20000, -32768, -32768}, -32768},
    };
    for (const Case& c : cases) {
        std::int16_t one = 0;
        for (const std::int32_t sound : c.sounds) one = synth::addSaturated(one, sound);
        EXPECT_EQ(one, c.mixed) << c.sounds.front() << " first";
        // The same in a run of 19 samples, the case at each place of it.
        for (std::size_t at = 0; at < 19; ++at) {
            std::vector<std::int16_t> mix(19, 7);
            mix[at] = 0;
            for (const std::int32_t sound : c.sounds) {
                std::vector<std::int16_t> part(19, -3);
                part[at] = static_cast<std::int16_t>(sound);
                synth::addInto(mix.data(), part.data(), mix.size());
            }
            EXPECT_EQ(mix[at], c.mixed) << c.sounds.front() << " first, at " << at;
            EXPECT_EQ(mix[(at + 1) % 19], 7 - 3 * static_cast<int>(c.sounds.size())) << at;
        }
    }
}

// The engine at its loudest, the hum, and a dozen loud notes of the
// waveforms together: the mix clips at both rails, and every way of making
// it clips the same samples the same way.
TEST(SynthMix, ALoudMixClipsAlikeInEveryLoop) {
    Quartet quartet(48000, 100);
    quartet.each([](synth::Synth& s) {
        s.setEngine({.level = 32767, .cutoffHz = 3000, .buzzHz = 90});
        s.setTurning(true);
    });
    quartet.render(700, "the engine rising");
    std::vector<Note> notes;
    for (int n = 0; n < 12; ++n)
        notes.push_back({n * 15, 700, 3, static_cast<synth::Wave>(n % 5), 80 + 37 * n, 120 + 11 * n, 32767,
                         synth::Fade::Linear, n % 3 == 0 ? 2000 : 0});
    quartet.each([&](synth::Synth& s) { s.play(notes); });
    for (int frame = 0; frame < 30; ++frame) {
        if (frame == 12) quartet.each([](synth::Synth& s) { s.setEngine({.level = 30000, .cutoffHz = 700, .buzzHz = 40}); });
        quartet.render(frame % 4 == 0 ? 333 : 2667, "frame " + std::to_string(frame));
    }
    EXPECT_GT(quartet.atTop, 100u);
    EXPECT_GT(quartet.atBottom, 100u);
}

// The engine's levels kept: one tone at one level is made once; held, it is
// kept whatever else is asked for; let go, those not held are let go when more
// than the most kept are asked for; off, each is made afresh.
TEST(SynthEngineLevels, AreMadeOnceAndNoMoreThanTheMostAreKept) {
    synth::EngineLevels levels;
    int made = 0;
    auto of = [&](int cutoff, std::int32_t level) {
        return levels.of(cutoff, 50, level, [&] {
            ++made;
            return synth::EngineLoop(4, static_cast<std::int16_t>(level));
        });
    };
    const auto held = of(900, 1000);
    EXPECT_EQ(of(900, 1000), held);
    EXPECT_NE(of(900, 1001), held);
    EXPECT_NE(of(901, 1000), held);
    EXPECT_EQ(made, 3);
    for (std::int32_t level = 2000; level < 2000 + static_cast<std::int32_t>(synth::EngineLevels::mostKept); ++level)
        of(900, level);
    made = 0;
    EXPECT_EQ(of(900, 1000), held);
    EXPECT_EQ(made, 0) << "the one held is kept";
    of(900, 1001);
    EXPECT_EQ(made, 1) << "one let go is made again";
    levels.keep(false);
    EXPECT_FALSE(levels.keeping());
    levels.keep(true);
    EXPECT_NE(of(900, 1000), held);
}

}  // namespace
