// The synthesiser's block loops, with its notes kept and without, against its
// plain loops: the same calls give the same samples, sample for sample, and
// the same idleness after each render, over random runs of notes, engine
// tones, turns and render sizes, and over a scene of the game's sounds.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "sound/cue_sounds.h"
#include "sound/sound_model.h"
#include "sound/synth.h"

namespace {

using synth::Note;

// Three synthesisers of the same rate and volume: the block loops with the
// notes kept (the default), the block loops making each note as it plays,
// and the plain loops, which make everything one sample at a time.
class Trio {
public:
    Trio(int rate, int volume) : block(rate, volume), unkept(rate, volume), plain(rate, volume) {
        unkept.keepNotes(false);
        plain.useBlockLoops(false);
    }

    template <typename Call>
    void both(Call call) {
        call(block);
        call(unkept);
        call(plain);
    }
    // Renders `count` samples with each and compares them with the plain loops'.
    void render(std::size_t count, const std::string& where) {
        std::vector<std::int16_t> slow(count);
        plain.render(slow.data(), count);
        for (synth::Synth* fast : {&block, &unkept}) {
            const char* which = fast == &block ? " (notes kept)" : " (notes made as they play)";
            std::vector<std::int16_t> made(count);
            fast->render(made.data(), count);
            for (std::size_t i = 0; i < count; ++i) {
                if (made[i] != slow[i]) {
                    ADD_FAILURE() << where << which << ": sample " << samples + i << " is " << made[i] << ", not "
                                  << slow[i];
                    mismatched = true;
                    break;
                }
            }
            if (fast->idle() != plain.idle()) {
                ADD_FAILURE() << where << which << ": idle " << fast->idle() << " after sample " << samples + count;
                mismatched = true;
            }
        }
        samples += count;
        for (std::int16_t s : slow) heard = heard || s != 0;
    }

    synth::Synth block, unkept, plain;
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
    Trio trio(rate, volume);
    for (int step = 0; step < 120 && !trio.mismatched; ++step) {
        switch (pick(0, 5)) {
        case 0: {
            std::vector<Note> notes;
            for (int n = pick(1, 6); n > 0; --n) notes.push_back(randomNote(random));
            trio.both([&](synth::Synth& s) { s.play(notes); });
            break;
        }
        case 1: {
            const auto cue = static_cast<Cue>(pick(0, static_cast<int>(cueKinds) - 1));
            trio.both([&](synth::Synth& s) { s.play(notesOf(cue)); });
            break;
        }
        case 2: {
            const synth::EngineTone tone = randomTone(random);
            trio.both([&](synth::Synth& s) { s.setEngine(tone); });
            break;
        }
        case 3: {
            const bool on = pick(0, 1) == 1;
            trio.both([&](synth::Synth& s) { s.setTurning(on); });
            break;
        }
        default: break;
        }
        // Mostly a frame's worth, sometimes a sample or two, sometimes long.
        const int kind = pick(0, 9);
        const std::size_t count = static_cast<std::size_t>(kind == 0 ? pick(0, 3) : kind == 1 ? pick(3000, 20000)
                                                                                                : pick(1, rate / 15));
        trio.render(count, "seed " + std::to_string(seed) + " at " + std::to_string(rate) + " Hz, step " +
                                std::to_string(step));
    }
    if (volume > 0) {
        EXPECT_TRUE(trio.heard) << "seed " << seed << ": the run made some sound";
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
                    Trio trio(48000, 100);
                    trio.both([&](synth::Synth& s) { s.play({&note, 1}); });
                    trio.render(split, "first part");
                    trio.render(2637, "second part");
                    EXPECT_TRUE(trio.block.idle());
                    EXPECT_TRUE(trio.heard);
                }
            }
}

// The engine following new targets in the middle of its sound, one tone
// fading into the next, alone and with the turn hum fading in and out, the
// phases of a silent hum still turning; the plain loops' synthesiser makes
// its engine's loops afresh at each change of tone.
TEST(SynthBlockLoops, FollowTheEngineAndTheTurnAcrossChanges) {
    Trio trio(48000, 100);
    trio.plain.keepEngineLoops(false);
    const synth::EngineTone tones[] = {{.level = 26000, .cutoffHz = 1000, .buzzHz = 61},
                                       {.level = 9000, .cutoffHz = 2400, .buzzHz = 90},
                                       {},
                                       {.level = 32767, .cutoffHz = 60, .buzzHz = 20}};
    for (int frame = 0; frame < 40; ++frame) {
        const synth::EngineTone tone = tones[frame / 3 % 4];
        trio.both([&](synth::Synth& s) {
            s.setEngine(tone);
            s.setTurning(frame % 14 < 3);
        });
        trio.render(frame % 5 == 0 ? 100 : 2637, "frame " + std::to_string(frame));
    }
    EXPECT_TRUE(trio.heard);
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
        Trio trio(rate, 63);
        std::size_t next = 0;
        for (int frame = 0; frame < 60 && !trio.mismatched; ++frame) {
            trio.both([&](synth::Synth& s) {
                s.setEngine(frame < 20 ? synth::EngineTone{.level = 30000 - frame * 1000, .cutoffHz = 900, .buzzHz = 55}
                                       : synth::EngineTone{});
                s.setTurning(frame >= 10 && frame < 14);
            });
            for (; next < scene.size() && scene[next].at == frame; ++next)
                for (const Cue cue : scene[next].cues) trio.both([&](synth::Synth& s) { s.play(notesOf(cue)); });
            const std::size_t tick = static_cast<std::size_t>(rate) / 18;
            trio.render(frame % 7 == 3 ? 1 : tick, std::to_string(rate) + " Hz, frame " + std::to_string(frame));
            if (frame % 7 == 3)
                trio.render(tick - 1, std::to_string(rate) + " Hz, rest of frame " + std::to_string(frame));
        }
        EXPECT_TRUE(trio.heard);
        EXPECT_TRUE(trio.block.idle()) << rate;
    }
}

// Each sound played twice, each time on a silent synthesiser, is the same
// samples twice, however its notes are made; and it is heard.
TEST(SynthKeptNotes, ASoundPlayedTwiceIsTheSameSamplesTwice) {
    for (const int volume : {100, 45}) {
        for (std::size_t kind = 0; kind < cueKinds; ++kind) {
            const Cue cue = static_cast<Cue>(kind);
            Trio trio(48000, volume);
            std::array<std::vector<std::int16_t>, 3> first, second;
            for (auto* played : {&first, &second}) {
                int which = 0;
                trio.both([&](synth::Synth& s) {
                    ASSERT_TRUE(s.idle());
                    s.play(notesOf(cue));
                    std::vector<std::int16_t>& samples = (*played)[static_cast<std::size_t>(which++)];
                    samples.resize(2 * 48000);  // the longest sound lasts 1.71 s
                    s.render(samples.data(), samples.size());
                    EXPECT_TRUE(s.idle());
                });
            }
            for (std::size_t which = 0; which < 3; ++which) {
                EXPECT_TRUE(first[which] == second[which]) << "cue " << kind << ", synthesiser " << which;
                EXPECT_TRUE(first[which] == first[2]) << "cue " << kind << ", synthesiser " << which;
                const auto heard = [](std::int16_t s) { return s != 0; };
                EXPECT_TRUE(std::any_of(first[which].begin(), first[which].end(), heard)) << "cue " << kind;
            }
        }
    }
}

}  // namespace
