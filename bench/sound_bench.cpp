// A flight frame with its sound and without, in the same scene (the engine
// firing near Earth, a lift-off's sound now and then): played on the bench
// host alone; heard by the sound (what the game's thread does in the window,
// whose audio thread makes the samples); and heard with the frame's samples
// made too (one clock tick of them at 48 kHz, as a headless run with
// --sound-out makes them). And the synthesiser alone, one tick of samples.
#include <benchmark/benchmark.h>

#include <array>
#include <vector>

#include "bench/bench_host.h"
#include "bench/bench_support.h"
#include "core/main_loop.h"
#include "platform/headless/listened_host.h"
#include "platform/pc_clock.h"
#include "sim/flight_sim.h"
#include "sound/cue_sounds.h"
#include "sound/game_sound.h"

namespace {

class BenchSound : public SoundListener {
public:
    void heard(HostCall call) override { sound.heard(call); }
    GameSound sound{SoundOptions{}};
};

void firingNearEarth() {
    initNewGame();
    seedRandom(1);
    game.flightPhase = FlightPhase::ToMoon;
    placeLaunchPad();
    placeEarthPad();
    placeMoonPad();
    game.realTimeDelay = 0;
    game.comMod = Craft{75, 350, 0.2, -0.05};
}

constexpr std::size_t samplesPerFrame = static_cast<std::size_t>(48000 * timerTickSeconds);

enum class Heard { No, Yes, AndSynthesised };

void soundFrame(benchmark::State& state, Heard hearing) {
    const bool heard = hearing != Heard::No;
    InstalledBenchHost host;
    host.shift = shiftBits::leftShift;  // the engine fires
    startFresh(ScreenMode::HiRes16);
    firingNearEarth();
    BenchSound sound;
    ListenedHost listened(host, sound);
    if (heard) installHost(&listened);
    runFlightFrame();
    runFlightFrame();
    const GameState saved = game;
    std::vector<std::int16_t> samples(samplesPerFrame);
    int frames = 0;
    timeEach(
        state,
        [&] {
            game = saved;
            // The lift-off's sound starts again every second or so.
            if (heard && frames++ % 20 == 0) sound.sound.look({SoundScene::Flight, true});
        },
        [&] {
            runFlightFrame();
            if (hearing == Heard::AndSynthesised) sound.sound.render(samples.data(), samples.size());
        });
    benchmark::DoNotOptimize(samples.data());
    installHost(&host);
}

void soundFrameSilent(benchmark::State& state) { soundFrame(state, Heard::No); }
void soundFrameHeard(benchmark::State& state) { soundFrame(state, Heard::Yes); }
void soundFrameHeardAndSynthesised(benchmark::State& state) { soundFrame(state, Heard::AndSynthesised); }
BENCHMARK(soundFrameSilent)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(soundFrameHeard)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(soundFrameHeardAndSynthesised)->UseManualTime()->Unit(benchmark::kMicrosecond);

// The synthesiser alone: a frame's samples with the engine and a crash.
void synthesiserFrame(benchmark::State& state) {
    synth::Synth synthesiser(48000, 100);
    synthesiser.setEngine({.level = 20000, .cutoffHz = 900, .buzzHz = 50});
    std::vector<std::int16_t> samples(samplesPerFrame);
    int frames = 0;
    for (auto _ : state) {
        if (frames++ % 20 == 0) synthesiser.play(notesOf(Cue::ShipCrash));
        synthesiser.render(samples.data(), samples.size());
        benchmark::DoNotOptimize(samples.data());
    }
}
BENCHMARK(synthesiserFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
