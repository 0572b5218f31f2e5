/*
 * Builds the projected outline and axis marker for one fraction of the move, then draws or erases
 * them as lines on the display. Drawing and erasing trace the same Wireframe, so the one on show
 * must be kept until it is erased. Erasing reads the undo screen, which is why the preview saves
 * it before its first frame.
 */
#include "time/optics/optics_wireframe.h"

#include "base/settings.h"
#include "flic/temp/temp_flic.h"
#include "input/input.h"
#include "raster/steppers.h"
#include "time/ease.h"
#include "time/optics/optics.h"
#include "time/optics/optics_fields.h"
#include "time/time_range.h"
#include "ui/view/overlay.h"
#include "ui/view/rubber.h"

namespace kx {
namespace {

void line_between(const ScreenPoint& a, const ScreenPoint& b, PlotFn plot) {
    // A point behind the eye has no place on the screen; its lines are left out.
    if (a.visible && b.visible) line_points(a.x, a.y, b.x, b.y, plot);
}

void trace_wireframe(const Wireframe& w, PlotFn plot, bool dashed) {
    const size_t n = w.outline.size();
    if (dashed) start_dashes();
    for (size_t i = 0; i + 1 < n; ++i) line_between(w.outline[i], w.outline[i + 1], plot);
    // Two points already have their one line; closing them would trace it again.
    if (w.closed && n > 2) line_between(w.outline[n - 1], w.outline[0], plot);
    for (size_t arm = 1; arm < 4; ++arm) {
        if (dashed) start_dashes();
        line_between(w.marker[0], w.marker[arm], plot);
    }
}

}  // namespace

Wireframe wireframe_at(int16_t s) {
    Wireframe w;
    std::vector<Vec3> points;
    if (element_points(s, &points, &w.closed)) {
        w.outline.resize(points.size());
        transform_points(points.data(), w.outline.data(), int(points.size()), s);
    }
    OpticsMove m = current_move();
    compute_tilts(m);
    // The marker sits on the centre being edited: the stretch centre in mode 1, otherwise the spin
    // centre.
    const Vec3 centre = settings.get(field::optics_mode) == 1 ? m.size_center : m.spin_center;
    std::array<Vec3, 4> marker{{{0, 0, 0}, {-36, 0, 0}, {0, -36, 0}, {0, 0, 36}}};
    // The arms are turned about the origin first and shifted to the centre afterwards; the other
    // order would swing the whole marker away from it.
    for (Vec3& p : marker) {
        rotate_pair(p.x, p.y, m.tilt_a);
        rotate_pair(p.y, p.z, m.tilt_b);
        p = {int16_t(p.x + centre.x), int16_t(p.y + centre.y), int16_t(p.z + centre.z)};
    }
    transform_points(marker.data(), w.marker.data(), 4, s);
    return w;
}

void draw_wireframe(const Wireframe& w) {
    trace_wireframe(w, dash_plot, true);
    advance_dash_phase();
}

void erase_wireframe(const Wireframe& w) {
    trace_wireframe(w, erase_plot, false);
}

void preview_wireframe() {
    save_undo();
    const int count = time_range().count;
    const uint32_t speed = temp_speed();
    uint32_t due = jiffies();
    Wireframe shown;
    for (int i = 0; i < count; ++i) {
        const Wireframe next = wireframe_at(ease_scale(int16_t(i), int16_t(count)));
        erase_wireframe(shown);
        draw_wireframe(next);
        shown = next;
        // The due time advances from the last due time, not from now, so a slow frame does not
        // delay all later ones.
        due += speed;
        if (!wait_until(due)) break;
    }
    erase_wireframe(shown);
}

}  // namespace kx
