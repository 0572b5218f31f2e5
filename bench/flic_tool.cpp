// What kinetra-flic decode pays per frame beside its floor, the decoder playing records already in
// memory. Each pass plays the whole file both ways in turn: through the block reader as the tool
// reads it, and (for comparison) one record at a time with fli_read_frame as the tool once did.
// The counter gives how many floors one pass costs. KX_BENCH_FLI=/absolute/path.fli times that file
// instead of the generated one.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "../tests/flic/codec_pictures.h"
#include "base/file_services.h"
#include "flic/codec.h"
#include "flic/fli_file.h"
#include "headless_start.h"

namespace kx {
namespace {

using namespace codec_test;
using Clock = std::chrono::steady_clock;

constexpr int kFrames = 240;
std::string bench_file = "BENCH.FLI";

// A host path as the file services name it: drive E: is the host's root.
std::string host_to_dos(const std::string& host) {
    std::string name = "E:" + host;
    for (char& c : name) {
        if (c == '/') c = '\\';
    }
    return name;
}

// Names the file to time; without one of the reader's, writes one of a moving block over a painted
// picture, a growing brush stroke, colour changes now and then and a scroll at the end: the edits
// of an ordinary animation.
void prepare_bench_flic() {
    static bool written = false;
    if (written) return;
    written = true;
    harness::start_headless(16u << 20);
    harness::use_temp_home();
    if (const char* given = std::getenv("KX_BENCH_FLI")) {
        bench_file = host_to_dos(given);
        return;
    }
    const Picture painted = painted_picture();
    std::vector<uint8_t> buffer(kFrameBufferBytes);
    Picture prev = blank_picture(), cur = blank_picture();
    std::memcpy(prev.data(), painted.data(), prev.size());
    const ColorMap first_map = grey_map();
    ColorMap prev_map = first_map, map = first_map;
    fli_write_open(buffer.data(), bench_file, painted.data(), &map, 4);
    for (int n = 1; n < kFrames; ++n) {
        const Picture base = n >= kFrames - 20 ? scrolled(painted, n % 50) : painted;
        std::memcpy(cur.data(), base.data(), cur.size());
        for (int y = 0; y < 30; ++y) {
            uint8_t* line = cur.data() + size_t(40 + (n * 3) % 120 + y) * kW;
            for (int x = 0; x < 40; ++x) line[(n + x) % kW] = 200;
        }
        for (int i = 0; i < n % 60; ++i) cur[size_t(120 + i) * kW + 60 + i] = 15;
        if (n % 30 == 0) map.rgb[size_t(n) % 768] = uint8_t(n % 64);
        fli_write_delta(buffer.data(), prev.data(), &prev_map, cur.data(), &map);
        std::memcpy(prev.data(), cur.data(), prev.size());
        prev_map = map;
    }
    fli_write_ring(buffer.data(), prev.data(), &prev_map, painted.data(), &first_map);
}

struct Shown {
    Picture pixels = blank_picture();
    ColorMap map;
    Screen screen = screen_over(pixels, map);
};

// The floor: every record of the file read once beforehand, then played.
std::vector<std::vector<uint8_t>> records_in_memory() {
    FlicHeader header;
    const int handle = fli_open_read(bench_file, &header);
    std::vector<std::vector<uint8_t>> records;
    std::vector<uint8_t> buffer(kFrameBufferBytes);
    for (uint32_t i = 0; i <= header.frames; ++i) {
        const uint32_t size = fli_read_record(bench_file, handle, buffer.data());
        records.emplace_back(buffer.begin(), buffer.begin() + size);
    }
    file_close(handle);
    return records;
}

void play_from_memory(const std::vector<std::vector<uint8_t>>& records, Shown* shown) {
    for (const std::vector<uint8_t>& r : records) {
        flic_play_frame(&shown->screen, r.data(), uint32_t(r.size()), false);
    }
}

void play_through_block(FliBlockReader* reader, Shown* shown) {
    FlicHeader header;
    const int handle = fli_open_read(bench_file, &header);
    fli_block_start(reader, bench_file, handle);
    for (uint32_t i = 0; i < header.frames || (i == header.frames && fli_block_more(reader)); ++i) {
        uint32_t size = 0;
        const uint8_t* record = fli_block_next(reader, &size);
        if (!record) break;
        flic_play_frame(&shown->screen, record, size, false);
    }
    file_close(handle);
}

void play_record_by_record(Shown* shown) {
    FlicHeader header;
    const int handle = fli_open_read(bench_file, &header);
    for (uint32_t i = 0; i <= header.frames; ++i) {
        if (!fli_read_frame(bench_file, handle, &shown->screen, false)) break;
    }
    file_close(handle);
}

// range(0): 0 plays through the block reader, 1 record by record.
void BM_DecodeFileOverMemory(benchmark::State& state) {
    prepare_bench_flic();
    const auto records = records_in_memory();
    Shown shown;
    FliBlockReader reader;
    Clock::duration from_file{}, floor{};
    for (auto _ : state) {
        const Clock::time_point t0 = Clock::now();
        if (state.range(0) == 0) {
            play_through_block(&reader, &shown);
        } else {
            play_record_by_record(&shown);
        }
        benchmark::DoNotOptimize(shown.pixels.data());
        const Clock::time_point t1 = Clock::now();
        play_from_memory(records, &shown);
        benchmark::DoNotOptimize(shown.pixels.data());
        from_file += t1 - t0;
        floor += Clock::now() - t1;
    }
    state.counters["file_over_memory"] =
        double(from_file.count()) / double(floor.count() ? floor.count() : 1);
    state.counters["us_per_frame"] =
        benchmark::Counter(double(std::chrono::duration<double, std::micro>(from_file).count()) /
                           double(state.iterations() * records.size()));
    state.SetLabel(state.range(0) == 0 ? "block reader" : "record by record");
}
BENCHMARK(BM_DecodeFileOverMemory)->DenseRange(0, 1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace kx
