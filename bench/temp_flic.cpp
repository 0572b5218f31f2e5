// Frame access in a 1000-frame temporary flic: stepping forward and backward one frame at a time
// (backward steps lean on the seek cache), and saving the flic as an FLI file.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "flic/fli_file.h"
#include "flic/temp/temp_flic.h"
#include "base/program_state.h"
#include "headless_start.h"
#include "raster/screen.h"

namespace kx {
namespace {

constexpr int kFrames = 1000;

// A picture whose band of changed rows moves with the frame number, as in a small animation.
void paint_frame(std::vector<uint8_t>& pixels, int frame) {
    for (int i = 0; i < 64000; ++i) pixels[i] = uint8_t(i / 320);
    const int band = (frame * 7) % 180;
    for (int y = band; y < band + 20; ++y)
        for (int x = 0; x < 320; ++x) pixels[y * 320 + x] = uint8_t(x + frame);
}

// Sets up the program state once and loads a 1000-frame flic into the store.
void ensure_flic() {
    static bool done = false;
    if (done) return;
    done = true;
    harness::start_headless(64u << 20);
    harness::use_temp_home();
    screens_init();
    scratch_files_fill(2);
    std::vector<uint8_t> buffer(kFrameBufferBytes), prev(64000), cur(64000);
    ColorMap map;
    for (size_t i = 0; i < map.rgb.size(); ++i) map.rgb[i] = uint8_t(i % 64);
    paint_frame(cur, 0);
    fli_write_open(buffer.data(), "C:\\BENCH.FLI", cur.data(), &map, 4);
    std::vector<uint8_t> first = cur;
    for (int f = 1; f < kFrames; ++f) {
        prev.swap(cur);
        paint_frame(cur, f);
        fli_write_delta(buffer.data(), prev.data(), &map, cur.data(), &map);
    }
    fli_write_ring(buffer.data(), cur.data(), &map, first.data(), &map);
    temp_load_fli("C:\\BENCH.FLI");
}

void BM_StepForward(benchmark::State& state) {
    ensure_flic();
    int frame = 0;
    temp_goto(&undo_screen, 0);
    for (auto _ : state) {
        const int next = temp_wrap(frame + 1);
        if (next == 0)
            temp_goto(&undo_screen, 0);
        else
            temp_advance(&undo_screen, frame, next);
        frame = next;
    }
}
BENCHMARK(BM_StepForward);

void BM_StepBackward(benchmark::State& state) {
    ensure_flic();
    int frame = kFrames - 1;
    temp_goto(&undo_screen, frame);
    for (auto _ : state) {
        frame = temp_wrap(frame - 1);
        temp_goto(&undo_screen, frame);
    }
}
BENCHMARK(BM_StepBackward);

void BM_SaveFli(benchmark::State& state) {
    ensure_flic();
    for (auto _ : state) benchmark::DoNotOptimize(temp_save_fli("C:\\SAVED.FLI"));
}
BENCHMARK(BM_SaveFli)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace kx
