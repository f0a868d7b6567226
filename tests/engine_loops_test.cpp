// The engine's loops: each is the steady sound of its tone, so that it joins
// up without a step; they sound louder and darker with power, the lander's
// brighter than the ship's; and kept or made afresh, the synthesiser plays
// the same samples. The one-off sounds' noise loops likewise join up, and
// each note reads its own stretch of them.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "core/game_state.h"
#include "core/world.h"
#include "sound/engine_loops.h"
#include "sound/oscillators.h"
#include "sound/sound_model.h"
#include "sound/synth.h"

namespace {

// The tone's sound from filters started at rest and run over `laps` laps of
// the loop's noise and buzz: after a few, they have settled.
std::vector<std::int16_t> lapsFromRest(int cutoffHz, int buzzHz, int rate, int laps) {
    const std::size_t length = static_cast<std::size_t>(synth::engineLoopSeconds * rate);
    std::vector<std::int16_t> white(length);
    synth::Noise noise(0x1234567u);
    for (std::int16_t& s : white) s = static_cast<std::int16_t>(noise.next());
    const std::uint64_t cycles = static_cast<std::uint64_t>(buzzHz) * synth::engineLoopSeconds % length;
    synth::LowPass roar, buzz;
    std::vector<std::int16_t> lap(length);
    for (int n = 0; n < laps; ++n)
        for (std::size_t i = 0; i < length; ++i) {
            const auto phase = static_cast<std::uint32_t>(i * cycles % length * ((std::uint64_t{1} << 32) / length));
            const std::int32_t mixed = roar.run(white[i], synth::lowPassCoefficient(cutoffHz, rate)) * 3 +
                                       buzz.run(synth::sawtooth(phase), synth::lowPassCoefficient(400, rate)) / 2;
            lap[i] = static_cast<std::int16_t>(std::clamp(mixed, -65534, 65534) / 2);
        }
    return lap;
}

TEST(EngineLoops, EachIsTheSteadySoundOfItsToneAndJoinsUp) {
    struct Case {
        int cutoffHz, buzzHz, rate;
    };
    for (const Case c : {Case{800, 40, 48000}, Case{1430, 67, 48000}, Case{2480, 108, 22050}, Case{1500, 70, 8000},
                         Case{300, 25, 11025}}) {
        const synth::EngineLoop loop = synth::makeEngineLoop(c.cutoffHz, c.buzzHz, c.rate);
        const std::vector<std::int16_t> settled = lapsFromRest(c.cutoffHz, c.buzzHz, c.rate, 3);
        ASSERT_EQ(loop.size(), settled.size());
        int worst = 0;
        for (std::size_t i = 0; i < loop.size(); ++i) worst = std::max(worst, std::abs(loop[i] - settled[i]));
        EXPECT_LE(worst, 1) << c.cutoffHz << " Hz, buzz " << c.buzzHz << " Hz at " << c.rate;
        // Started from rest, the first lap would begin with a step.
        const std::vector<std::int16_t> first = lapsFromRest(c.cutoffHz, c.buzzHz, c.rate, 1);
        EXPECT_NE(first[0], loop[0]);
    }
}

// A one-off sound's noise: white noise of its own through a filter started
// at rest and run over three laps of it, or the white noise itself.
TEST(NoiseLoops, EachIsSettledFilteredNoiseThatJoinsUp) {
    struct Case {
        int cutoffHz, rate;
    };
    for (const Case c : {Case{500, 48000}, Case{700, 48000}, Case{6000, 48000}, Case{1600, 8000}, Case{900, 11025},
                         Case{0, 22050}}) {
        const synth::EngineLoop loop = synth::makeNoiseLoop(c.cutoffHz, c.rate);
        const std::size_t length = static_cast<std::size_t>(synth::engineLoopSeconds * c.rate);
        ASSERT_EQ(loop.size(), length);
        synth::Noise noise(0x2468ACEu);
        std::vector<std::int16_t> white(length);
        for (std::int16_t& s : white) s = static_cast<std::int16_t>(noise.next());
        if (c.cutoffHz == 0) {
            EXPECT_TRUE(loop == white) << "unfiltered at " << c.rate;
            continue;
        }
        synth::LowPass filter;
        std::vector<std::int16_t> lap(length);
        for (int n = 0; n < 3; ++n)
            for (std::size_t i = 0; i < length; ++i)
                lap[i] = static_cast<std::int16_t>(filter.run(white[i], synth::lowPassCoefficient(c.cutoffHz, c.rate)));
        int worst = 0;
        double squares = 0;
        for (std::size_t i = 0; i < length; ++i) {
            worst = std::max(worst, std::abs(loop[i] - lap[i]));
            squares += double(loop[i]) * loop[i];
        }
        EXPECT_LE(worst, 1) << c.cutoffHz << " Hz at " << c.rate;
        // Filtered, not silent: at least a tenth of white noise's loudness.
        EXPECT_GT(std::sqrt(squares / double(length)), 1900.0) << c.cutoffHz << " Hz at " << c.rate;
    }
}

// Each noise note reads its loop from a place of its own, taken from the
// note: two notes alike but for their length are not the same noise, and
// are as loud; the same note played again is the same noise again.
TEST(NoiseLoops, EachNoteHasANoiseOfItsOwnAndTheSameEachTime) {
    using synth::Note;
    const Note hiss{0, 200, 2, synth::Wave::Noise, 0, 0, 20000, synth::Fade::Linear, 900};
    Note longer = hiss;
    longer.lengthMs = 201;
    const std::size_t heard = 4800;  // where the two are both well under way
    auto play = [&](const Note& note) {
        synth::Synth synthesiser(48000, 100);
        synthesiser.keepNotes(false);
        std::vector<std::int16_t> samples(heard);
        synthesiser.play({&note, 1});
        synthesiser.render(samples.data(), samples.size());
        return samples;
    };
    auto energy = [](const std::vector<std::int16_t>& samples) {
        double sum = 0;
        for (const std::int16_t s : samples) sum += double(s) * s;
        return sum;
    };
    const std::vector<std::int16_t> first = play(hiss), again = play(hiss), other = play(longer);
    EXPECT_TRUE(first == again);
    // Alike, their samples would be nearly the same; apart, they share no more than chance.
    std::size_t near = 0;
    for (std::size_t i = 0; i < heard; ++i) near += std::abs(first[i] - other[i]) < 200;
    EXPECT_LT(near, heard / 4);
    EXPECT_GT(energy(first), 0);
    EXPECT_NEAR(energy(first) / energy(other), 1.0, 0.25);
}

struct Sound {
    double loudness, brightness;  // RMS at the tone's level; mean step between samples over RMS
};

Sound soundOf(const synth::EngineTone& tone) {
    const synth::EngineLoop loop = synth::makeEngineLoop(tone.cutoffHz, tone.buzzHz, 48000);
    double squares = 0, steps = 0;
    for (std::size_t i = 0; i < loop.size(); ++i) {
        squares += double(loop[i]) * loop[i];
        steps += std::abs(loop[i] - loop[i == 0 ? loop.size() - 1 : i - 1]);
    }
    const double rms = std::sqrt(squares / double(loop.size()));
    return {rms * tone.level / 32768, steps / double(loop.size()) / rms};
}

synth::EngineTone toneAt(int power, SeparationStage stage) {
    GameState state;
    state.thrustY = -0.001;
    state.throttle = world.powerSettings[static_cast<std::size_t>(power - 1)];
    state.separationStage = stage;
    return engineToneOf(state);
}

TEST(EngineLoops, SoundLouderAndDarkerWithPowerAndTheLanderBrighter) {
    Sound lastShip{}, lastLander{};
    for (int power = 1; power <= 10; ++power) {
        const Sound ship = soundOf(toneAt(power, SeparationStage::Docked));
        const Sound lander = soundOf(toneAt(power, SeparationStage::Separated));
        EXPECT_GT(lander.brightness, ship.brightness) << "power " << power;
        if (power > 1) {
            EXPECT_GT(ship.loudness, lastShip.loudness) << "power " << power;
            EXPECT_GT(lander.loudness, lastLander.loudness) << "power " << power;
            EXPECT_LT(ship.brightness, lastShip.brightness) << "power " << power;
            EXPECT_LT(lander.brightness, lastLander.brightness) << "power " << power;
        }
        lastShip = ship;
        lastLander = lander;
    }
}

}  // namespace
