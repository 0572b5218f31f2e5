// The frame codec's inner loops: encoding a key frame and the delta frames of a brush stroke, a
// scrolled picture and noise, and decoding each of them.
#include <benchmark/benchmark.h>

#include <vector>

#include "flic/codec.h"
#include "../tests/flic/codec_pictures.h"

namespace kx {
namespace {

using namespace codec_test;

struct Change {
    Picture prev, cur;
    ColorMap prev_map, cur_map;
    FrameKind kind;
};

Change make_change(int which) {
    const Picture painted = painted_picture();
    switch (which) {
        case 0: return {{}, painted, {}, grey_map(), FrameKind::key};
        case 1: return {painted, with_brush_stroke(painted), grey_map(), grey_map(), FrameKind::delta};
        case 2: return {painted, scrolled(painted, 1), grey_map(), grey_map(), FrameKind::delta};
        default: return {noise_picture(1), noise_picture(2), grey_map(), rainbow_map(), FrameKind::delta};
    }
}

const char* const kNames[] = {"key frame", "brush stroke", "scroll", "noise"};

void BM_Encode(benchmark::State& state) {
    const Change c = make_change(int(state.range(0)));
    std::vector<uint8_t> buffer(kFrameBufferBytes);
    uint32_t size = 0;
    for (auto _ : state) {
        size = flic_make_frame(buffer.data(), c.prev.empty() ? nullptr : c.prev.data(), &c.prev_map,
                               c.cur.data(), &c.cur_map, c.kind);
        benchmark::DoNotOptimize(buffer.data());
    }
    state.SetLabel(std::string(kNames[state.range(0)]) + ", " + std::to_string(size) + " bytes");
}
BENCHMARK(BM_Encode)->DenseRange(0, 3)->Unit(benchmark::kMicrosecond);

void BM_Decode(benchmark::State& state) {
    const Change c = make_change(int(state.range(0)));
    std::vector<uint8_t> buffer(kFrameBufferBytes);
    const uint32_t size = flic_make_frame(buffer.data(), c.prev.empty() ? nullptr : c.prev.data(),
                                          &c.prev_map, c.cur.data(), &c.cur_map, c.kind);
    Picture shown = c.prev.empty() ? blank_picture() : c.prev;
    ColorMap map = c.prev_map;
    Screen screen = screen_over(shown, map);
    for (auto _ : state) {
        flic_play_frame(&screen, buffer.data(), size, false);
        benchmark::DoNotOptimize(shown.data());
    }
    state.SetLabel(std::string(kNames[state.range(0)]) + ", " + std::to_string(size) + " bytes");
}
BENCHMARK(BM_Decode)->DenseRange(0, 3)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace kx
