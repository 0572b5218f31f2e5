// The frame codec's inner loops: encoding a key frame and the delta frames of a brush stroke, a
// scrolled picture and noise, and decoding each of them. The encoders are also timed beside
// their floor, a compare-and-copy of the 64000 bytes (every line compared with memcmp, the
// picture copied with memcpy), and the counter gives how many floors one encoding costs.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstring>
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

// Compares every line of the two pictures and copies the new one: what any delta encoder must
// at least read and write.
int compare_and_copy(const uint8_t* prev, const uint8_t* cur, uint8_t* out) {
    int changed = 0;
    for (int y = 0; y < kH; ++y) changed += std::memcmp(prev + y * kW, cur + y * kW, kW) != 0;
    std::memcpy(out, cur, size_t(kW * kH));
    return changed;
}

void BM_EncodeOverFloor(benchmark::State& state) {
    using Clock = std::chrono::steady_clock;
    const Change c = make_change(int(state.range(0)));
    const Picture prev = c.prev.empty() ? blank_picture() : c.prev;
    std::vector<uint8_t> buffer(kFrameBufferBytes), copy(kFrameBufferBytes);
    Clock::duration encoding{}, floor{};
    for (auto _ : state) {
        const Clock::time_point t0 = Clock::now();
        benchmark::DoNotOptimize(flic_make_frame(buffer.data(), prev.data(), &c.prev_map,
                                                 c.cur.data(), &c.cur_map, c.kind));
        benchmark::ClobberMemory();
        const Clock::time_point t1 = Clock::now();
        benchmark::DoNotOptimize(compare_and_copy(prev.data(), c.cur.data(), copy.data()));
        benchmark::ClobberMemory();
        encoding += t1 - t0;
        floor += Clock::now() - t1;
    }
    state.counters["encode_over_floor"] =
        double(encoding.count()) / double(floor.count() ? floor.count() : 1);
    state.SetLabel(kNames[state.range(0)]);
}
BENCHMARK(BM_EncodeOverFloor)->DenseRange(0, 3)->Unit(benchmark::kMicrosecond);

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
