// Rendering an operation over all 1000 frames of a flic into a new temporary flic, beside a
// floor: encoding the same 1000 delta frames into memory. The ratio is what the file work, the
// decoding of the stored frames and the swap cost on top of the encoding.
#include <benchmark/benchmark.h>

#include <chrono>
#include <vector>

#include "base/program_state.h"
#include "flic/codec.h"
#include "flic/fli_file.h"
#include "flic/temp/temp_flic.h"
#include "headless_start.h"
#include "raster/screen.h"
#include "time/render_all.h"
#include "time/time_fields.h"

namespace kx {
namespace {

constexpr int kFrames = 1000;
constexpr int kLine = 100;

// A picture whose band of changed rows moves with the frame number, as in a small animation.
void paint_frame(std::vector<uint8_t>& pixels, int frame) {
    for (int i = 0; i < 64000; ++i) pixels[size_t(i)] = uint8_t(i / 320);
    const int band = (frame * 7) % 180;
    for (int y = band; y < band + 20; ++y)
        for (int x = 0; x < 320; ++x) pixels[size_t(y * 320 + x)] = uint8_t(x + frame);
}

// The one-line change: a line across the picture in a colour that follows the position.
void draw_line(uint8_t* pixels, int position) {
    for (int x = 0; x < 320; ++x) pixels[kLine * 320 + x] = uint8_t(position);
}
void line_op(int16_t position, int16_t, int16_t) {
    draw_line(render_screen->pixels, position);
}

ColorMap bench_map() {
    ColorMap map;
    for (size_t i = 0; i < map.rgb.size(); ++i) map.rgb[i] = uint8_t(i % 64);
    return map;
}

void write_source_flic() {
    std::vector<uint8_t> buffer(kFrameBufferBytes), prev(64000), cur(64000);
    const ColorMap map = bench_map();
    paint_frame(cur, 0);
    fli_write_open(buffer.data(), "C:\\BENCH.FLI", cur.data(), &map, 4);
    const std::vector<uint8_t> first = cur;
    for (int f = 1; f < kFrames; ++f) {
        prev.swap(cur);
        paint_frame(cur, f);
        fli_write_delta(buffer.data(), prev.data(), &map, cur.data(), &map);
    }
    fli_write_ring(buffer.data(), cur.data(), &map, first.data(), &map);
}

void ensure_setup() {
    static bool done = false;
    if (done) return;
    done = true;
    harness::start_headless(64u << 20);
    harness::use_temp_home();
    screens_init();
    scratch_files_fill(2);
    write_source_flic();
}

// The floor: the 1000 pictures with the line drawn, each encoded as a delta from the one before.
double encode_floor_seconds() {
    std::vector<uint8_t> buffer(kFrameBufferBytes), prev(64000), cur(64000);
    const ColorMap map = bench_map();
    const auto start = std::chrono::steady_clock::now();
    for (int f = 0; f < kFrames; ++f) {
        paint_frame(cur, f);
        draw_line(cur.data(), f);
        const uint32_t size = f == 0 ? flic_make_frame(buffer.data(), nullptr, nullptr, cur.data(),
                                                       &map, FrameKind::key)
                                     : flic_make_frame(buffer.data(), prev.data(), &map, cur.data(),
                                                       &map, FrameKind::delta);
        benchmark::DoNotOptimize(size);
        prev.swap(cur);
    }
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void BM_RenderAllFrames(benchmark::State& state) {
    ensure_setup();
    double render_total = 0, floor_total = 0;
    for (auto _ : state) {
        state.PauseTiming();
        temp_load_fli("C:\\BENCH.FLI");
        settings.set(field::tween, 1);
        state.ResumeTiming();
        const auto start = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(render_all_frames(line_op, remember_render_colours()));
        render_total +=
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        state.PauseTiming();
        floor_total += encode_floor_seconds();
        state.ResumeTiming();
    }
    state.counters["render_ms"] = 1000 * render_total / double(state.iterations());
    state.counters["floor_ms"] = 1000 * floor_total / double(state.iterations());
    state.counters["ratio"] = render_total / floor_total;
}
BENCHMARK(BM_RenderAllFrames)->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace kx
