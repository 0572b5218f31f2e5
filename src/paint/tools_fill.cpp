// The tools that work on regions of colour: FILL, FILLTO, EDGE and SEP.
#include <algorithm>
#include <array>
#include <cstring>
#include <optional>
#include <utility>

#include "base/memory.h"
#include "base/program_state.h"
#include "base/settings.h"
#include "color/clusters.h"
#include "input/input.h"
#include "paint/ink.h"
#include "paint/ink_internal.h"
#include "paint/paint_fields.h"
#include "paint/tools.h"
#include "paint/tools_internal.h"
#include "raster/fills.h"
#include "raster/screen.h"
#include "ui/view/overlay.h"
#include "ui/view/rubber.h"

namespace kx {
namespace {

// SEP. modes beside SINGLE (0, the colour under the click alone).
constexpr int kSepNear = 1;
constexpr int kSepCluster = 2;

uint8_t undo_pixel(int x, int y) {
    return undo_screen.pixels[y * 320 + x];
}

// The flood fill through the current ink. The straight gradients stretch over the region, so
// a first pass without painting finds its bounding box.
void fill_region(int x, int y, FillMode mode, uint8_t colour) {
    int ink = settings.get(field::ink);
    if (ink == kInkVGrad || ink == kInkHGrad) {
        std::optional<FillBox> box = flood_fill(x, y, mode, colour, [](int, int, int) {});
        if (!box) return;
        grad_bounds(box->x_min, box->y_min, box->x_max, box->y_max);
    }
    if (!ink_begin()) return;
    flood_fill(x, y, mode, colour, ink_span);
    ink_end();
}

// A list of up to 256 different colours, from the allocator.
struct ColorList {
    uint8_t* colors = static_cast<uint8_t*>(mem_alloc_reported(256));
    int count = 0;

    ColorList() = default;
    ColorList(const ColorList&) = delete;
    ColorList& operator=(const ColorList&) = delete;
    ~ColorList() { mem_free_if(colors); }

