// Full-screen block primitives, the zoom copy, the fills and the line stepper.
#include <benchmark/benchmark.h>

#include <vector>

#include "headless_start.h"
#include "raster/blit.h"
#include "raster/fills.h"
#include "raster/pixel_ops.h"
#include "raster/screen.h"
#include "raster/steppers.h"

namespace {

using namespace kx;

// The allocator and the standing screens, once per run.
void ensure_screens() {
    // Several benchmarks call this, and the library may run each one more than once while it
    // settles on an iteration count, so the flag lets only the first call do the set-up.
    static bool done = false;
    if (done) return;
    done = true;
    harness::start_headless(4u << 20);
    screens_init();
}

// One byte a pixel for 320 by 200. The value climbs by seed / 8 a pixel and wraps at 256: with
// seed 3, pixel 100 gets 300 >> 3 = 37.
std::vector<uint8_t> picture(int seed) {
    std::vector<uint8_t> p(64000);
    for (int i = 0; i < 64000; ++i) p[i] = uint8_t((i * seed) >> 3);
    return p;
}

void BM_Blit(benchmark::State& state) {
    auto src = picture(3), dst = picture(5);
    for (auto _ : state) {
        blit(320, 200, 0, 0, src.data(), 320, 0, 0, dst.data(), 320);
        // Makes the compiler treat the pixels as read, so the copy can't be dropped as unused
        // work.
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * 64000);
}
BENCHMARK(BM_Blit);

void BM_BlitKey(benchmark::State& state) {
    auto src = picture(3), dst = picture(5);
    for (auto _ : state) {
        // With seed 3 the source is 0 at pixels 0 to 2 and again from pixel 683 (2049 >> 3 = 256,
        // cut to 0), so key pixels are few and scattered.
        blit_key(320, 200, 0, 0, src.data(), 320, 0, 0, dst.data(), 320, 0);
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * 64000);
}
BENCHMARK(BM_BlitKey);

void BM_FillRect(benchmark::State& state) {
    auto dst = picture(5);
    for (auto _ : state) {
        fill_rect(dst.data(), 0, 0, 320, 200, 7);
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * 64000);
}
BENCHMARK(BM_FillRect);

void BM_XorScreens(benchmark::State& state) {
    ensure_screens();
    Screen* a = screen_create_full();
    Screen* b = screen_create_full();
    for (auto _ : state) {
        xor_screens(a, b);
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * 64000);
    // Freed on each run, or repeated runs would pile up screens in the allocator.
    screen_free(a);
    screen_free(b);
}
BENCHMARK(BM_XorScreens);

void BM_Zoom2View(benchmark::State& state) {
    auto src = picture(3), dst = picture(5);
    for (auto _ : state) {
        zoom2_blit(160, 200, 80, 50, src.data(), 320, 0, 0, dst.data(), 320);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_Zoom2View);

void BM_FloodFillWholeScreen(benchmark::State& state) {
    ensure_screens();
    // The spans go to the display screen, so this one stays all 0 and each pass has the whole
    // screen to fill again.
    std::fill(undo_screen.pixels, undo_screen.pixels + 64000, 0);
    uint8_t* out = display_screen.pixels;
    for (auto _ : state) {
        flood_fill(160, 100, FillMode::fill, 0, [&](int y, int l, int r) {
            // Both ends of a span are included: 0 to 319 is 320 pixels.
            hline(out, l, y, r - l + 1, 9);
        });
    }
}
BENCHMARK(BM_FloodFillWholeScreen);

void BM_FillPolyLargeTriangle(benchmark::State& state) {
    ensure_screens();
    PolyPoint p[3];
    const int xy[3][2] = {{0, 0}, {319, 40}, {100, 199}};
    for (int i = 0; i < 3; ++i) {
        p[i].x = int16_t(xy[i][0]);
        p[i].y = int16_t(xy[i][1]);
        // Closes the ring: the last point, i = 2, links back to p[0].
        p[i].next = &p[(i + 1) % 3];
    }
    Poly poly;
    poly.count = 3;
    poly.points = p;
    uint8_t* out = display_screen.pixels;
    for (auto _ : state) {
        // The plot doesn't clip. The corners keep x within 319 and y within 199, so the highest
        // index is 63999. The empty outline callback draws nothing.
        fill_poly(poly, [&](int x, int y) { out[y * 320 + x] = 5; }, [](const Poly&, OutlineBrush) {});
    }
}
BENCHMARK(BM_FillPolyLargeTriangle);

void BM_LinePoints(benchmark::State& state) {
    auto dst = picture(1);
    for (auto _ : state) {
        // The far end lands on 199 * 320 + 319 = 63999, the last byte of dst.
        line_points(0, 0, 319, 199, [&](int x, int y) { dst[y * 320 + x] = 3; });
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_LinePoints);

}  // namespace
