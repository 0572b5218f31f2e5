// An optics move of the whole picture over 100 frames (SPIN SMALL: pulled back while it turns
// once), each frame the picture drawn onto its projected quadrilateral, beside a floor: the
// same 100 frames written with a plain copy of the picture. The ratio is what the move, the
// projection and the quad renderer cost over writing the frame at all.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstring>
#include <vector>

#include "base/settings.h"
#include "base/settings_defaults.h"
#include "headless_start.h"
#include "paint/ink.h"
#include "paint/paint_fields.h"
#include "raster/screen.h"
#include "time/ease.h"
#include "time/optics/optics.h"
#include "time/time_fields.h"

namespace kx {
namespace {

constexpr int kFrames = 100;
using Clock = std::chrono::steady_clock;

struct OpticsWorld {
    std::vector<uint8_t> picture = std::vector<uint8_t>(64000);
    OpticsWorld() {
        static bool started = false;
        if (!started) {
            harness::start_headless(16u << 20);
            screens_init();
            started = true;
        }
        fill_default_settings(settings);
        settings.set(field::ink, kInkOpaque);
        set_time_flag(field::tween, true);
        set_time_flag(field::complete, true);
        for (int i = 0; i < 64000; ++i) picture[size_t(i)] = uint8_t((i * 7) >> 3);
        optics_preset(Preset::spin_small);
    }
    void frame(int i) {
        std::memcpy(render_screen->pixels, picture.data(), 64000);
        optics_apply(int16_t(i), kFrames, ease_scale(int16_t(i), kFrames));
    }
    void floor_frame() {
        std::memcpy(render_screen->pixels, picture.data(), 64000);
        std::memcpy(undo_screen.pixels, render_screen->pixels, 64000);
    }
};

void BM_OpticsOverFloor(benchmark::State& state) {
    OpticsWorld w;
    Clock::duration moving{}, floor{};
    for (auto _ : state) {
        const Clock::time_point t0 = Clock::now();
        for (int i = 0; i < kFrames; ++i) w.frame(i);
        benchmark::ClobberMemory();
        const Clock::time_point t1 = Clock::now();
        for (int i = 0; i < kFrames; ++i) w.floor_frame();
        benchmark::ClobberMemory();
        moving += t1 - t0;
        floor += Clock::now() - t1;
    }
    const double n = double(state.iterations());
    state.counters["optics_ms"] = std::chrono::duration<double, std::milli>(moving).count() / n;
    state.counters["floor_ms"] = std::chrono::duration<double, std::milli>(floor).count() / n;
    state.counters["ratio"] = double(moving.count()) / double(floor.count() ? floor.count() : 1);
}
BENCHMARK(BM_OpticsOverFloor)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace kx