    bool has(uint8_t c) const { return std::find(colors, colors + count, c) != colors + count; }
    void add(uint8_t c) {
        if (count < 256 && !has(c)) colors[count++] = c;
    }
};

// SEP.'s area: the whole screen, or with BOXED a box placed and then confirmed.
bool separate_area(int* x0, int* y0, int* x1, int* y1) {
    *x0 = 0;
    *y0 = 0;
    *x1 = 319;
    *y1 = 199;
    if (!settings.get(field::sep_boxed)) return true;
    if (!rubber_box(plain_plot)) return false;
    RubberCorners c = rubber_corners();
    if (c.x0 > c.x1) std::swap(c.x0, c.x1);
    if (c.y0 > c.y1) std::swap(c.y0, c.y1);
    *x0 = c.x0;
    *y0 = c.y0;
    *x1 = c.x1;
    *y1 = c.y1;
    return show_box(c.x0, c.y0, c.x1 + 1, c.y1 + 1) != 0;
}

// The live colours under the pointer while the left button is held, each once.
void collect_colors(ColorList& list) {
    InputState& in = input_state();
    do {
        list.add(picture_get(in.x, in.y));
        wait_input();
    } while (in.buttons & kButtonLeft);
}

// NEAR: every colour of the map within the threshold of a collected colour's RGB, painted with
// the map's closest match to the current colour's RGB, so that the same RGB is painted on
// every frame.
void separate_near(const ColorList& picked, int x0, int y0, int x1, int y1) {
    ColorList near;
    if (!near.colors) return;
    std::array<Rgb, 256> wanted{};
    for (int i = 0; i < picked.count; ++i) wanted[size_t(i)] = rgb_of(picked.colors[i]);
    uint16_t saved = settings.get(field::ccolor);
    settings.set(field::ccolor, closest_in_cmap(rgb_of(saved)));
    int limit = settings.get(field::near_threshold) * 111 / 100;
    for (int j = 0; j < 256; ++j) {
        Rgb c = rgb_of(j);
        for (int i = 0; i < picked.count; ++i) {
            const Rgb& w = wanted[size_t(i)];
            int dr = c.r - w.r, dg = c.g - w.g, db = c.b - w.b;
            if (isqrt(dr * dr + dg * dg + db * db) <= limit) {
                near.add(uint8_t(j));
                break;
            }
        }
    }
    apply_to_colors(near.colors, near.count, x0, y0, x1, y1);
    settings.set(field::ccolor, saved);
}

}  // namespace

void apply_to_colors(const uint8_t* colors, int n, int x0, int y0, int x1, int y1) {
    if (!ink_begin()) return;
    std::array<bool, 256> marked{};
    for (int i = 0; i < n; ++i) marked[colors[i]] = true;
    grad_bounds(x0, y0, x1, y1);
    for (int y = y0; y <= y1; ++y) {
        for (int x = x0; x <= x1; ++x) {
            if (marked[picture_get(x, y)]) ink_dot(x, y);
        }
    }
    ink_end();
}

void fill_tool() {
    const InputState& in = input_state();
    while (tool_wait_click()) {
        save_undo();
        cycle_step();
        fill_region(in.x, in.y, FillMode::fill, undo_pixel(in.x, in.y));
        note_picture_changed();
    }
}

void fill_to_tool() {
    const InputState& in = input_state();
    while (tool_wait_click()) {
        uint8_t boundary = picture_get(in.x, in.y);
        wait_click();
        if (!fresh_press(kButtonLeft)) continue;
        save_undo();
        cycle_step();
        fill_region(in.x, in.y, FillMode::fill_to, boundary);
        note_picture_changed();
    }
}

void edge_tool() {
    const InputState& in = input_state();
    while (tool_wait_click()) {
        uint8_t v = picture_get(in.x, in.y);
        save_undo();
        cycle_step();
        grad_bounds_screen();
        if (!ink_begin()) continue;
        // The outermost rows and columns have no neighbours all round and are never painted.
        for (int y = 1; y < 199; ++y) {
            for (int x = 1; x < 319; ++x) {
                if (undo_pixel(x, y) != v) continue;
                if (undo_pixel(x - 1, y) != v || undo_pixel(x + 1, y) != v ||
                    undo_pixel(x, y - 1) != v || undo_pixel(x, y + 1) != v) {
                    ink_dot(x, y);
                }
            }
        }
        ink_end();
        note_picture_changed();
    }
}

bool separate_choose(SeparateChoice* choice) {
    ColorList picked;
    if (!picked.colors) return false;
    save_undo();
    if (!separate_area(&choice->x0, &choice->y0, &choice->x1, &choice->y1)) return false;
    if (settings.get(field::sep_mode) == kSepCluster) {
        int n = current_cluster_count();
        for (int i = 0; i < n; ++i) picked.add(current_cluster_color(i));
    } else {
        collect_colors(picked);
    }
    std::copy(picked.colors, picked.colors + picked.count, choice->colors.begin());
    choice->count = picked.count;
    return true;
}

void separate_apply(const SeparateChoice& choice) {
    if (settings.get(field::sep_mode) == kSepNear) {
        ColorList picked;
        if (!picked.colors) return;
        for (int i = 0; i < choice.count; ++i) picked.add(choice.colors[size_t(i)]);
        separate_near(picked, choice.x0, choice.y0, choice.x1, choice.y1);
    } else {
        apply_to_colors(choice.colors.data(), choice.count, choice.x0, choice.y0, choice.x1,
                        choice.y1);
    }
}

void separate_tool() {
    while (tool_wait_click()) {
        SeparateChoice choice;
        if (!separate_choose(&choice)) continue;
        cycle_step();
        separate_apply(choice);
        note_picture_changed();
    }
}

}  // namespace kx
