// What the undo history adds to an edit: at every save of the undo screen it ends the edit
// before (the rows and colours that differ encoded both ways and kept) and copies the picture
// aside for the next one. Timed for a brush stroke and for a full-screen fill, each beside its
// floor, a copy of the rows the edit changed; the counter gives how many floors one costs.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstring>
#include <vector>

#include "headless_start.h"
#include "raster/screen.h"
#include "ui/view/history/history.h"
#include "ui/view/overlay.h"
#include "ui/view/undo_hooks.h"

namespace {

constexpr int kW = 320;

void start_history() {
    static bool started = false;
    if (started) return;
    started = true;
    kx::harness::start_headless(48u << 20);
    kx::screens_init();
    kx::install_undo_history();
    for (int i = 0; i < 64000; ++i)
        kx::render_screen->pixels[i] = uint8_t((i % kW) / 8 + (i / kW) / 8 * 40);
    kx::note_picture_changing();  // the first edit begins
}

// A 5-pixel-wide diagonal stroke over rows 80 to 119, its colour alternating so that every
// pass changes the same pixels.
void brush_stroke(int pass) {
    for (int i = 0; i < 40; ++i) {
        std::memset(kx::render_screen->pixels + (80 + i) * kW + 120 + i, pass & 1 ? 15 : 16, 5);
    }
}
constexpr int kStrokeFirstRow = 80;
constexpr int kStrokeRows = 40;

void full_fill(int pass) {
    std::memset(kx::render_screen->pixels, pass & 1 ? 3 : 7, 64000);
}

void BM_RecordOverFloor(benchmark::State& state, void (*edit)(int), int first_row, int rows) {
    using Clock = std::chrono::steady_clock;
    start_history();
    std::vector<uint8_t> copy(64000);
    Clock::duration recording{}, floor{};
    int pass = 0;
    for (auto _ : state) {
        edit(++pass);
        const Clock::time_point t0 = Clock::now();
        kx::note_picture_changing();  // what save_undo adds: the edit kept, the next begun
        benchmark::ClobberMemory();
        const Clock::time_point t1 = Clock::now();
        std::memcpy(copy.data(), kx::render_screen->pixels + first_row * kW, size_t(rows) * kW);
        benchmark::ClobberMemory();
        recording += t1 - t0;
        floor += Clock::now() - t1;
    }
    state.counters["record_us"] =
        std::chrono::duration<double, std::micro>(recording).count() / double(state.iterations());
    state.counters["record_over_floor"] =
        double(recording.count()) / double(floor.count() ? floor.count() : 1);
    state.SetLabel(std::to_string(kx::history_standing().count) + " entries kept");
}
BENCHMARK_CAPTURE(BM_RecordOverFloor, brush_stroke, brush_stroke, kStrokeFirstRow, kStrokeRows)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_RecordOverFloor, full_screen_fill, full_fill, 0, 200)
    ->Unit(benchmark::kMicrosecond);

}  // namespace
