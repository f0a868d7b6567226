// The game's sin, cos and sinCos on the angles it meets: polar angles in
// [0, 2 pi) and whole-degree headings, 4096 of them in a fixed order. Run
// under callgrind for the instructions of one call, e.g.
//   valgrind --tool=callgrind build-bench/bench/kestraval_bench --benchmark_filter=sinCos
// and divide elementary::sinCos's inclusive count by its calls.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "core/elementary.h"
#include "core/world.h"

namespace {

std::vector<double> gameAngles() {
    std::vector<double> angles;
    std::uint64_t state = 12345;
    for (int i = 0; i < 4096; ++i) {
        state = state * 6364136223846793005u + 1442695040888963407u;
        const double unit = static_cast<double>(state >> 11) * 0x1p-53;
        if (i % 4 == 3) {
            const double degrees = static_cast<double>(static_cast<int>(unit * 360));
            angles.push_back(degrees * world.pi / world.halfTurnDegrees);
        } else {
            angles.push_back(unit * world.twoPi);
        }
    }
    return angles;
}

template <typename Result>
void overGameAngles(benchmark::State& state, Result (*function)(double)) {
    const std::vector<double> angles = gameAngles();
    for (auto _ : state)
        for (double x : angles) benchmark::DoNotOptimize(function(x));
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(angles.size()));
}

BENCHMARK_CAPTURE(overGameAngles, sinCos, elementary::sinCos);
BENCHMARK_CAPTURE(overGameAngles, sin, elementary::sin);
BENCHMARK_CAPTURE(overGameAngles, cos, elementary::cos);

}  // namespace
