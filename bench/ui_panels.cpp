// A full redraw of the control panel, the work done each time the menus come back over the
// picture, beside its floor: clearing the 320 by 35 pixels it covers with one memset. The
// ratio says what the buttons' drawing costs over touching the same bytes once.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "base/settings.h"
#include "base/settings_defaults.h"
#include "headless_start.h"
#include "raster/screen.h"
#include "ui/panels/control_panel.h"
#include "ui/widgets/panel.h"

namespace {

using Clock = std::chrono::steady_clock;

void start_panel() {
    kx::harness::start_headless(4u << 20);
    kx::screens_init();
    kx::fill_default_settings(kx::settings);
    kx::install_control_panel();
    kx::apply_tool_slots();
    kx::apply_ink_slots();
}

double seconds_since(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

void BM_ControlPanelRedraw(benchmark::State& state) {
    static bool started = false;
    if (!started) {
        start_panel();
        started = true;
    }
    kx::Button* panel = kx::control_panel();
    uint8_t* rows = kx::display_screen.pixels + 320 * panel->y;
    int64_t count = 0;
    Clock::time_point start = Clock::now();
    for (auto _ : state) {
        kx::draw_panel(panel);
        benchmark::ClobberMemory();
        ++count;
    }
    double redraw = seconds_since(start);
    // The floor, the same number of times over the same rows.
    start = Clock::now();
    for (int64_t i = 0; i < count; ++i) {
        std::memset(rows, int(i & 0xFF), 320 * 35);
        benchmark::ClobberMemory();
    }
    double floor = seconds_since(start);
    double ratio = floor > 0 ? redraw / floor : 0;
    state.counters["floor_ns"] = benchmark::Counter(floor * 1e9 / double(count ? count : 1));
    state.counters["ratio"] = ratio;
    std::printf("control panel redraw / 320x35 memset: %.1f\n", ratio);
}
BENCHMARK(BM_ControlPanelRedraw)->Unit(benchmark::kMicrosecond);

}  // namespace
