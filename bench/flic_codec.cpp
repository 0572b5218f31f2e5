// The frame codec's inner loops: encoding a key frame and the delta frames of a brush stroke, a
// scrolled picture, noise and a run of real animation frames, and decoding each of them. The
// encoders are also timed beside their floor, a compare-and-copy of the 64000 bytes (every line
// compared with memcmp, the picture copied with memcpy), and the counter gives how many floors
// one encoding costs.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <string>
#include <utility>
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

// The frames of the generated animation, each against the one before.
constexpr int kAnimationFrames = 60;

std::vector<Change> make_changes(int which) {
    const Picture painted = painted_picture();
    switch (which) {
        case 0: return {{{}, painted, {}, grey_map(), FrameKind::key}};
        case 1: return {{painted, with_brush_stroke(painted), grey_map(), grey_map(), FrameKind::delta}};
        case 2: return {{painted, scrolled(painted, 1), grey_map(), grey_map(), FrameKind::delta}};
        case 3: return {{noise_picture(1), noise_picture(2), grey_map(), rainbow_map(), FrameKind::delta}};
        default: break;
    }
    std::vector<Change> changes;
    AnimationFrame prev = animation_frame(0);
    for (int n = 1; n <= kAnimationFrames; ++n) {
        AnimationFrame cur = animation_frame(n);
        changes.push_back({prev.pixels, cur.pixels, prev.map, cur.map, FrameKind::delta});
        prev = std::move(cur);
    }
    return changes;
}

const char* const kNames[] = {"key frame", "brush stroke", "scroll", "noise", "real"};
constexpr int kCases = 5;

uint32_t encode(const Change& c, uint8_t* buffer) {
    return flic_make_frame(buffer, c.prev.empty() ? nullptr : c.prev.data(), &c.prev_map,
                           c.cur.data(), &c.cur_map, c.kind);
}

void BM_Encode(benchmark::State& state) {
    const std::vector<Change> changes = make_changes(int(state.range(0)));
    std::vector<uint8_t> buffer(kFrameBufferBytes);
    uint64_t bytes = 0, frames = 0;
    size_t next = 0;
    for (auto _ : state) {
        bytes += encode(changes[next], buffer.data());
        benchmark::DoNotOptimize(buffer.data());
        next = (next + 1) % changes.size();
        ++frames;
    }
    state.SetLabel(std::string(kNames[state.range(0)]) + ", " +
                   std::to_string(frames ? bytes / frames : 0) + " bytes");
}
BENCHMARK(BM_Encode)->DenseRange(0, kCases - 1)->Unit(benchmark::kMicrosecond);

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
    const std::vector<Change> changes = make_changes(int(state.range(0)));
    const Picture blank = blank_picture();
    std::vector<uint8_t> buffer(kFrameBufferBytes), copy(kFrameBufferBytes);
    Clock::duration encoding{}, floor{};
    size_t next = 0;
    for (auto _ : state) {
        const Change& c = changes[next];
        const uint8_t* prev = c.prev.empty() ? blank.data() : c.prev.data();
        const Clock::time_point t0 = Clock::now();
        benchmark::DoNotOptimize(flic_make_frame(buffer.data(), prev, &c.prev_map, c.cur.data(),
                                                 &c.cur_map, c.kind));
        benchmark::ClobberMemory();
        const Clock::time_point t1 = Clock::now();
        benchmark::DoNotOptimize(compare_and_copy(prev, c.cur.data(), copy.data()));
        benchmark::ClobberMemory();
        encoding += t1 - t0;
        floor += Clock::now() - t1;
        next = (next + 1) % changes.size();
    }
    state.counters["encode_over_floor"] =
        double(encoding.count()) / double(floor.count() ? floor.count() : 1);
    state.SetLabel(kNames[state.range(0)]);
}
BENCHMARK(BM_EncodeOverFloor)->DenseRange(0, kCases - 1)->Unit(benchmark::kMicrosecond);

void BM_Decode(benchmark::State& state) {
    const std::vector<Change> changes = make_changes(int(state.range(0)));
    std::vector<std::vector<uint8_t>> records;
    for (const Change& c : changes) {
        std::vector<uint8_t> buffer(kFrameBufferBytes);
        buffer.resize(encode(c, buffer.data()));
        records.push_back(std::move(buffer));
    }
    Picture shown = changes[0].prev.empty() ? blank_picture() : changes[0].prev;
    ColorMap map = changes[0].prev_map;
    Screen screen = screen_over(shown, map);
    uint64_t bytes = 0, frames = 0;
    size_t next = 0;
    for (auto _ : state) {
        // Each record is played over the picture of the one before, as a play of the flic does.
        if (next == 0 && records.size() > 1) {
            std::copy(changes[0].prev.begin(), changes[0].prev.end(), shown.begin());
            map = changes[0].prev_map;
        }
        const std::vector<uint8_t>& r = records[next];
        flic_play_frame(&screen, r.data(), uint32_t(r.size()), false);
        benchmark::DoNotOptimize(shown.data());
        bytes += r.size();
        ++frames;
        next = (next + 1) % records.size();
    }
    state.SetLabel(std::string(kNames[state.range(0)]) + ", " +
                   std::to_string(frames ? bytes / frames : 0) + " bytes");
}
BENCHMARK(BM_Decode)->DenseRange(0, kCases - 1)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace kx
