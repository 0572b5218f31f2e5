// Painting speed: whole-screen boxes through the inks, a whole-screen flood fill and a brush
// stroke. Targets on the development machine: the Opaque box under 0.5 ms, the Soften box under
// 10 ms and the fill under 2 ms. The Opaque box and the fill are also timed beside their floor,
// a memset of each row of the same area, and the counter gives how many floors one costs.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <cstring>

#include "base/settings.h"
#include "base/settings_defaults.h"
#include "headless_start.h"
#include "paint/brush.h"
#include "paint/ink.h"
#include "paint/paint_fields.h"
#include "raster/fills.h"
#include "raster/screen.h"
#include "ui/view/overlay.h"

namespace {

// A colour map of spread colours and a busy picture, so that the fit caches see many colours.
void start_painting() {
    static bool started = false;
    if (started) return;
    started = true;
    kx::harness::start_headless(4u << 20);
    kx::screens_init();
    kx::fill_default_settings(kx::settings);
    for (int i = 0; i < 256; ++i) {
        kx::display_screen.cmap->rgb[size_t(3 * i)] = uint8_t((i * 5) & 63);
        kx::display_screen.cmap->rgb[size_t(3 * i + 1)] = uint8_t((i * 11) & 63);
        kx::display_screen.cmap->rgb[size_t(3 * i + 2)] = uint8_t((i * 23) & 63);
    }
    kx::rebuild_overlay();
}

void busy_picture() {
    for (int i = 0; i < 64000; ++i)
        kx::display_screen.pixels[i] = uint8_t((i % 320) / 8 + (i / 320) / 8 * 40);
    std::memcpy(kx::undo_screen.pixels, kx::display_screen.pixels, 64000);
}

void use_ink(int type, bool dither) {
    kx::settings.set(kx::field::ink, uint16_t(type));
    kx::settings.set(kx::field::ink_strength, 50);
    kx::settings.set(kx::field::dither, dither ? 1 : 0);
}

void BM_FullScreenBox(benchmark::State& state, int type, bool dither) {
    start_painting();
    busy_picture();
    use_ink(type, dither);
    for (auto _ : state) {
        kx::grad_bounds_screen();
        if (!kx::ink_begin()) {
            state.SkipWithError("ink_begin failed");
            return;
        }
        for (int y = 0; y < 200; ++y) kx::ink_span(y, 0, 319);
        kx::ink_end();
        benchmark::ClobberMemory();
    }
}
BENCHMARK_CAPTURE(BM_FullScreenBox, opaque, kx::kInkOpaque, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_FullScreenBox, glass, kx::kInkGlass, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_FullScreenBox, soften, kx::kInkSoften, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_FullScreenBox, vgrad_dithered, kx::kInkVGrad, true)
    ->Unit(benchmark::kMillisecond);

// The fill tests the undo screen, which stays one colour, so every pass fills the whole screen.
void BM_FullScreenFill(benchmark::State& state) {
    start_painting();
    std::memset(kx::undo_screen.pixels, 3, 64000);
    use_ink(kx::kInkOpaque, false);
    for (auto _ : state) {
        if (!kx::ink_begin()) {
            state.SkipWithError("ink_begin failed");
            return;
        }
        auto box = kx::flood_fill(160, 100, kx::FillMode::fill, 3, kx::ink_span);
        kx::ink_end();
        benchmark::DoNotOptimize(box);
    }
}
BENCHMARK(BM_FullScreenFill)->Unit(benchmark::kMillisecond);

// What filling the whole screen costs at least: one memset per row.
void memset_rows(uint8_t colour) {
    for (int y = 0; y < 200; ++y) std::memset(kx::display_screen.pixels + y * 320, colour, 320);
}

// A scan-and-fill of the same area: each row of the picture the fill tests read once (compared
// with a row of one colour, as a fill must look at every pixel it takes), then filled.
void scan_and_fill_rows(uint8_t colour) {
    static uint8_t solid[320];
    std::memset(solid, 3, sizeof solid);
    int differing = 0;
    for (int y = 0; y < 200; ++y) {
        differing += std::memcmp(kx::undo_screen.pixels + y * 320, solid, 320) != 0;
        std::memset(kx::display_screen.pixels + y * 320, colour, 320);
    }
    benchmark::DoNotOptimize(differing);
}

// Times `paint` and the two floors in turns and reports the ratio of the totals to each: the
// fill alone, and a scan and a fill.
template <class Paint>
void time_over_floor(benchmark::State& state, Paint paint) {
    using Clock = std::chrono::steady_clock;
    Clock::duration painting{}, floor{}, scan_floor{};
    for (auto _ : state) {
        const Clock::time_point t0 = Clock::now();
        if (!paint()) {
            state.SkipWithError("ink_begin failed");
            return;
        }
        benchmark::ClobberMemory();
        const Clock::time_point t1 = Clock::now();
        memset_rows(7);
        benchmark::ClobberMemory();
        const Clock::time_point t2 = Clock::now();
        scan_and_fill_rows(7);
        benchmark::ClobberMemory();
        painting += t1 - t0;
        floor += t2 - t1;
        scan_floor += Clock::now() - t2;
    }
    state.counters["over_floor"] =
        double(painting.count()) / double(floor.count() ? floor.count() : 1);
    state.counters["over_scan_and_fill"] =
        double(painting.count()) / double(scan_floor.count() ? scan_floor.count() : 1);
}

bool opaque_box() {
    kx::grad_bounds_screen();
    if (!kx::ink_begin()) return false;
    for (int y = 0; y < 200; ++y) kx::ink_span(y, 0, 319);
    kx::ink_end();
    return true;
}

bool full_screen_fill() {
    if (!kx::ink_begin()) return false;
    auto box = kx::flood_fill(160, 100, kx::FillMode::fill, 3, kx::ink_span);
    kx::ink_end();
    benchmark::DoNotOptimize(box);
    return true;
}

void BM_OpaqueBoxOverFloor(benchmark::State& state) {
    start_painting();
    busy_picture();
    use_ink(kx::kInkOpaque, false);
    time_over_floor(state, opaque_box);
}
BENCHMARK(BM_OpaqueBoxOverFloor)->Unit(benchmark::kMicrosecond);

// A whole-screen fill and, as a fill meets in a painted picture, a fill of a region with holes:
// a 4 by 4 hole at the corner of every 16 by 16 square.
void BM_FillOverFloor(benchmark::State& state) {
    start_painting();
    use_ink(kx::kInkOpaque, false);
    std::memset(kx::undo_screen.pixels, 3, 64000);
    if (state.range(0) == 1) {
        for (int i = 0; i < 64000; ++i)
            if ((i % 320) % 16 < 4 && (i / 320) % 16 < 4) kx::undo_screen.pixels[i] = 9;
    }
    time_over_floor(state, full_screen_fill);
    state.SetLabel(state.range(0) == 1 ? "holes" : "whole screen");
}
BENCHMARK(BM_FillOverFloor)->DenseRange(0, 1)->Unit(benchmark::kMicrosecond);

// A zigzag of 100 points across the screen with the largest brush, as DRAW paints it.
void BM_DrawStroke(benchmark::State& state, int type) {
    start_painting();
    busy_picture();
    use_ink(type, false);
    kx::settings.set(kx::field::brush_size, 10);
    for (auto _ : state) {
        kx::grad_bounds_screen();
        if (!kx::ink_begin()) {
            state.SkipWithError("ink_begin failed");
            return;
        }
        int x = 10, y = 20;
        for (int i = 1; i < 100; ++i) {
            int nx = 10 + i * 3, ny = (i & 1) ? 180 : 20;
            kx::brush_line(x, y, nx, ny);
            x = nx;
            y = ny;
        }
        kx::ink_end();
        benchmark::ClobberMemory();
    }
}
BENCHMARK_CAPTURE(BM_DrawStroke, opaque, kx::kInkOpaque)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_DrawStroke, soften, kx::kInkSoften)->Unit(benchmark::kMillisecond);

}  // namespace
