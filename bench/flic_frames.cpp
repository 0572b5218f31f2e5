// Frame operations on a 4000-frame temporary flic: reaching a random frame (median and worst),
// and playing 1000 frames with no speed wait, each beside a floor that decodes the same frames
// from records held in memory. The counters give the ratio of the two.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <random>
#include <vector>

#include "base/program_state.h"
#include "flic/codec.h"
#include "flic/fli_file.h"
#include "flic/frames/frames.h"
#include "flic/temp/temp_flic.h"
#include "headless_start.h"
#include "long_flic.h"
#include "raster/screen.h"

namespace kx {
namespace {

// Must not exceed 4000: the floor indexes the records up to this number unchecked, and the last
// one, the ring frame, is record 4000.
constexpr int kPlayed = 1000;

using namespace long_flic;

// Each seek starts from wherever the previous one ended, while its floor replays every record from
// the key frame up to the target. The floor therefore grows with the frame number, and a ratio
// below 1 is possible.
void BM_ReachRandomFrame(benchmark::State& state) {
    ensure_flic();
    // The fixed seed gives every run the same sequence of targets, so results can be compared.
    std::mt19937 random(7);
    std::uniform_int_distribution<int> pick(0, kFrames - 1);
    Screen* floor_screen = screen_create_full();
    std::vector<double> times, floors;
    for (auto _ : state) {
        const int target = pick(random);
        auto start = Clock::now();
        frame_goto(target);
        times.push_back(seconds_since(start));
        // Keeps the floor out of the library's own reported time; the counters rely on the
        // separate clock readings.
        state.PauseTiming();
        start = Clock::now();
        decode_from_memory(floor_screen, 0, target, false);
        floors.push_back(seconds_since(start));
        state.ResumeTiming();
    }
    screen_free(floor_screen);
    const double worst = *std::max_element(times.begin(), times.end());
    state.counters["median_ms"] = median(times) * 1e3;
    state.counters["worst_ms"] = worst * 1e3;
    state.counters["floor_median_ms"] = median(floors) * 1e3;
    state.counters["ratio"] = median(times) / median(floors);
}
BENCHMARK(BM_ReachRandomFrame)->Iterations(200)->Unit(benchmark::kMillisecond);

void BM_Play1000Frames(benchmark::State& state) {
    ensure_flic();
    temp_set_speed(0);
    Screen* floor_screen = screen_create_full();
    double played = 0, floor = 0;
    for (auto _ : state) {
        // Rewinds before the clock is read, so the seek is left out of fps.
        frame_goto(0);
        auto start = Clock::now();
        frame_play(kPlayed);
        played += seconds_since(start);
        state.PauseTiming();
        copy_screen(render_screen, floor_screen);
        start = Clock::now();
        // Record 0 is the key frame, so records 1 to 1000 are exactly the 1000 deltas that fps
        // counts.
        decode_from_memory(floor_screen, 1, kPlayed, true);
        floor += seconds_since(start);
        state.ResumeTiming();
    }
    screen_free(floor_screen);
    const double runs = double(state.iterations());
    state.counters["fps"] = kPlayed * runs / played;
    state.counters["floor_fps"] = kPlayed * runs / floor;
    // A ratio of times, not of rates: 2000 fps against a floor of 8000 gives 4.
    state.counters["ratio"] = played / floor;
}
BENCHMARK(BM_Play1000Frames)->Iterations(5)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace kx
