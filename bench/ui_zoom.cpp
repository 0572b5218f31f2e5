// The zoom view's refresh at 4 times: the whole display redrawn from an 80 by 50 window, the
// work done after every stroke under zoom. It should take well under a millisecond.
#include <benchmark/benchmark.h>

#include <cstdint>

#include "base/settings.h"
#include "headless_start.h"
#include "raster/screen.h"
#include "ui/view/overlay.h"
#include "ui/view/zoom.h"

namespace {

void start_zoom_at_four_times() {
    kx::harness::start_headless(1u << 20);
    kx::screens_init();
    for (int i = 0; i < 64000; ++i) kx::display_screen.pixels[i] = uint8_t(i * 7);
    kx::settings.set(kx::field::zoom_times4, 1);
    kx::settings.set(kx::field::zoom_x, 120);
    kx::settings.set(kx::field::zoom_y, 75);
    kx::settings.set(kx::field::zoom_on, 1);
    kx::zoom_startup();
}

void BM_ZoomRefreshTimesFour(benchmark::State& state) {
    static bool started = false;
    if (!started) {
        start_zoom_at_four_times();
        started = true;
    }
    if (!kx::zoom_is_on()) {
        state.SkipWithError("zoom did not start");
        return;
    }
    for (auto _ : state) {
        kx::zoom_refresh();
        benchmark::DoNotOptimize(kx::display_screen.pixels[63999]);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_ZoomRefreshTimesFour)->Unit(benchmark::kMicrosecond);

}  // namespace
