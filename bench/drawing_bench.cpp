// The drawing services on the cases that cost most: circles far larger than
// the screen, far outside it or crossing it, the title's big flood fill, and
// the pages that draw a whole screen at once.
#include <benchmark/benchmark.h>

#include "bench/bench_host.h"
#include "bench/bench_support.h"
#include "display/viewscreens.h"
#include "pages/pages.h"

namespace {

void selectCloseUpView() {
    setViewport(closeUpView.x1, closeUpView.y1, closeUpView.x2, closeUpView.y2, viewFrameColour);
}

// One outline drawn again and again in the close-up view. The first
// iteration leaves the same pixels as every later one.
void circleInCloseUpView(benchmark::State& state, double centreX, double centreY, double radius) {
    startFresh(ScreenMode::HiRes16);
    selectCloseUpView();
    for (auto _ : state) {
        drawCircle(centreX, centreY, radius, 7);
        benchmark::ClobberMemory();
    }
}

constexpr double viewCentreX = 160, viewCentreY = 120;

// Wholly outside the view: the Moon outline seen from beside the Earth.
BENCHMARK_CAPTURE(circleInCloseUpView, outside_r54000, viewCentreX + 60000, viewCentreY, 54000);
// The view lies inside the circle, far from its outline.
BENCHMARK_CAPTURE(circleInCloseUpView, around_r54000, viewCentreX, viewCentreY, 54000);
// Outlines through the middle of the view: the separation circle at 40 from
// the Moon (4000), the Earth on its pad (1780), a tenth of the separation
// circle (400), and a huge one for the same visible arc.
BENCHMARK_CAPTURE(circleInCloseUpView, crossing_r400, viewCentreX + 400, viewCentreY, 400);
BENCHMARK_CAPTURE(circleInCloseUpView, crossing_r1780, viewCentreX, viewCentreY + 1780, 1780);
BENCHMARK_CAPTURE(circleInCloseUpView, crossing_r4000, viewCentreX + 4000, viewCentreY, 4000);
BENCHMARK_CAPTURE(circleInCloseUpView, crossing_r54000, viewCentreX + 54000, viewCentreY, 54000);
// The Earth of the lower view, wholly visible.
BENCHMARK_CAPTURE(circleInCloseUpView, inside_r17_8, viewCentreX, viewCentreY, 17.8);

// The first ring of the title's horizon and its fill, which paints the
// whole lower left of the 320 x 200 screen.
void floodFillHorizonRing(benchmark::State& state) {
    startFresh(ScreenMode::LowRes256);
    resetViewport();
    CircleOptions rim;
    rim.aspect = 0.8366333;
    drawCircle(-2, 451, 400, 25, rim);
    drawCircle(-1, 451, 400, 25, rim);
    CircleOptions ring;
    ring.aspect = 0.8333;
    drawCircle(0, 450, 400, 30, ring);
    const auto before = display.screen.pixels;
    timeEach(state, [&] { display.screen.pixels = before; }, [] { floodFill(10, 199, 30, 30); });
}
BENCHMARK(floodFillHorizonRing)->UseManualTime();

// Help pages: F2 on the first page, or the three pages turned with the arrows.
void helpPages(benchmark::State& state, int pagesTurned) {
    InstalledBenchHost host;
    startFresh(ScreenMode::HiRes16);
    for (auto _ : state) {
        host.keys.assign(pagesTurned, keys::right);
        host.keys.push_back(keys::F2);
        showHelpPages();
    }
    state.SetItemsProcessed(state.iterations() * (pagesTurned + 1));
}
BENCHMARK_CAPTURE(helpPages, page1, 0)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(helpPages, pages1to3, 2)->Unit(benchmark::kMicrosecond);

// The whole title screen, with F2 at the first pulse of the prompt and again
// on the first help page (whose drawing is part of the figure).
void titleScreen(benchmark::State& state) {
    InstalledBenchHost host;
    startFresh(ScreenMode::HiRes16);
    for (auto _ : state) {
        host.keys = {keys::F2, keys::F2};
        showTitleScreen();
    }
}
BENCHMARK(titleScreen)->Unit(benchmark::kMillisecond);

// The credits screen, which is mostly its big name, up to the key that ends
// the program.
void creditsScreen(benchmark::State& state) {
    InstalledBenchHost host;
    startFresh(ScreenMode::HiRes16);
    for (auto _ : state) {
        host.keys = {"x"};
        try {
            showCreditsScreen();
        } catch (const RunEnded&) {
        }
    }
}
BENCHMARK(creditsScreen)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
