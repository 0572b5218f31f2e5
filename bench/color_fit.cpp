// Fitting a full 320 by 200 picture to a changed colour map, beside its floor: the plain
// translation of the same 64000 bytes through a table, which every fit ends with. The third
// benchmark times both in the same loop and reports how many floors one fit costs.
#include "color/color_fit.h"

#include <benchmark/benchmark.h>

#include <array>
#include <chrono>

#include "color/palette_math.h"
#include "headless_start.h"
#include "raster/bulk.h"
#include "raster/screen.h"

namespace {

using namespace kx;
using Clock = std::chrono::steady_clock;

// A picture of all 256 colours, and two maps with the same colours in opposite orders.
struct FitWorld {
    Screen* picture = nullptr;
    ColorMap forward, backward;
    std::array<uint8_t, 256> table{};
    FitWorld() {
        static bool started = false;
        if (!started) {
            harness::start_headless(4u << 20);
            started = true;
        }
        picture = screen_create_full();
        for (int i = 0; i < 64000; ++i) picture->pixels[i] = uint8_t((i * 7) >> 2);
        for (int i = 0; i < 256; ++i) {
            const RgbTriple c{uint8_t(i % 64), uint8_t((i / 64) * 21), uint8_t((i * 5) % 64)};
            set_rgb(forward, i, c);
            set_rgb(backward, 255 - i, c);
            table[size_t(i)] = uint8_t(255 - i);
        }
    }
    ~FitWorld() { screen_free(picture); }
    // Fits there and back, so every run starts from the same picture.
    void fit(bool there) {
        if (there)
            fit_picture(picture, backward, forward);
        else
            fit_picture(picture, forward, backward);
    }
    void translate() { xlat_bytes(table.data(), picture->pixels, 64000); }
};

void BM_FitPicture(benchmark::State& state) {
    FitWorld w;
    bool there = true;
    for (auto _ : state) {
        w.fit(there);
        there = !there;
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * 64000);
}
BENCHMARK(BM_FitPicture);

void BM_TranslateFloor(benchmark::State& state) {
    FitWorld w;
    for (auto _ : state) {
        w.translate();
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * 64000);
}
BENCHMARK(BM_TranslateFloor);

void BM_FitOverFloor(benchmark::State& state) {
    FitWorld w;
    bool there = true;
    Clock::duration fitting{}, floor{};
    for (auto _ : state) {
        const Clock::time_point t0 = Clock::now();
        w.fit(there);
        benchmark::ClobberMemory();
        const Clock::time_point t1 = Clock::now();
        w.translate();
        benchmark::ClobberMemory();
        fitting += t1 - t0;
        floor += Clock::now() - t1;
        there = !there;
    }
    state.counters["fit_over_floor"] =
        double(fitting.count()) / double(floor.count() ? floor.count() : 1);
}
BENCHMARK(BM_FitOverFloor);

}  // namespace
