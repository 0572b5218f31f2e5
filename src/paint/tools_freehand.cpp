// The freehand tools: DRAW, STREAK and DRIZ. (one routine in three modes), SPRAY and GEL. Each
// operation lasts while the left button is held.
#include <array>
#include <cstdlib>
#include <cstring>

#include "base/memory.h"
#include "base/program_state.h"
#include "base/settings.h"
#include "input/input.h"
#include "paint/brush.h"
#include "paint/ink.h"
#include "paint/paint_fields.h"
#include "paint/tools.h"
#include "paint/tools_internal.h"
#include "raster/steppers.h"
#include "raster/trig.h"
#include "ui/view/overlay.h"

namespace kx {
namespace {

enum class Freehand { draw, streak, drizzle };

// DRIZ. measures the pointer's speed in display pixels every fourth step, sums the last three
// measurements and shrinks the brush linearly from its full size at rest to one pixel at a sum
// of 48.
struct Drizzle {
    std::array<int, 3> samples{16, 16, 16};
    int index = 0;
    int countdown = 0;
    int shown_x = 0, shown_y = 0;  // the display position at the last measurement

    void step(int full_size) {
        const InputState& in = input_state();
        if (countdown <= 0) {
            int sum = samples[0] + samples[1] + samples[2];
            int size = sum >= 48 ? 0 : ((48 - sum) * full_size + 24) / 48;
            settings.set(field::brush_size, uint16_t(size));
            samples[size_t(index)] =
                std::abs(shown_x - in.screen_x) + std::abs(shown_y - in.screen_y);
            shown_x = in.screen_x;
            shown_y = in.screen_y;
            index = (index + 1) % 3;
            countdown = 4;
        }
        --countdown;
    }
};

void freehand(Freehand mode) {
    InputState& in = input_state();
    while (tool_wait_click()) {
        uint16_t remembered = settings.get(field::brush_size);
        grad_bounds_screen();
        if (!ink_begin()) continue;
        Drizzle drizzle;
        save_undo();
        int last_x = in.x, last_y = in.y;
        drizzle.shown_x = in.screen_x;
        drizzle.shown_y = in.screen_y;
        while (left_button_held()) {
            cycle_step();
            if (mode == Freehand::streak) {
                brush_dot(in.x, in.y);
            } else {
                if (mode == Freehand::drizzle) drizzle.step(remembered);
                brush_line(last_x, last_y, in.x, in.y);
            }
            last_x = in.x;
            last_y = in.y;
            // DRAW waits for the pointer; the others keep stamping while it rests.
            if (mode == Freehand::draw) {
                wait_input();
            } else {
                poll_until_change(1);
            }
        }
        ink_end();
        settings.set(field::brush_size, remembered);
        note_picture_changed();
    }
}

constexpr int kGelLayers = 4;
constexpr std::array<int, kGelLayers> kGelPercent = {15, 32, 51, 72};

struct GelTables {
    std::array<IndexFitTable*, kGelLayers> tables{};

    bool allocate() {
        for (auto& table : tables) {
            table = static_cast<IndexFitTable*>(mem_alloc_reported(sizeof(IndexFitTable)));
            if (!table) {
                release();
                return false;
            }
        }
        clear();
        return true;
    }
    void clear() {
        for (auto* table : tables) std::memset(static_cast<void*>(table), 0, sizeof(IndexFitTable));
    }
    void release() {
        for (auto& table : tables) {
            mem_free_if(table);
            table = nullptr;
        }
    }
};

}  // namespace

void draw_tool() {
    freehand(Freehand::draw);
}
void streak_tool() {
    freehand(Freehand::streak);
}
void drizzle_tool() {
    freehand(Freehand::drizzle);
}

void spray_tool() {
    InputState& in = input_state();
    int sprayed = 0;  // dots since the handler was entered; it turns the pattern
    while (tool_wait_click()) {
        grad_bounds_screen();
        if (!ink_begin()) continue;
        save_undo();
        while (left_button_held()) {
            int dots = settings.get(field::air_speed);
            // Deliberate: a spray width of 0 from a damaged settings record is taken as 1
            // instead of dividing by zero.
            int width = std::max<int>(1, settings.get(field::spray_width));
            for (int i = 0; i < dots; ++i) {
                int r = rand16() % width;  // keeps the sign of the random number
                int angle = sprayed + rand16();
                int dx = int(int32_t(table_cos(angle)) * r / 16384);
                int dy = int(int32_t(table_sin(angle)) * r / 16384);
                cycle_step();
                brush_dot(in.x + dx, in.y + dy);
                ++sprayed;
            }
            poll_until_change(2);
        }
        ink_end();
        note_picture_changed();
    }
}

void gel_tool() {
    InputState& in = input_state();
    while (tool_wait_click()) {
        int b = brush_size() + 1;
        const std::array<int, kGelLayers> radii = {2 * b, 3 * b / 2, b, b / 2};
        grad_bounds_screen();
        // Opaque blends through one small table per layer; every other ink fits through the
        // RGB cache.
        bool opaque = settings.get(field::ink) == kInkOpaque;
        GelTables gel;
        if (opaque) {
            if (!gel.allocate()) continue;
        } else {
            if (!ink_begin()) continue;
            if (!ensure_rgb_cache()) {
                ink_end();
                continue;
            }
        }
        in.smoothing = true;
        save_undo();
        while (left_button_held()) {
            poll_with_cursor();
            for (int layer = 0; layer < kGelLayers; ++layer) {
                set_soft_brush(kGelPercent[size_t(layer)], gel.tables[size_t(layer)]);
                circle_spans(in.smooth_x, in.smooth_y, radii[size_t(layer)], ink_span);
            }
            if (settings.get(field::cycle_draw)) {
                next_cycle_color();
                if (opaque) {
                    gel.clear();
                } else {
                    ensure_rgb_cache();
                }
            }
        }
        if (opaque) {
            gel.release();
        } else {
            ink_end();
        }
        set_soft_brush(0, nullptr);
        in.smoothing = false;
        note_picture_changed();
    }
}

}  // namespace kx
