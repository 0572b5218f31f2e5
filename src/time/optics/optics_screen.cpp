// The optics screen: its panel and menu bar in the place of the program's, the commands of the
// panel, and the move dragged with the pointer over the picture.
#include "time/optics/optics_screen.h"

#include <algorithm>

#include "base/file_services.h"
#include "base/program_state.h"
#include "base/settings.h"
#include "files/parking.h"
#include "input/input.h"
#include "paint/ink.h"
#include "paint/paint_fields.h"
#include "paint/polygon.h"
#include "raster/scale.h"
#include "time/optics/optics.h"
#include "time/optics/optics_fields.h"
#include "time/optics/optics_file.h"
#include "time/optics/optics_menu.h"
#include "time/optics/optics_path.h"
#include "time/optics/optics_path_draw.h"
#include "time/optics/optics_wireframe.h"
#include "time/time_fields.h"
#include "time/time_op.h"
#include "ui/view/overlay.h"
#include "ui/view/zoom.h"
#include "ui/widgets/menus_shown.h"
#include "ui/widgets/panel.h"
#include "ui/widgets/panel_loop.h"

namespace kx {
namespace {

bool running = false;
OpticsFileHooks file_hooks{};

const std::string& state_file() {
    return scratch_file(ScratchFile::optics_move);
}

// The turns a drag may reach: the ten turns either way of the turn sliders.
constexpr int kMostTurn = 10 * 1024;

int16_t add_turn(int16_t turn, int delta) {
    // Deliberate: a drag stops at the sliders' ten turns rather than wrapping the 16-bit word.
    return int16_t(std::clamp(turn + delta, -kMostTurn, kMostTurn));
}

int16_t add(int16_t v, int delta) {
    return int16_t(std::clamp(v + delta, -32768, 32767));
}

// Which components dx and dy drive for each mouse-axes choice: 0 x, 1 y, 2 z, -1 none.
struct AxisPair {
    int dx, dy;
};
constexpr std::array<AxisPair, 6> kVectorAxes{{{0, 1}, {0, 2}, {2, 1}, {2, -1}, {-1, 1}, {0, -1}}};
// For turns the components are turn_y, turn_x, turn_z in that order.
constexpr std::array<AxisPair, 6> kTurnAxes{{{1, 0}, {2, 0}, {1, 2}, {2, -1}, {1, -1}, {-1, 0}}};
// For the stretch: 0 size_x, 1 size_y, 2 size_both.
constexpr std::array<AxisPair, 4> kSizeAxes{{{2, -1}, {0, 1}, {0, -1}, {-1, 1}}};

int16_t* vector_part(Vec3& v, int i) {
    return i == 0 ? &v.x : i == 1 ? &v.y : &v.z;
}
int16_t* turn_part(OpticsMove& m, int i) {
    return i == 0 ? &m.turn_y : i == 1 ? &m.turn_x : &m.turn_z;
}
int16_t* size_part(OpticsMove& m, int i) {
    return i == 0 ? &m.size_x.num : i == 1 ? &m.size_y.num : &m.size_both.num;
}

Vec3* dragged_vector(OpticsMove& m) {
    switch (settings.get(field::optics_mode)) {
        case 0: {
            const int spin = settings.get(field::spin_mode);
            return spin == 0 ? &m.spin_center : spin == 1 ? &m.axis : nullptr;
        }
        case 1:
            return settings.get(field::size_mode) == 0 ? &m.size_center : nullptr;
        default:
            return &m.move;
    }
}

// The pointer's movement added to the fields the modes choose.
void drag_fields(OpticsMove& m, int dx, int dy) {
    const size_t axes = std::min<size_t>(settings.get(field::mouse_axes), 5);
    if (Vec3* v = dragged_vector(m)) {
        const AxisPair a = kVectorAxes[axes];
        if (a.dx >= 0) *vector_part(*v, a.dx) = add(*vector_part(*v, a.dx), dx);
        if (a.dy >= 0) *vector_part(*v, a.dy) = add(*vector_part(*v, a.dy), dy);
    } else if (settings.get(field::optics_mode) == 0) {
        const AxisPair a = kTurnAxes[axes];
        if (a.dx >= 0) *turn_part(m, a.dx) = add_turn(*turn_part(m, a.dx), 10 * dx);
        if (a.dy >= 0) *turn_part(m, a.dy) = add_turn(*turn_part(m, a.dy), 10 * dy);
    } else {
        const AxisPair a = kSizeAxes[std::min<size_t>(settings.get(field::size_mouse), 3)];
        if (a.dx >= 0) *size_part(m, a.dx) = add(*size_part(m, a.dx), dx);
        if (a.dy >= 0) *size_part(m, a.dy) = add(*size_part(m, a.dy), dy);
    }
    compute_tilts(m);
}

// A numerator above 100 becomes 100, its denominator scaled to keep the ratio.
void normalise_ratio(Ratio& r) {
    if (r.num <= 100) return;
    // Deliberate: the denominator is kept at 1 or more, so the ratio never divides by zero.
    r.den = std::max<int16_t>(1, rscale(r.den, 100, r.num));
    r.num = 100;
}

// The drag itself, after the press that starts it: true when it ended with a left press.
bool drag_move() {
    InputState& in = input_state();
    const bool in_slow = time_flag(field::in_slow), ping_pong = time_flag(field::ping_pong);
    set_time_flag(field::in_slow, false);
    set_time_flag(field::ping_pong, false);
    const OpticsMove before = current_move();
    Wireframe shown = wireframe_at(kWholeOp);
    draw_wireframe(shown);
    int x = in.screen_x, y = in.screen_y;
    bool kept = false;
    for (;;) {
        wait_input();
        if (fresh_press(kButtonLeft)) {
            kept = true;
            break;
        }
        if (fresh_press(kButtonRight) || in.key_hit) break;
        OpticsMove m = current_move();
        drag_fields(m, in.screen_x - x, in.screen_y - y);
        x = in.screen_x;
        y = in.screen_y;
        set_current_move(m);
        const Wireframe next = wireframe_at(kWholeOp);
        erase_wireframe(shown);
        draw_wireframe(next);
        shown = next;
    }
    erase_wireframe(shown);
    set_time_flag(field::in_slow, in_slow);
    set_time_flag(field::ping_pong, ping_pong);
    OpticsMove m = kept ? current_move() : before;
    if (kept && settings.get(field::optics_mode) == 1)
        for (Ratio* r : {&m.size_x, &m.size_y, &m.size_both}) normalise_ratio(*r);
    set_current_move(m);
    return kept;
}

// Shows the wireframe at the whole move and waits: a left press starts a drag.
void drag_over_picture() {
    save_undo();
    const Wireframe shown = wireframe_at(kWholeOp);
    draw_wireframe(shown);
    wait_click();
    erase_wireframe(shown);
    if (!fresh_press(kButtonLeft)) return;
    drag_move();
    optics_screen_changed();
}

void reset_for_entry() {
    optics_reset_move();
    OpticsMove m = current_move();
    m.spin_center = m.size_center = default_center();
    set_current_move(m);
}

}  // namespace

void optics_picture_press() {
    hide_menus();
    if (settings.get(field::optics_mode) == 3) {
        draw_optics_path();
    } else {
        drag_over_picture();
    }
    show_menus();
}

void optics_use() {
    hide_menus();
    const uint16_t time_select = settings.get(field::time_select);
    settings.set(field::time_select, 1);  // the time panel always opens
    OpticsMove m = current_move();
    compute_tilts(m);
    set_current_move(m);
    const bool park_swap_screen = settings.get(field::ink) != kInkScrape;
    // The cel stays in memory when it is the element being moved.
    const bool park_the_cel = optics_element() != Element::cel;
    if (park_swap_screen) park_swap();
    if (park_the_cel) park_cel();
    time_apply(optics_apply);
    if (park_the_cel) unpark_cel();
    if (park_swap_screen) unpark_swap();
    settings.set(field::time_select, time_select);
    show_menus();
}

void optics_show_wireframe() {
    preview_wireframe();
}

void optics_continue_cmd() {
    optics_continue_move();
    wait_jiffies(15);
}

void optics_clear_track_cmd() {
    optics_clear_track();
}

void optics_path_edit() {
    if (!optics_has_path()) return;
    hide_menus();
    Poly path;
    const Poly& held = optics_path_poly();
    const PolyPoint* p = held.points;
    PolyPoint* last = nullptr;
    for (int i = 0; i < held.count; ++i, p = p->next) {
        last = poly_insert_after(path, last, p->x, p->y, p->z);
        if (!last) break;
    }
    if (last) {
        // The path is open or closed as the PATH part's OPEN and CLOSED say, whatever the
        // polygon tool's CLOSED.
        edit_poly_points(path, settings.get(field::path_closed) != 0);
        set_optics_path(path);
    }
    poly_free(path);
    show_menus();
}

void optics_path_view() {
    if (!optics_has_path()) return;
    hide_menus();
    save_undo();
    preview_poly(optics_path_poly());
    wait_click();
    erase_preview(optics_path_poly());
    show_menus();
}

void optics_path_load() {
    if (!file_hooks.path_load) return;
    file_hooks.path_load();
    load_optics_path();
}

void optics_path_save() {
    if (file_hooks.path_save) file_hooks.path_save();
}

void install_optics_file_hooks(const OpticsFileHooks& hooks) {
    file_hooks = hooks;
}

const OpticsFileHooks& optics_file_hooks() {
    return file_hooks;
}

bool optics_screen_running() {
    return running;
}

void optics_screen() {
    // Deliberate: the screen's own commands could reach the OPTICS command again; a second
    // screen over the first would lose the first one's state.
    if (running) return;
    const MenusShownState shown = menus_take_off();
    sanitize_optics_settings();
    reset_for_entry();
    if (file_exists(state_file())) optics_load(state_file());
    load_optics_path();
    zoom_suspend();
    Button* previous_panel = current_panel();
    PullMenu* previous_bar = shown_menu_bar();
    running = true;
    optics_panel_arrange();
    update_optics_menu();
    set_current_panel(optics_panel());
    set_shown_menu_bar(optics_menu_bar());
    show_menus();
    panel_loop(run_optics_menu_item, optics_picture_press);
    hide_menus();
    running = false;
    set_shown_menu_bar(previous_bar);
    set_current_panel(previous_panel);
    optics_save(state_file());
    drop_optics_path();
    zoom_resume();
    menus_put_back(shown);
}

}  // namespace kx
