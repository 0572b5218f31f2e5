// A 4000-frame temporary flic for the frame-access benchmarks: a picture whose band of
// changed rows moves with the frame number, loaded into the store once, and its frame records
// kept in memory for the floors that decode them directly.
#pragma once

#include <algorithm>
#include <chrono>
#include <vector>

#include "base/program_state.h"
#include "flic/codec.h"
#include "flic/fli_file.h"
#include "flic/temp/temp_flic.h"
#include "headless_start.h"
#include "raster/screen.h"

namespace kx::long_flic {

inline constexpr int kFrames = 4000;

using Clock = std::chrono::steady_clock;
inline double seconds_since(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// A picture whose band of changed rows moves with the frame number, as in a small animation.
inline void paint_frame(std::vector<uint8_t>& pixels, int frame) {
    for (int i = 0; i < 64000; ++i) pixels[i] = uint8_t(i / 320);
    const int band = (frame * 7) % 180;
    for (int y = band; y < band + 20; ++y)
        for (int x = 0; x < 320; ++x) pixels[y * 320 + x] = uint8_t(x + frame);
}

// The frame records of the flic (the ring frame last), kept in memory for the floors.
inline std::vector<std::vector<uint8_t>> records;

// Sets up the program state once and loads a 4000-frame flic into the store.
inline void ensure_flic() {
    static bool done = false;
    if (done) return;
    done = true;
    harness::start_headless(64u << 20);
    harness::use_temp_home();
    // Plays wait on the clock with nothing scripted; that is no request to close.
    headless::configure({.quit_at_end_of_script = false});
    screens_init();
    scratch_files_fill(2);
    std::vector<uint8_t> buffer(kFrameBufferBytes), prev(64000), cur(64000);
    ColorMap map;
    for (size_t i = 0; i < map.rgb.size(); ++i) map.rgb[i] = uint8_t(i % 64);
    auto keep = [&](uint32_t size) { records.emplace_back(buffer.begin(), buffer.begin() + size); };
    paint_frame(cur, 0);
    keep(flic_make_frame(buffer.data(), nullptr, nullptr, cur.data(), &map, FrameKind::key));
    fli_write_open(buffer.data(), "C:\\BENCH.FLI", cur.data(), &map, 0);
    const std::vector<uint8_t> first = cur;
    for (int f = 1; f < kFrames; ++f) {
        prev.swap(cur);
        paint_frame(cur, f);
        keep(flic_make_frame(buffer.data(), prev.data(), &map, cur.data(), &map, FrameKind::delta));
        fli_write_delta(buffer.data(), prev.data(), &map, cur.data(), &map);
    }
    keep(flic_make_frame(buffer.data(), cur.data(), &map, first.data(), &map, FrameKind::delta));
    fli_write_ring(buffer.data(), cur.data(), &map, first.data(), &map);
    temp_load_fli("C:\\BENCH.FLI");
    temp_set_current_frame(0);
    temp_goto(render_screen, 0);
    copy_screen(render_screen, &undo_screen);
}

// Decodes records first .. last from memory onto a screen, as a play or a seek would.
inline void decode_from_memory(Screen* s, int first, int last, bool show) {
    for (int i = first; i <= last; ++i) {
        const std::vector<uint8_t>& r = records[size_t(i)];
        flic_play_frame(s, r.data(), uint32_t(r.size()), show);
    }
}

inline double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

}  // namespace kx::long_flic
