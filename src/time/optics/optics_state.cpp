// The move's state between uses: resets, presets, CLEAR TRACK and CONTINUE MOVE, the element
// and its points, and the Settings fields kept in range.
#include <algorithm>
#include <array>

#include "base/file_services.h"
#include "base/program_state.h"
#include "base/settings.h"
#include "paint/polygon.h"
#include "raster/screen.h"
#include "time/optics/optics.h"
#include "time/optics/optics_element_cel.h"
#include "time/optics/optics_fields.h"
#include "time/optics/optics_path.h"
#include "time/tween.h"

namespace kx {
namespace {

const std::string& poly_file() {
    return scratch_file(ScratchFile::poly);
}

// The file must exist, load and hold at least one point to count as read. Callers free the polygon
// whatever the answer, since a failed read may still have been given one to fill.
bool read_poly_quietly(ScratchFile which, Poly* out) {
    const std::string& name = scratch_file(which);
    return file_exists(name) && poly_load(name, out) && out->count > 0;
}

// The ring's points, flat on the picture (depth 0).
void append_ring_flat(const Poly& ring, std::vector<Vec3>* out) {
    const PolyPoint* p = ring.points;
    // The walk is bounded by the count as well as by a null link, so a list that joins back on
    // itself is still taken once round.
    for (int i = 0; i < ring.count && p; ++i, p = p->next) out->push_back({p->x, p->y, 0});
}

// When both tween ends can be read, the shape is the one between them at s, so the polygon changes
// form as the move runs; otherwise the single polygon file is used and s has no effect. False
// means no points to draw.
bool polygon_points(int16_t s, std::vector<Vec3>* points, bool* closed) {
    Poly first, second;
    bool ok = false;
    if (read_poly_quietly(ScratchFile::tween_poly1, &first) &&
        read_poly_quietly(ScratchFile::tween_poly2, &second)) {
        Poly between;
        ok = tween_between(first, second, s, first.closed != 0, &between);
        if (ok) append_ring_flat(between, points);
        *closed = first.closed != 0;
        poly_free(between);
    } else {
        Poly poly;
        ok = read_poly_quietly(ScratchFile::poly, &poly);
        if (ok) append_ring_flat(poly, points);
        *closed = poly.closed != 0;
        poly_free(poly);
    }
    // Reached from both branches: the first end may have loaded even though the second did not.
    poly_free(first);
    poly_free(second);
    return ok && !points->empty();
}

std::array<Vec3, 4> rect_corners(int x, int y, int w, int h) {
    const auto v = [](int px, int py) { return Vec3{int16_t(px), int16_t(py), 0}; };
    // The order is top left, bottom left, bottom right, top right, and the corners lie on the last
    // pixels, hence the - 1. The full picture 0, 0, 320, 200 gives (0,0), (0,199), (319,199),
    // (319,0).
    return {v(x, y), v(x, y + h - 1), v(x + w - 1, y + h - 1), v(x + w - 1, y)};
}

void keep_in(Field16 f, int most, int fallback) {
    // Read as signed, so a stored word of 0x8000 or more counts as negative and takes the fallback
    // too.
    const int v = settings.get_signed(f);
    if (v < 0 || v > most) settings.set(f, uint16_t(fallback));
}

}  // namespace

// The element really available, which may differ from the setting: a cel or polygon that does not
// exist falls back to the whole picture.
Element optics_element() {
    const int e = settings.get_signed(field::element);
    if (e == int(Element::cel)) return element_cel_exists() ? Element::cel : Element::flic;
    if (e == int(Element::polygon) || e == int(Element::spline))
        return file_exists(poly_file()) ? Element(e) : Element::flic;
    return Element::flic;
}

// Replaces whatever the vector held. The closed flag stays true for the picture and the cel, whose
// four corners form a ring; only polygons and splines change it.
bool element_points(int16_t s, std::vector<Vec3>* points, bool* closed) {
    points->clear();
    *closed = true;
    switch (optics_element()) {
        case Element::flic: {
            const auto c = rect_corners(0, 0, 320, 200);
            points->assign(c.begin(), c.end());
            return true;
        }
        case Element::cel: {
            const ElementCel c;
            if (!c.get()) return false;
            const auto corners =
                rect_corners(c.get()->x, c.get()->y, c.get()->width, c.get()->height);
            points->assign(corners.begin(), corners.end());
            return true;
        }
        case Element::polygon:
        case Element::spline:
            return polygon_points(s, points, closed);
    }
    return false;
}

// The middle of the element's bounding box, not the average of its points: x from 20 to 101 gives
// 60. A polygon is measured at s = 0, its shape at the start of the tween. If the element yields
// nothing, the middle of the 320 by 200 picture serves.
Vec3 default_center() {
    const Element e = optics_element();
    if (e == Element::cel) {
        const ElementCel c;
        if (const Cel* shown = c.get())
            return {int16_t(shown->x + shown->width / 2), int16_t(shown->y + shown->height / 2), 0};
    }
    if (e == Element::polygon || e == Element::spline) {
        std::vector<Vec3> points;
        bool closed = false;
        if (polygon_points(0, &points, &closed)) {
            const auto [lx, hx] = std::minmax_element(points.begin(), points.end(),
                                                      [](Vec3 a, Vec3 b) { return a.x < b.x; });
            const auto [ly, hy] = std::minmax_element(points.begin(), points.end(),
                                                      [](Vec3 a, Vec3 b) { return a.y < b.y; });
            return {int16_t((lx->x + hx->x) / 2), int16_t((ly->y + hy->y) / 2), 0};
        }
    }
    return {160, 100, 0};
}

void optics_reset_move() {
    set_current_move(OpticsMove{});
    clear_move_chain();
}

void optics_clear_all() {
    optics_reset_move();
    OpticsMove m = current_move();
    m.spin_center = m.size_center = default_center();
    set_current_move(m);
    // Deliberate: only CLEAR ALL (and the presets built on it) deletes the path; entering the
    // screen or loading a move resets the move alone, so a drawn path is never lost by them.
    delete_optics_path();
}

void optics_preset(Preset preset) {
    // Starting from a cleared move keeps presets from adding to one another or to an earlier drag.
    optics_clear_all();
    OpticsMove m = current_move();
    switch (preset) {
        case Preset::clear_all:
            break;
        case Preset::pull_back:
            m.move.z = 500;
            break;
        case Preset::spin:
            // 1024 is one full turn.
            m.turn_z = 1024;
            break;
        case Preset::twirl:
            m.turn_y = 1024;
            break;
        case Preset::whirl:
            m.turn_x = 1024;
            break;
        case Preset::spin_small:
            m.move.z = 500;
            m.turn_z = 1024;
            break;
        case Preset::squash:
            // As num / den, x is stretched to 100 / 50 = 2 times and y shrunk to 50 / 100 = half,
            // about a centre on the bottom row, 199.
            m.size_x = {100, 50};
            m.size_y = {50, 100};
            m.size_center.y = 199;
            break;
    }
    set_current_move(m);
}

// Clears only the part the current mode edits; the other parts and the chain of earlier moves
// stay.
void optics_clear_track() {
    OpticsMove m = current_move();
    switch (settings.get(field::optics_mode)) {
        case 0:
            m.spin_center = default_center();
            m.axis = {0, 0, 100};
            m.turn_x = m.turn_y = m.turn_z = 0;
            break;
        case 1:
            m.size_x = m.size_y = m.size_both = Ratio{};
            m.size_center = default_center();
            break;
        case 2:
            m.move = {};
            break;
        default:
            delete_optics_path();
            break;
    }
    // The axis or turns may have just changed, so the tilts are worked out again before the move
    // is stored.
    compute_tilts(m);
    set_current_move(m);
}

// Pushes the current move as completed so that the next one carries on from it. An open path's net
// displacement is first folded into the move: move.x 10 with a path from x 40 to x 100 becomes 70.
// A closed path ends where it began and adds nothing.
void optics_continue_move() {
    OpticsMove done = current_move();
    compute_tilts(done);
    if (optics_has_path() && settings.get(field::path_closed) == 0) {
        const Poly& path = optics_path_poly();
        const PolyPoint* first = path.points;
        const PolyPoint* last = poly_point_at(path, path.count - 1);
        done.move.x = int16_t(done.move.x + last->x - first->x);
        done.move.y = int16_t(done.move.y + last->y - first->y);
        done.move.z = int16_t(done.move.z + last->z - first->z);
        // Dropped only after its end points have been read, as first and last point into it.
        drop_optics_path();
    }
    push_completed_move(done);
}

void sanitize_optics_settings() {
    // Deliberate: every choice read from a file is brought back to one the screen offers, so no
    // table is indexed past its end.
    keep_in(field::optics_mode, 3, 0);
    // Fallback 2 makes a drag change the turns rather than the centre or the axis; likewise size
    // mode 3 below drags the ratios, not the centre.
    keep_in(field::spin_mode, 2, 2);
    keep_in(field::size_mode, 3, 3);
    keep_in(field::path_type, 3, 0);
    // The limits 5 and 3 match the six and four entries of the drag's axis tables.
    keep_in(field::mouse_axes, 5, 0);
    keep_in(field::size_mouse, 3, 0);
    keep_in(field::element, 3, 0);
    keep_in(field::optics_outline, 1, 0);
    keep_in(field::path_closed, 1, 0);
    settings.set(field::turn_unit, uint16_t(optics_turn_unit()));
    // The link slot of the current move never carries a pointer.
    put32le(&settings.bytes[field::kOpticsMoveOffset], 0);
    set_current_move(current_move());
}

int16_t optics_turn_unit() {
    constexpr std::array<int16_t, 6> kUnits{1, 2, 4, 6, 8, 360};
    const int16_t u = settings.get_signed(field::turn_unit);
    // Deliberate: a turn unit of 0 (or any other) would divide by zero; it becomes 1/360.
    return std::find(kUnits.begin(), kUnits.end(), u) != kUnits.end() ? u : 360;
}

// The move, the chain and the path are fetched anew at each call, so a changed move must be stored
// with set_current_move before it shows here. The caller provides room for n results in out.
void transform_points(const Vec3* points, ScreenPoint* out, int n, int16_t scale) {
    transform_with(current_move(), move_chain(), optics_path_walk(), points, out, n, scale);
}

}  // namespace kx
