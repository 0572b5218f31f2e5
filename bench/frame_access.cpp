// Frame access on a 4000-frame temporary flic: reaching a random frame, one step back and one
// step forward, with the key pictures held in memory and without them, beside two floors: for a
// reach, copying the nearest key picture at or before the frame and decoding the frame records
// after it from memory; for a step, decoding one frame record from memory. Then reopening the
// flic beside decoding all of it from memory. The counters give the times and the ratios.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <ctime>
#include <random>
#include <vector>

#include "base/program_state.h"
#include "flic/codec.h"
#include "flic/fli_file.h"
#include "flic/frames/frames.h"
#include "flic/temp/frame_cache.h"
#include "flic/temp/temp_flic.h"
#include "headless_start.h"
#include "long_flic.h"
#include "raster/screen.h"

namespace kx {
namespace {


using namespace long_flic;

// The processor time this thread has used, which a busy machine's other work does not add to.
double thread_seconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

// The processor time of the last timed move.
double last_cpu = 0;

// One frame move timed, with or without the key pictures held in memory.
double timed(bool (*move)(int), int arg, bool keys) {
    if (!keys) frame_cache_clear();
    const double cpu = thread_seconds();
    const auto start = Clock::now();
    move(arg);
    const double wall = seconds_since(start);
    last_cpu = thread_seconds() - cpu;
    return wall;
}

bool go(int frame) {
    return frame_goto(frame);
}
bool back(int) {
    return frame_prev();
}
bool forward(int) {
    return frame_next();
}

// The pictures of the frames the frame cache keeps as keys, decoded from memory.
struct KeyPictures {
    int spacing = frame_cache_spacing(kFrames);
    std::vector<std::vector<uint8_t>> pixels;
    std::vector<ColorMap> maps;

    explicit KeyPictures(Screen* work) {
        for (int frame = 0; frame < kFrames; frame += spacing) {
            decode_from_memory(work, frame == 0 ? 0 : frame - spacing + 1, frame, false);
            pixels.emplace_back(work->pixels, work->pixels + 64000);
            maps.push_back(*work->cmap);
        }
    }
    // The floor of a reach: the nearest key copied, the frames after it decoded.
    void reach(Screen* s, int frame) const {
        const size_t key = size_t(frame / spacing);
        std::memcpy(s->pixels, pixels[key].data(), 64000);
        *s->cmap = maps[key];
        decode_from_memory(s, int(key) * spacing + 1, frame, false);
    }
};

// Reaching a random frame, one step back and one step forward, each with the key pictures and
// without them, beside the floors.
void BM_FrameAccess(benchmark::State& state) {
    ensure_flic();
    std::mt19937 random(11);
    std::uniform_int_distribution<int> pick(0, kFrames - 1);
    Screen* floor_screen = screen_create_full();
    const KeyPictures key_pictures(floor_screen);
    std::vector<double> reach, reach_cpu, reach_cold, step_back, step_back_cold, step_on, floors,
        reach_floors;
    for (int warm = 0; warm < kFrames; warm += 16) frame_goto(warm);
    for (auto _ : state) {
        const int target = pick(random);
        const bool keys = true;
        reach.push_back(timed(go, target, keys));
        reach_cpu.push_back(last_cpu);
        step_back.push_back(timed(back, 0, keys));
        step_on.push_back(timed(forward, 0, keys));
        step_on.push_back(timed(forward, 0, keys));
        reach_cold.push_back(timed(go, target, !keys));
        step_back_cold.push_back(timed(back, 0, !keys));
        for (int warm = 0; warm < kFrames; warm += 16) frame_goto(warm);
        const auto start = Clock::now();
        decode_from_memory(floor_screen, target, target, false);
        floors.push_back(seconds_since(start));
        const auto reach_start = Clock::now();
        key_pictures.reach(floor_screen, target);
        reach_floors.push_back(seconds_since(reach_start));
    }
    screen_free(floor_screen);
    const double floor = median(floors);
    const double reach_floor = median(reach_floors);
    state.counters["reach_worst_ms"] = *std::max_element(reach.begin(), reach.end()) * 1e3;
    // On a machine busy with other work the worst wall time includes waiting to be scheduled;
    // the processor time is what the move itself cost.
    state.counters["reach_worst_cpu_ms"] =
        *std::max_element(reach_cpu.begin(), reach_cpu.end()) * 1e3;
    state.counters["reach_over_5ms"] =
        double(std::count_if(reach.begin(), reach.end(), [](double t) { return t > 5e-3; }));
    state.counters["reach_median_ms"] = median(reach) * 1e3;
    state.counters["reach_median_no_keys_ms"] = median(reach_cold) * 1e3;
    state.counters["back_worst_ms"] = *std::max_element(step_back.begin(), step_back.end()) * 1e3;
    state.counters["back_median_ms"] = median(step_back) * 1e3;
    state.counters["back_median_no_keys_ms"] = median(step_back_cold) * 1e3;
    state.counters["forward_median_ms"] = median(step_on) * 1e3;
    state.counters["floor_ms"] = floor * 1e3;
    state.counters["reach_floor_ms"] = reach_floor * 1e3;
    state.counters["reach_ratio"] = median(reach) / reach_floor;
    state.counters["reach_no_keys_ratio"] = median(reach_cold) / reach_floor;
    state.counters["back_ratio"] = median(step_back) / floor;
    state.counters["back_no_keys_ratio"] = median(step_back_cold) / floor;
    state.counters["forward_ratio"] = median(step_on) / floor;
}
BENCHMARK(BM_FrameAccess)->Iterations(100)->Unit(benchmark::kMillisecond);

// Reopening the 4000-frame flic, which checks every record by decoding it once, beside the
// floor of decoding every record from memory.
void BM_Reopen(benchmark::State& state) {
    ensure_flic();
    Screen* floor_screen = screen_create_full();
    std::vector<double> reopen, reopen_cpu, floors;
    for (auto _ : state) {
        temp_write_header();
        temp_close();
        const double cpu = thread_seconds();
        const auto start = Clock::now();
        temp_reopen();
        reopen.push_back(seconds_since(start));
        reopen_cpu.push_back(thread_seconds() - cpu);
        const auto floor_start = Clock::now();
        decode_from_memory(floor_screen, 0, kFrames, false);
        floors.push_back(seconds_since(floor_start));
    }
    screen_free(floor_screen);
    state.counters["reopen_median_ms"] = median(reopen) * 1e3;
    state.counters["reopen_cpu_median_ms"] = median(reopen_cpu) * 1e3;
    state.counters["decode_all_ms"] = median(floors) * 1e3;
    state.counters["reopen_ratio"] = median(reopen) / median(floors);
}
BENCHMARK(BM_Reopen)->Iterations(20)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace kx
