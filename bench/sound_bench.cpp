// A flight frame with its sound and without, in the same scene (the engine
// firing near Earth, a lift-off's sound now and then; or the same place with
// the engine silent and nothing sounding, "Quiet"; or the engine alone,
// firing steadily with nothing else sounding, "Engine", whose frame without
// its sound is the first scene's): played on the bench host alone; heard by the sound (what the game's thread does in the window,
// whose audio thread makes the samples); and heard with the frame's samples
// made too (one clock tick of them at 48 kHz, as a headless run with
// --sound-out makes them). And the synthesiser alone, one tick of samples,
// by its block loops and by its plain ones; and the first play of a crash,
// which makes its notes' samples to keep them; and the making of a steady
// engine's loop at its level, as at a change of power.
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
#include "sound/synth_parts.h"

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
// The engine firing, a lift-off's sound now and then; silence; the engine alone.
enum class Scene { Firing, Quiet, Engine };

void soundFrame(benchmark::State& state, Heard hearing, Scene scene = Scene::Firing) {
    const bool heard = hearing != Heard::No;
    InstalledBenchHost host;
    if (scene != Scene::Quiet) host.shift = shiftBits::leftShift;  // the engine fires
    startFresh(ScreenMode::HiRes16);
    firingNearEarth();
    BenchSound sound;
    ListenedHost listened(host, sound);
    if (heard) installHost(&listened);
    runFlightFrame();
    runFlightFrame();
    const GameState saved = game;
    std::vector<std::int16_t> samples(samplesPerFrame);
    // The first frame heard starts a lift-off's sound: in the scenes without lift-offs it plays out first.
    for (int tick = 0; scene != Scene::Firing && tick < 40; ++tick) sound.sound.render(samples.data(), samples.size());
    int frames = 0;
    timeEach(
        state,
        [&] {
            game = saved;
            // The lift-off's sound starts again every second or so.
            if (heard && scene == Scene::Firing && frames++ % 20 == 0) sound.sound.look({SoundScene::Flight, true});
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
void soundFrameQuietSilent(benchmark::State& state) { soundFrame(state, Heard::No, Scene::Quiet); }
void soundFrameQuietHeardAndSynthesised(benchmark::State& state) {
    soundFrame(state, Heard::AndSynthesised, Scene::Quiet);
}
void soundFrameEngineHeardAndSynthesised(benchmark::State& state) {
    soundFrame(state, Heard::AndSynthesised, Scene::Engine);
}
BENCHMARK(soundFrameSilent)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(soundFrameHeard)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(soundFrameHeardAndSynthesised)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(soundFrameQuietSilent)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(soundFrameQuietHeardAndSynthesised)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(soundFrameEngineHeardAndSynthesised)->UseManualTime()->Unit(benchmark::kMicrosecond);

// The synthesiser alone: a frame's samples with the engine and a crash.
void synthesiserFrame(benchmark::State& state, bool blockLoops) {
    synth::Synth synthesiser(48000, 100);
    synthesiser.useBlockLoops(blockLoops);
    synthesiser.setEngine({.level = 20000, .cutoffHz = 900, .buzzHz = 50});
    std::vector<std::int16_t> samples(samplesPerFrame);
    int frames = 0;
    for (auto _ : state) {
        if (frames++ % 20 == 0) synthesiser.play(notesOf(Cue::ShipCrash));
        synthesiser.render(samples.data(), samples.size());
        benchmark::DoNotOptimize(samples.data());
    }
}
void synthesiserFrameBlocks(benchmark::State& state) { synthesiserFrame(state, true); }
void synthesiserFramePlain(benchmark::State& state) { synthesiserFrame(state, false); }
BENCHMARK(synthesiserFrameBlocks)->Unit(benchmark::kMicrosecond);
BENCHMARK(synthesiserFramePlain)->Unit(benchmark::kMicrosecond);

// The ship's crash played first on a synthesiser that has its noise loops
// already: the making of its three notes' samples (2.6 s of them).
void synthesiserFirstPlay(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        synth::Synth synthesiser(48000, 100);
        synthesiser.keepNotes(false);
        synthesiser.play(notesOf(Cue::ShipCrash));
        synthesiser.keepNotes(true);
        state.ResumeTiming();
        synthesiser.play(notesOf(Cue::ShipCrash));
        benchmark::DoNotOptimize(synthesiser);
    }
}
BENCHMARK(synthesiserFirstPlay)->Unit(benchmark::kMicrosecond);

// A tone's loop (two seconds at 48 kHz) at a level: what a steady engine at
// a level not kept costs the render that first hears it.
void synthesiserEngineLevelMade(benchmark::State& state) {
    const synth::EngineLoop loop = synth::makeEngineLoop(900, 50, 48000);
    for (auto _ : state) {
        synth::EngineLoop atLevel(loop.size());
        synth::loopAtLevel(atLevel.data(), loop.data(), loop.size(), 20000);
        benchmark::DoNotOptimize(atLevel.data());
    }
}
BENCHMARK(synthesiserEngineLevelMade)->Unit(benchmark::kMicrosecond);

}  // namespace
