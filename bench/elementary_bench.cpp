// The game's own elementary functions at the arguments a flight frame gives
// them, a table of 1024 each: pow of a distance (mostly 10 to 1000, from
// 1e-3 to 1e9) to the gravity exponent, atan of a slope dy/dx, sinCos, sin
// and cos of an angle in [0, 2 pi) or, every fourth, of a whole-degree
// heading. Each of the 1000 iterations makes 1024 calls.
//
// For instructions per call (the figure that does not move with the
// machine's load), run one under callgrind, collecting only inside callsOf,
// and divide by 1024 * 1000 (by 1024 * 1000 * R with R repetitions):
//   valgrind --tool=callgrind --toggle-collect='*callsOf*' build-bench/bench/kestraval_bench
//       --benchmark_filter=elementary/pow
#include <benchmark/benchmark.h>

#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>

#include "core/elementary.h"
#include "core/world.h"

namespace {

constexpr std::size_t tableSize = 1024;
constexpr int iterations = 1000;
using Arguments = std::array<double, tableSize>;

// The same pseudo-random arguments in every run: a golden-ratio sequence.
double unit(std::size_t i) {
    const double v = static_cast<double>(i) * 0.6180339887498949;
    return v - std::floor(v);
}

Arguments distances() {
    Arguments a{};
    for (std::size_t i = 0; i < tableSize; ++i) {
        const double exponent = i % 8 == 0 ? -3 + 12 * unit(i) : 1 + 2 * unit(i);
        a[i] = elementary::pow(10.0, exponent);
    }
    return a;
}

Arguments slopes() {
    Arguments a{};
    for (std::size_t i = 0; i < tableSize; ++i) a[i] = (2000 * unit(i) - 1000) / (2000 * unit(i + tableSize) - 1000);
    return a;
}

Arguments angles() {
    Arguments a{};
    for (std::size_t i = 0; i < tableSize; ++i) {
        const double degrees = std::floor(360 * unit(i));
        a[i] = i % 4 == 3 ? degrees * world.pi / world.halfTurnDegrees : world.twoPi * unit(i);
    }
    return a;
}

template <typename Call>
[[gnu::noinline]] double callsOf(const Arguments& arguments, Call call) {
    double sum = 0;
    for (double x : arguments) sum = sum + call(x);
    return sum;
}

template <typename Call>
void run(benchmark::State& state, const Arguments& arguments, Call call) {
    for (auto _ : state) benchmark::DoNotOptimize(callsOf(arguments, call));
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(tableSize));
}

void elementaryPow(benchmark::State& state) {
    run(state, distances(), [](double d) { return elementary::pow(d, world.gravityExponent); });
}
BENCHMARK(elementaryPow)->Name("elementary/pow")->Iterations(iterations);

void elementaryAtan(benchmark::State& state) {
    run(state, slopes(), [](double s) { return elementary::atan(s); });
}
BENCHMARK(elementaryAtan)->Name("elementary/atan")->Iterations(iterations);

void elementarySinCos(benchmark::State& state) {
    run(state, angles(), [](double theta) {
        const elementary::SinCos both = elementary::sinCos(theta);
        return both.sin + both.cos;
    });
}
BENCHMARK(elementarySinCos)->Name("elementary/sinCos")->Iterations(iterations);

void elementarySin(benchmark::State& state) {
    run(state, angles(), [](double theta) { return elementary::sin(theta); });
}
BENCHMARK(elementarySin)->Name("elementary/sin")->Iterations(iterations);

void elementaryCos(benchmark::State& state) {
    run(state, angles(), [](double theta) { return elementary::cos(theta); });
}
BENCHMARK(elementaryCos)->Name("elementary/cos")->Iterations(iterations);

}  // namespace
