// Saving and loading a whole picture as a GIF file, for each of the test pictures (flat, noise,
// bands, every colour), and coding it into memory, beside the floor of copying its 64000 bytes
// with memcpy: the counters give how many floors one save, coding or load costs.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstring>
#include <vector>

#include "../tests/files/gif_pictures.h"
#include "files/gif.h"
#include "files/gif_lzw_encode.h"
#include "headless_start.h"
#include "raster/screen.h"

namespace kx {
namespace {

void ensure_started() {
    static bool done = false;
    if (done) return;
    done = true;
    harness::start_headless(8u << 20);
    harness::use_temp_home();
}

// A full picture of the chosen test picture with a grey ramp for colours.
struct Picture {
    std::vector<uint8_t> pixels;
    ColorMap map;
    Screen screen;
    explicit Picture(int which) : pixels(test::gif_pictures()[size_t(which)].pixels) {
        for (int i = 0; i < 768; ++i) map.rgb[size_t(i)] = uint8_t((i / 3) % 64);
        screen.width = 320;
        screen.height = 200;
        screen.row_bytes = 320;
        screen.pixels = pixels.data();
        screen.cmap = &map;
    }
};

using Clock = std::chrono::steady_clock;

// Times `step` beside a memcpy of the picture and puts their ratio in the named counter.
template <typename Step>
void time_over_floor(benchmark::State& state, const char* counter, const Picture& picture,
                     Step step) {
    std::vector<uint8_t> copy(64000);
    Clock::duration work{}, floor{};
    for (auto _ : state) {
        const Clock::time_point t0 = Clock::now();
        if (!step()) state.SkipWithError("the GIF file failed");
        const Clock::time_point t1 = Clock::now();
        std::memcpy(copy.data(), picture.pixels.data(), 64000);
        benchmark::ClobberMemory();
        work += t1 - t0;
        floor += Clock::now() - t1;
    }
    state.counters[counter] = double(work.count()) / double(floor.count() ? floor.count() : 1);
    state.SetLabel(test::gif_pictures()[size_t(state.range(0))].name);
}

void BM_GifSave(benchmark::State& state) {
    ensure_started();
    const Picture picture(int(state.range(0)));
    time_over_floor(state, "save_over_memcpy", picture,
                    [&] { return gif_save("C:\\BENCH.GIF", picture.screen); });
}
BENCHMARK(BM_GifSave)->DenseRange(0, 3)->Unit(benchmark::kMicrosecond);

// The coder alone, into memory: what the save costs besides creating, flushing and renaming
// the file.
void BM_GifEncode(benchmark::State& state) {
    ensure_started();
    const Picture picture(int(state.range(0)));
    std::vector<uint8_t> out;
    out.reserve(100000);
    auto into_memory = [](void* context, const uint8_t* bytes, uint32_t count) {
        auto* to = static_cast<std::vector<uint8_t>*>(context);
        to->insert(to->end(), bytes, bytes + count);
        return true;
    };
    time_over_floor(state, "encode_over_memcpy", picture, [&] {
        out.clear();
        return gif_lzw_encode(picture.pixels.data(), 64000, 8, into_memory, &out) ==
               GifEncodeResult::ok;
    });
}
BENCHMARK(BM_GifEncode)->DenseRange(0, 3)->Unit(benchmark::kMicrosecond);

void BM_GifLoad(benchmark::State& state) {
    ensure_started();
    const Picture picture(int(state.range(0)));
    if (!gif_save("C:\\BENCH.GIF", picture.screen)) state.SkipWithError("can't save");
    Picture target(0);
    time_over_floor(state, "load_over_memcpy", picture,
                    [&] { return gif_load("C:\\BENCH.GIF", &target.screen); });
}
BENCHMARK(BM_GifLoad)->DenseRange(0, 3)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace kx
