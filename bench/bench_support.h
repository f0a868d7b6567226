// Pieces the benchmarks share: a fresh game and screen, and timing of one
// piece of work while the state it needs is restored outside the clock.
#pragma once

#include <benchmark/benchmark.h>

#include <chrono>
#include <functional>

#include "core/game_state.h"
#include "display/display_state.h"

// Fresh display services and game state, the screen in `mode`.
inline void startFresh(ScreenMode mode) {
    resetDisplay();
    game = GameState{};
    setScreenMode(mode);
}

// Runs `restore` untimed and `work` timed, once per iteration; the benchmark
// must be registered with UseManualTime().
inline void timeEach(benchmark::State& state, const std::function<void()>& restore,
                     const std::function<void()>& work) {
    using Clock = std::chrono::steady_clock;
    for (auto _ : state) {
        restore();
        const Clock::time_point start = Clock::now();
        work();
        const Clock::time_point end = Clock::now();
        state.SetIterationTime(std::chrono::duration<double>(end - start).count());
    }
}
