// Turning a full-screen cel (320 by 200) through the quad renderer, as TURN draws it at every
// move of the pointer, beside its floor: a plain copy of the same area. The third benchmark
// times both in the same loop and reports how many copies one turn costs.
#include <benchmark/benchmark.h>

#include <chrono>

#include "base/settings.h"
#include "files/side_formats.h"
#include "headless_start.h"
#include "paint/cel/cel_quad.h"
#include "paint/paint_fields.h"
#include "raster/blit.h"
#include "raster/screen.h"

namespace {

using namespace kx;
using Clock = std::chrono::steady_clock;

constexpr int kAngle = 100;  // about 35 degrees: every row samples a slanted line

struct TurnWorld {
    Cel* c = nullptr;
    Quad corners;
    TurnWorld() {
        static bool started = false;
        if (!started) {
            harness::start_headless(8u << 20);
            screens_init();
            started = true;
        }
        settings.set(field::key_mode, 1);
        settings.set(field::key_color, 0);
        c = cel_create(320, 200, 0, 0);
        *c->cmap = *render_screen->cmap;
        for (int i = 0; i < 64000; ++i) c->pixels[i] = uint8_t((i * 7) >> 3);
        corners = turn_corners(0, 0, 320, 200, kAngle);
    }
    ~TurnWorld() { cel_free(c); }
    void turn() { render_quad(*c, corners, kQuadShown); }
    void copy() {
        blit(320, 200, 0, 0, c->pixels, 320, 0, 0, render_screen->pixels, render_screen->row_bytes);
    }
};

void BM_CelTurn(benchmark::State& state) {
    TurnWorld w;
    for (auto _ : state) {
        w.turn();
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * 64000);
}
BENCHMARK(BM_CelTurn);

void BM_CopyFloor(benchmark::State& state) {
    TurnWorld w;
    for (auto _ : state) {
        w.copy();
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * 64000);
}
BENCHMARK(BM_CopyFloor);

void BM_TurnOverFloor(benchmark::State& state) {
    TurnWorld w;
    Clock::duration turning{}, floor{};
    for (auto _ : state) {
        const Clock::time_point t0 = Clock::now();
        w.turn();
        benchmark::ClobberMemory();
        const Clock::time_point t1 = Clock::now();
        w.copy();
        benchmark::ClobberMemory();
        turning += t1 - t0;
        floor += Clock::now() - t1;
    }
    state.counters["turn_over_floor"] =
        double(turning.count()) / double(floor.count() ? floor.count() : 1);
}
BENCHMARK(BM_TurnOverFloor);

}  // namespace
