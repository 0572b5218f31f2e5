// Dropping down the largest menu box (KINETRA, 89 by 91) and taking it off again, the work done
// each time the pointer moves from one title to the next, beside its floor: copying the same
// rectangle of display pixels out and back with one memcpy a row. The ratio says what drawing
// the box and its eleven texts, and the allocator's block, cost over saving the pixels alone.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <vector>

#include "headless_start.h"
#include "program/main_menu.h"
#include "raster/screen.h"
#include "ui/menus/pull_menu.h"

namespace {

using Clock = std::chrono::steady_clock;

// The KINETRA box as it hangs from its title.
constexpr int kBoxX = 0, kBoxY = 7, kBoxW = 89, kBoxH = 91;

double seconds_since(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

void BM_MenuBoxOpenClose(benchmark::State& state) {
    static bool started = false;
    if (!started) {
        kx::harness::start_headless(1u << 20);
        kx::screens_init();
        for (int i = 0; i < 64000; ++i) kx::display_screen.pixels[i] = uint8_t(i * 7);
        started = true;
    }
    kx::PullMenu* box = kx::menu_bar()->children->children;
    if (box->w != kBoxW || box->h != kBoxH) {
        state.SkipWithError("the KINETRA box is not 89 by 91");
        return;
    }
    int64_t count = 0;
    Clock::time_point start = Clock::now();
    for (auto _ : state) {
        uint8_t* saved = kx::menu_open(box, kBoxX, kBoxY);
        benchmark::ClobberMemory();
        kx::menu_close(box, kBoxX, kBoxY, saved);
        benchmark::ClobberMemory();
        ++count;
    }
    double menus = seconds_since(start);
    // The floor, the same number of times over the same rectangle.
    std::vector<uint8_t> block(size_t(kBoxW * kBoxH));
    uint8_t* display = kx::display_screen.pixels;
    start = Clock::now();
    for (int64_t i = 0; i < count; ++i) {
        for (int row = 0; row < kBoxH; ++row)
            std::memcpy(&block[size_t(row * kBoxW)], display + (kBoxY + row) * 320 + kBoxX, kBoxW);
        benchmark::ClobberMemory();
        for (int row = 0; row < kBoxH; ++row)
            std::memcpy(display + (kBoxY + row) * 320 + kBoxX, &block[size_t(row * kBoxW)], kBoxW);
        benchmark::ClobberMemory();
    }
    double floor = seconds_since(start);
    double ratio = floor > 0 ? menus / floor : 0;
    state.counters["floor_ns"] = benchmark::Counter(floor * 1e9 / double(count ? count : 1));
    state.counters["ratio"] = ratio;
    std::printf("KINETRA box open and close / 89x91 memcpy out and back: %.1f\n", ratio);
}
BENCHMARK(BM_MenuBoxOpenClose)->Unit(benchmark::kMicrosecond);

}  // namespace
