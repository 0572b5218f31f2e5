// Making the optics path with the pointer: placed point by point (SPLINE and POLYGON), sampled
// while the button is held (SAMPLED), or one point per frame of the run (CLOCKED).
#include "time/optics/optics_path_draw.h"

#include "base/settings.h"
#include "flic/temp/temp_flic.h"
#include "input/input.h"
#include "paint/polygon.h"
#include "raster/steppers.h"
#include "raster/trig.h"
#include "time/optics/optics_fields.h"
#include "time/optics/optics_path.h"
#include "time/time_range.h"
#include "ui/view/overlay.h"
#include "ui/view/rubber.h"

namespace kx {
namespace {

constexpr int kMostSamples = 1024;
constexpr uint32_t kSampleJiffies = 5;

bool left_held() {
    return (input_state().buttons & kButtonLeft) != 0;
}

// Points fixed at left presses, a last one following the pointer, until a right press.
bool place_points(Poly& path) {
    InputState& in = input_state();
    PolyPoint* following = poly_append(path, in.x, in.y);
    if (following) following = poly_insert_after(path, following, in.x, in.y);
    while (following) {
        preview_poly(path);
        wait_input();
        erase_preview(path);
        following->x = in.x;
        following->y = in.y;
        if (fresh_press(kButtonRight) || in.key_hit) {
            poly_drop_last(path);
            break;
        }
        if (fresh_press(kButtonLeft))
            following = path.count < kMostSamples ? poly_insert_after(path, following, in.x, in.y)
                                                  : nullptr;
    }
    return path.count > 0;
}

// The pointer every 5 jiffies while the left button stays down.
bool sample_points(Poly& path) {
    InputState& in = input_state();
    PolyPoint* last = nullptr;
    uint32_t due = jiffies();
    while (path.count < kMostSamples) {
        last = poly_insert_after(path, last, in.x, in.y);
        if (!last) break;
        preview_poly(path);
        due += kSampleJiffies;
        while (!jiffies_reached(due) && left_held()) {
            idle();
            poll_input();
        }
        if (!left_held()) break;
    }
    erase_preview(path);
    return path.count > 0;
}

void clock_hand(int i, int count, PlotFn plot) {
    const int angle = 1024 * i / count;
    line_points(160, 24, 160 + table_sin(angle) * 24 / kSineOne,
                24 - table_cos(angle) * 24 / kSineOne, plot);
}

// One point a frame of the run, a frame every flic-speed jiffies, with a clock hand showing
// how far the run has come.
bool clock_points(Poly& path) {
    InputState& in = input_state();
    const int count = time_range().count;
    const uint32_t speed = temp_speed();
    PolyPoint* last = nullptr;
    uint32_t due = jiffies();
    for (int i = 0; i < count && i < kMostSamples; ++i) {
        last = poly_insert_after(path, last, in.x, in.y);
        if (!last) break;
        start_dashes();
        clock_hand(i, count, dash_plot);
        preview_poly(path);
        due += speed;
        const bool stopped = !wait_until(due);
        clock_hand(i, count, erase_plot);
        // A key or a right press ends the recording with the points taken so far.
        if (stopped) break;
    }
    erase_preview(path);
    return path.count > 0;
}

}  // namespace

void draw_optics_path() {
    save_undo();
    Poly path;
    path.closed = settings.get(field::path_closed) ? 1 : 0;
    bool made = false;
    switch (settings.get(field::path_type)) {
        case 2:
            made = sample_points(path);
            break;
        case 3:
            made = clock_points(path);
            break;
        default:
            made = place_points(path);
            break;
    }
    if (made) set_optics_path(path);
    poly_free(path);
}

}  // namespace kx
