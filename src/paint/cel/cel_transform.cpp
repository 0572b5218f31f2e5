/*
 * Runs the closing steps of a cel transform: crawl_quad animates the outline until the user
 * answers, and finish_transform clears the trial drawing and pastes the cel once through the ink.
 */
#include "paint/cel/cel_transform.h"

#include "base/program_state.h"
#include "input/input.h"
#include "paint/cel/cel.h"
#include "ui/view/overlay.h"
#include "ui/view/rubber.h"

namespace kx {
namespace {

constexpr int kCrawlPoll = 4;

void outline(const Quad& q, PlotFn plot) {
    Point16 ring[4];
    for (size_t i = 0; i < 4; ++i) ring[i] = Point16{int16_t(q[i].x), int16_t(q[i].y)};
    draw_polyline(ring, 4, plot, true);
}

}  // namespace

int crawl_quad(const Quad& corners) {
    const InputState& in = input_state();
    int result;
    for (;;) {
        start_dashes();
        outline(corners, dash_plot);
        advance_dash_phase();
        poll_until_change(kCrawlPoll);
        if (fresh_press(kButtonLeft)) {
            result = 1;
            break;
        }
        if (fresh_press(kButtonRight) || in.key_hit) {
            result = 0;
            break;
        }
    }
    outline(corners, erase_plot);
    return result;
}

void finish_transform(const Quad& corners) {
    restore_top();
    // The trial drawings went straight onto the picture, so it is put back before the paste;
    // otherwise they would remain around the final quad.
    restore_undo();
    WorkingCel working(cel, WorkingCel::paste);
    if (const Cel* pasted = working.get()) render_quad(*pasted, corners, kQuadPasted);
    zoom_refresh();
    note_picture_changed();
}

}  // namespace kx
