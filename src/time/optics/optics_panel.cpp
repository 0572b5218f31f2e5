// The OPTICS panel: the mode strip, the row of commands, the mode column, the part that
// depends on the mode with its sliders, and the mouse-control box. The mode part and the box
// are linked again whenever a mode changes, so each shows only the buttons of its mode.
#include <algorithm>
#include <array>
#include <cstdio>
#include <initializer_list>
#include <string>
#include <vector>

#include "base/settings.h"
#include "color/menu_colors.h"
#include "raster/pixel_ops.h"
#include "raster/scale.h"
#include "raster/screen.h"
#include "time/optics/optics.h"
#include "time/optics/optics_fields.h"
#include "time/optics/optics_screen.h"
#include "time/time_fields.h"
#include "time/mode_strip.h"
#include "time/time_panel.h"
#include "ui/dialogs/slider.h"
#include "ui/text/menu_font.h"
#include "ui/widgets/handlers.h"
#include "ui/widgets/home.h"
#include "ui/widgets/menus_shown.h"
#include "ui/widgets/panel.h"

namespace kx {
namespace {

constexpr int16_t kTop = 128;  // 72 rows at the bottom of the screen
constexpr int16_t kStripY = 130;
constexpr int16_t kActionY = 141;
constexpr int16_t kRowY = 152;  // the first row of the mode column and the mode part
// A height of 8 covers 9 pixel rows, since widths and heights here leave out the last pixel (the
// fills use w + 1 and h + 1). A step of 11 therefore leaves two blank rows between buttons.
constexpr int16_t kRowStep = 11;
constexpr int16_t kPartX = 44;
constexpr int16_t kSliderX = 54;
constexpr int16_t kSliderW = 96;
constexpr int16_t kExtraX = 154;
constexpr int16_t kBoxX = 236;
constexpr int16_t kBoxY = 150;

// Gives home coordinates, for a panel that has not been dragged: row 3 is 152 + 33 = 185.
// optics_panel_arrange relies on this when it places buttons.
constexpr int16_t row_y(int row) {
    return int16_t(kRowY + kRowStep * row);
}

// The radio buttons keep pointers to these, so they have to live as long as the button tree.
const Var16 kTimeModeVar{field::time_mode};
const Var16 kOpticsModeVar{field::optics_mode};
const Var16 kSpinModeVar{field::spin_mode};
const Var16 kSizeModeVar{field::size_mode};
const Var16 kPathTypeVar{field::path_type};
const Var16 kPathClosedVar{field::path_closed};
const Var16 kMouseAxesVar{field::mouse_axes};
const Var16 kSizeMouseVar{field::size_mouse};
const Var16 kTurnUnitVar{field::turn_unit};

// ---- The mode strip -------------------------------------------------------------------------

void time_options(Button*) {
    hide_menus();
    time_select_options();
    show_menus();
}

// ---- Sliders --------------------------------------------------------------------------------

// What the three sliders show, in the units they show it.
std::array<int16_t, 3> shown{};
// The slider buttons point into this array and its values point into `shown`, so both must stay at
// fixed addresses. The sliders edit `shown`, and sliders_changed carries the result into the move.
std::array<SliderData, 3> slider_data{};

// What the sliders edit in the present mode. `none` belongs to PATH, which links no sliders.
enum class Target { spin_center, axis, turns, size_center, ratio, move, none };

// Worked out afresh from the settings at each call, so filling the sliders and storing them agree
// as long as no mode changes in between.
Target slider_target() {
    switch (settings.get(field::optics_mode)) {
        case 0: {
            const int spin = settings.get(field::spin_mode);
            return spin == 0 ? Target::spin_center : spin == 1 ? Target::axis : Target::turns;
        }
        case 1:
            return settings.get(field::size_mode) == 0 ? Target::size_center : Target::ratio;
        case 2:
            return Target::move;
        default:
            return Target::none;
    }
}

// The pointer goes into the caller's copy of the move, so a change through it lasts only once
// set_current_move has stored that copy.
Ratio* chosen_ratio(OpticsMove& m) {
    switch (settings.get(field::size_mode)) {
        case 1:
            return &m.size_x;
        case 2:
            return &m.size_y;
        default:
            return &m.size_both;
    }
}

// Null for turns, ratio and none, which are not held as a Vec3; fill_sliders and sliders_changed
// treat turns and ratio apart.
Vec3* target_vector(OpticsMove& m, Target t) {
    switch (t) {
        case Target::spin_center:
            return &m.spin_center;
        case Target::axis:
            return &m.axis;
        case Target::size_center:
            return &m.size_center;
        case Target::move:
            return &m.move;
        default:
            return nullptr;
    }
}

// Ten whole turns counted in the chosen unit: 80 for eighths of a turn, 3600 for degrees.
int16_t turn_limit() {
    return int16_t(10 * optics_turn_unit());
}

// The stored turn (1024ths) in the slider's unit, kept on the slider.
int16_t turn_shown(int16_t turn) {
    // A stored turn of 256 is a quarter turn, so it shows as 1 in quarters and as 90 in 360ths.
    const int16_t unit = optics_turn_unit();
    // Deliberate: a turn beyond the slider's ten turns shows at the slider's end.
    return std::clamp<int16_t>(rscale(turn, unit, 1024), int16_t(-turn_limit()), turn_limit());
}

void set_range(size_t i, int min, int max) {
    slider_data[i].min = int16_t(min);
    slider_data[i].max = int16_t(max);
}

void sliders_changed();

// Slider ranges and values from the move.
void fill_sliders() {
    // Works on a copy and never stores it, so clamping a value for display leaves the stored move
    // as it was until a slider is changed.
    OpticsMove m = current_move();
    const Target t = slider_target();
    for (size_t i = 0; i < 3; ++i) {
        slider_data[i].value = Var16(&shown[i]);
        slider_data[i].on_change = sliders_changed;
    }
    // Each centre range reaches 500 either side of the default centre of the move record (160,
    // 100, 0): 160 - 500 = -340 and 160 + 500 = 660.
    if (t == Target::spin_center || t == Target::size_center) {
        set_range(0, -340, 660);
        set_range(1, -400, 600);
        set_range(2, -500, 500);
    } else if (t == Target::axis || t == Target::move) {
        for (size_t i = 0; i < 3; ++i) set_range(i, -500, 500);
    } else if (t == Target::turns) {
        // The limits follow the unit, so they have to be set again whenever the unit changes;
        // feel_unit does this by arranging the panel anew.
        for (size_t i = 0; i < 3; ++i) set_range(i, -turn_limit(), turn_limit());
        shown = {turn_shown(m.turn_x), turn_shown(m.turn_y), turn_shown(m.turn_z)};
    } else if (t == Target::ratio) {
        // Only the numerator is on the slider. With the usual denominator of 100 the range runs
        // from 0.01 to 2.00.
        set_range(0, 1, 200);
        shown[0] = std::clamp<int16_t>(chosen_ratio(m)->num, 1, 200);
    }
    if (const Vec3* v = target_vector(m, t)) shown = {v->x, v->y, v->z};
    // The ranges must be set before this. A centre x of 700, for example, shows as 660, the end of
    // its range.
    for (size_t i = 0; i < 3; ++i)
        shown[i] = std::clamp(shown[i], slider_data[i].min, slider_data[i].max);
}

void redraw_ratio();

// Called by a slider after it has changed `shown`. All three components are written back together,
// not just the one that moved. The move is read afresh first, so the fields the present mode does
// not show keep their values.
void sliders_changed() {
    OpticsMove m = current_move();
    const Target t = slider_target();
    if (Vec3* v = target_vector(m, t)) *v = {shown[0], shown[1], shown[2]};
    if (t == Target::turns) {
        // The reverse of turn_shown: 1 in quarters is stored as 1 * 1024 / 4 = 256.
        const int16_t unit = optics_turn_unit();
        m.turn_x = rscale(shown[0], 1024, unit);
        m.turn_y = rscale(shown[1], 1024, unit);
        m.turn_z = rscale(shown[2], 1024, unit);
    }
    if (t == Target::ratio) chosen_ratio(m)->num = shown[0];
    // The tilts are derived from the axis, so they are worked out before the move is stored, to
    // keep the record consistent.
    compute_tilts(m);
    set_current_move(m);
    // Only the text is redrawn here. A full arrangement would assign the slider buttons anew and
    // refill `shown` in the middle of a slider's change.
    if (t == Target::ratio) redraw_ratio();
}

// ---- Handlers -------------------------------------------------------------------------------

void arrange_and_draw();

// The arrangement reads the mode from the settings, so the radio handler has to run first.
void feel_mode(Button* b) {
    feel_radio(b);
    arrange_and_draw();
}

// The turns are stored in 1024ths and do not change with the unit; only the slider ranges and the
// numbers shown do. A quarter turn goes from 1 to 90 when 1/4 gives way to 1/360.
void feel_unit(Button* b) {
    feel_radio(b);
    arrange_and_draw();
}

// The identity picks the component that becomes 100 while the others become 0, so Y gives (0, 100,
// 0). The whole axis is replaced, whatever the sliders had set, and the tilts have to follow it.
void feel_axis(Button* b) {
    OpticsMove m = current_move();
    m.axis = {int16_t(b->identity == 0 ? 100 : 0), int16_t(b->identity == 1 ? 100 : 0),
              int16_t(b->identity == 2 ? 100 : 0)};
    compute_tilts(m);
    set_current_move(m);
    draw_pressed(b);
    arrange_and_draw();
}

// Copies the centre once; later changes to either centre do not carry over. The tilts depend on
// the axis alone, so they need no new calculation.
void feel_same_as_size(Button*) {
    OpticsMove m = current_move();
    m.spin_center = m.size_center;
    set_current_move(m);
    arrange_and_draw();
}
void feel_same_as_spin(Button*) {
    OpticsMove m = current_move();
    m.size_center = m.spin_center;
    set_current_move(m);
    arrange_and_draw();
}
// One button serves both the SPIN and SIZE parts, so the optics mode decides which centre is
// reset.
void feel_default(Button*) {
    OpticsMove m = current_move();
    (settings.get(field::optics_mode) == 1 ? m.size_center : m.spin_center) = default_center();
    set_current_move(m);
    arrange_and_draw();
}

void feel_use(Button*) {
    optics_use();
}
void feel_wireframe(Button*) {
    optics_show_wireframe();
}
void feel_continue(Button*) {
    optics_continue_cmd();
}
// Arranging afterwards reads the current move again, so the sliders show what it holds once the
// command is done.
void feel_clear_track(Button*) {
    optics_clear_track_cmd();
    arrange_and_draw();
}
void feel_edit(Button*) {
    optics_path_edit();
}
void feel_view(Button*) {
    optics_path_view();
}
void feel_load(Button*) {
    optics_path_load();
}
void feel_save(Button*) {
    optics_path_save();
}

// The chosen ratio as "n.nn", numerator * 100 / denominator.
std::string ratio_text() {
    OpticsMove m = current_move();
    const Ratio r = *chosen_ratio(m);
    // The product is taken in 32 bits because a numerator above 327 would overflow 16. The
    // denominator cannot be 0 here, as decode_move turns a 0 into 1.
    const int value = int(int32_t(r.num) * 100 / r.den);
    char text[24];
    // The fraction is padded to two places with a space, which the replacement below turns into a
    // zero: 105 / 100 gives 105, then "1. 5", then "1.05".
    std::snprintf(text, sizeof text, "%d.%2d", value / 100, std::abs(value % 100));
    std::string s = text;
    std::replace(s.begin(), s.end(), ' ', '0');
    return s;
}

// Wipes the old digits first, since the text is drawn again in place each time the slider moves.
void see_ratio(Button* b) {
    fill_rect(display_screen.pixels, b->x, b->y, b->w + 1, b->h + 1, menu_color(2));
    const std::string text = ratio_text();
    draw_label(b, text.c_str(), menu_color(0));
}

// Clears the whole area, so that buttons of the mode just left do not remain on the screen.
void see_part(Button* b) {
    fill_rect(display_screen.pixels, b->x, b->y, b->w + 1, b->h + 1, menu_color(2));
}

// ---- The tree -------------------------------------------------------------------------------

Button root{.x = 0, .y = kTop, .w = 319, .h = 71, .see = see_group};

// The handle by which the panel is dragged, which is why the root may be away from its home place
// when the panel is arranged.
Button title{.x = 4,
             .y = kStripY,
             .w = 50,
             .h = 8,
             .label = "OPTICS",
             .see = see_home,
             .feel = home_drag,
             .right_feel = home_to_corner};

// The group may be null, as for the axis buttons; the handler then acts on the identity alone.
Button radio(const char* label, int16_t x, int16_t y, int16_t w, const Var16* group, int id,
             ButtonFn feel = feel_radio, uint16_t key = 0) {
    return Button{.x = x,
                  .y = y,
                  .w = w,
                  .h = 8,
                  .label = label,
                  .see = see_button,
                  .feel = feel,
                  .group = group,
                  .identity = int16_t(id),
                  .key = key};
}
// Sizes the button to its label. Those given x = 0 are placeholders until flow sets their place;
// the buttons in the extra column keep the place and width given here.
Button push(const char* label, int16_t x, int16_t y, ButtonFn feel, uint16_t key = 0) {
    const int16_t w = int16_t(menu_text_width(label) + 7);
    return Button{.x = x,
                  .y = y,
                  .w = w,
                  .h = 8,
                  .label = label,
                  .see = see_button,
                  .feel = feel,
                  .key = key};
}
Button label_at(const char* label, int16_t x, int16_t y, int16_t w) {
    return Button{.x = x, .y = y, .w = w, .h = 8, .label = label, .see = see_label};
}

std::array<Button, 3> time_modes{{radio("f", 63, kStripY, 10, &kTimeModeVar, 0),
                                  radio("s", 73, kStripY, 10, &kTimeModeVar, 1),
                                  radio("a", 83, kStripY, 10, &kTimeModeVar, 2)}};
ModeStrip mode_strip(103, kStripY, time_options);

// The row of commands, laid out left to right when the tree is built.
std::array<Button, 4> actions{{push("WIREFRAME", 4, kActionY, feel_wireframe, 'w'),
                               push("USE", 0, kActionY, feel_use, 'r'),
                               push("CONTINUE MOVE", 0, kActionY, feel_continue),
                               push("CLEAR TRACK", 0, kActionY, feel_clear_track)}};

// The identities are the values of optics_mode that slider_target and optics_panel_arrange switch
// on, so they must change together.
std::array<Button, 4> mode_column{{radio("SPIN", 4, row_y(0), 36, &kOpticsModeVar, 0, feel_mode),
                                   radio("SIZE", 4, row_y(1), 36, &kOpticsModeVar, 1, feel_mode),
                                   radio("MOVE", 4, row_y(2), 36, &kOpticsModeVar, 2, feel_mode),
                                   radio("PATH", 4, row_y(3), 36, &kOpticsModeVar, 3, feel_mode)}};

// Width 236 - 44 - 3 = 189, so the last column filled is 233 and two columns stay free before the
// mouse box. Its children are replaced at every arrangement.
Button mode_part{.x = kPartX, .y = row_y(0), .w = kBoxX - kPartX - 3, .h = 44, .see = see_part};

// SPIN
std::array<Button, 3> spin_modes{{radio("CENTER", 0, row_y(0), 0, &kSpinModeVar, 0, feel_mode),
                                  radio("AXIS", 0, row_y(0), 0, &kSpinModeVar, 1, feel_mode),
                                  radio("TURNS", 0, row_y(0), 0, &kSpinModeVar, 2, feel_mode)}};
// No group: the axis is a free vector in the move, not a setting with three values.
std::array<Button, 3> axis_buttons{{radio("X", kExtraX, row_y(1), 16, nullptr, 0, feel_axis),
                                    radio("Y", kExtraX, row_y(2), 16, nullptr, 1, feel_axis),
                                    radio("Z", kExtraX, row_y(3), 16, nullptr, 2, feel_axis)}};
// The identity is the number of parts in a turn itself, not an index, because it is stored in
// turn_unit as it stands.
std::array<Button, 6> unit_buttons{{
    radio("1", kExtraX, row_y(1), 36, &kTurnUnitVar, 1, feel_unit),
    radio("1/2", kExtraX + 40, row_y(1), 36, &kTurnUnitVar, 2, feel_unit),
    radio("1/4", kExtraX, row_y(2), 36, &kTurnUnitVar, 4, feel_unit),
    radio("1/6", kExtraX + 40, row_y(2), 36, &kTurnUnitVar, 6, feel_unit),
    radio("1/8", kExtraX, row_y(3), 36, &kTurnUnitVar, 8, feel_unit),
    radio("1/360", kExtraX + 40, row_y(3), 36, &kTurnUnitVar, 360, feel_unit),
}};
// Shares its place with SAME AS SPIN. The two are never linked together, as one belongs to SPIN
// and the other to SIZE.
Button same_as_size = push("SAME AS SIZE", kExtraX, row_y(1), feel_same_as_size);
Button same_as_spin = push("SAME AS SPIN", kExtraX, row_y(1), feel_same_as_spin);
Button default_centre = push("DEFAULT", kExtraX, row_y(2), feel_default);

// SIZE
std::array<Button, 4> size_modes{{radio("CENTER", 0, row_y(0), 0, &kSizeModeVar, 0, feel_mode),
                                  radio("X", 0, row_y(0), 0, &kSizeModeVar, 1, feel_mode),
                                  radio("Y", 0, row_y(0), 0, &kSizeModeVar, 2, feel_mode),
                                  radio("BOTH", 0, row_y(0), 0, &kSizeModeVar, 3, feel_mode)}};
Button reduce = label_at("REDUCE", kPartX, row_y(2), 38);
Button enlarge = label_at("ENLARGE", kExtraX, row_y(2), 44);
Button ratio_label{.x = kPartX + 42, .y = row_y(3), .w = 60, .h = 8, .see = see_ratio};

// PATH
std::array<Button, 4> path_types{{radio("SPLINE", kPartX, row_y(0), 49, &kPathTypeVar, 0),
                                  radio("POLYGON", kPartX + 53, row_y(0), 49, &kPathTypeVar, 1),
                                  radio("SAMPLED", kPartX, row_y(1), 49, &kPathTypeVar, 2),
                                  radio("CLOCKED", kPartX + 53, row_y(1), 49, &kPathTypeVar, 3)}};
std::array<Button, 2> path_ends{{radio("OPEN", kExtraX, row_y(0), 43, &kPathClosedVar, 0),
                                 radio("CLOSED", kExtraX, row_y(1), 43, &kPathClosedVar, 1)}};
std::array<Button, 4> path_commands{
    {push("EDIT", 0, row_y(3), feel_edit), push("VIEW", 0, row_y(3), feel_view),
     push("LOAD", 0, row_y(3), feel_load), push("SAVE", 0, row_y(3), feel_save)}};

// The sliders and their labels, on rows 1 to 3 (rows 0 to 2 in MOVE).
std::array<Button, 3> slider_labels{
    {label_at("X", kPartX, 0, 8), label_at("Y", kPartX, 0, 8), label_at("Z", kPartX, 0, 8)}};
// Empty until place_sliders fills them in.
std::array<Button, 3> sliders{};

// The mouse-control box.
Button mouse_box{.x = kBoxX, .y = kBoxY, .w = 81, .h = 47, .see = see_group};
Button mouse_title = label_at("MOUSE CONTROL", kBoxX + 1, kBoxY + 1, 79);
constexpr int16_t box_row(int row) {
    return int16_t(kBoxY + 11 + 11 * row);
}
std::array<Button, 6> axes_buttons{{radio("XY", kBoxX + 4, box_row(0), 35, &kMouseAxesVar, 0),
                                    radio("XZ", kBoxX + 42, box_row(0), 35, &kMouseAxesVar, 1),
                                    radio("ZY", kBoxX + 4, box_row(1), 35, &kMouseAxesVar, 2),
                                    radio("Z", kBoxX + 42, box_row(1), 35, &kMouseAxesVar, 3),
                                    radio("Y", kBoxX + 4, box_row(2), 35, &kMouseAxesVar, 4),
                                    radio("X", kBoxX + 42, box_row(2), 35, &kMouseAxesVar, 5)}};
std::array<Button, 4> size_mouse_buttons{
    {radio("PROPORTIONAL", kBoxX + 2, box_row(0), 77, &kSizeMouseVar, 0),
     radio("XY", kBoxX + 4, box_row(1), 23, &kSizeMouseVar, 1),
     radio("X", kBoxX + 29, box_row(1), 23, &kSizeMouseVar, 2),
     radio("Y", kBoxX + 54, box_row(1), 23, &kSizeMouseVar, 3)}};

// Threads the buttons into the parent's list through their own `next` fields, without owning them.
// A button can therefore be in one list at a time and must not appear twice in `children`, or the
// list would loop. Clearing `next` first cuts any tie left from an earlier arrangement; an empty
// list leaves the parent without children.
void link(Button* parent, const std::vector<Button*>& children) {
    parent->children = nullptr;
    Button* previous = nullptr;
    for (Button* child : children) {
        child->next = nullptr;
        if (previous) {
            previous->next = child;
        } else {
            parent->children = child;
        }
        previous = child;
    }
}

// Takes the array by reference because the list must hold the addresses of the lasting buttons,
// not of copies.
template <size_t N>
void add_all(std::vector<Button*>& list, std::array<Button, N>& buttons) {
    for (Button& b : buttons) list.push_back(&b);
}

// Lays buttons out left to right from x, each as wide as its label needs.
template <size_t N>
void flow(std::array<Button, N>& buttons, int16_t x) {
    // A label 20 wide gives w = 27, and the next button starts 31 further on, which leaves three
    // blank columns.
    for (Button& b : buttons) {
        b.x = x;
        b.w = int16_t(menu_text_width(b.label) + 7);
        x = int16_t(x + b.w + 4);
    }
}

// Assigns each slider whole, which also undoes the narrower shape size_part gives the first one.
// It clears `next` as well, so it has to run before the sliders are linked.
void place_sliders(int first_row) {
    for (int i = 0; i < 3; ++i) {
        slider_labels[size_t(i)].y = row_y(first_row + i);
        sliders[size_t(i)] = Button{.x = kSliderX,
                                    .y = row_y(first_row + i),
                                    .w = kSliderW,
                                    .h = 8,
                                    .data = &slider_data[size_t(i)],
                                    .see = see_slider,
                                    .feel = feel_slider};
    }
}

// The axis letters go only with a full set of three; the lone ratio slider stands between REDUCE
// and ENLARGE instead.
void add_sliders(std::vector<Button*>& list, int first_row, int count) {
    place_sliders(first_row);
    for (int i = 0; i < count; ++i) {
        if (count == 3) list.push_back(&slider_labels[size_t(i)]);
        list.push_back(&sliders[size_t(i)]);
    }
}

std::vector<Button*> spin_part() {
    std::vector<Button*> list;
    add_all(list, spin_modes);
    add_sliders(list, 1, 3);
    switch (settings.get(field::spin_mode)) {
        case 0:
            list.push_back(&same_as_size);
            list.push_back(&default_centre);
            break;
        case 1:
            add_all(list, axis_buttons);
            break;
        default:
            add_all(list, unit_buttons);
            break;
    }
    return list;
}

std::vector<Button*> size_part() {
    std::vector<Button*> list;
    add_all(list, size_modes);
    if (settings.get(field::size_mode) == 0) {
        add_sliders(list, 1, 3);
        list.push_back(&same_as_spin);
        list.push_back(&default_centre);
    } else {
        add_sliders(list, 2, 1);
        // Has to follow add_sliders, which resets the slider. It now starts at 86 with width 154 -
        // 4 - 86 = 64, fitting between the two labels.
        sliders[0].x = int16_t(kPartX + 42);
        sliders[0].w = int16_t(kExtraX - 4 - sliders[0].x);
        list.push_back(&reduce);
        list.push_back(&enlarge);
        list.push_back(&ratio_label);
    }
    return list;
}

// MOVE has no row of submodes, so its sliders start on row 0.
std::vector<Button*> move_part() {
    std::vector<Button*> list;
    add_sliders(list, 0, 3);
    return list;
}

std::vector<Button*> path_part() {
    std::vector<Button*> list;
    add_all(list, path_types);
    add_all(list, path_ends);
    add_all(list, path_commands);
    return list;
}

bool built = false;

// Runs once and links the fixed top level. The mode part and the mouse box are still empty after
// it; optics_panel_arrange gives them their children.
void build() {
    built = true;
    flow(actions, 4);
    flow(spin_modes, kPartX);
    flow(size_modes, kPartX);
    flow(path_commands, kPartX);
    std::vector<Button*> top{&title, &time_modes[0], &time_modes[1], &time_modes[2]};
    add_all(top, mode_strip.buttons());
    add_all(top, actions);
    add_all(top, mode_column);
    top.push_back(&mode_part);
    top.push_back(&mouse_box);
    link(&root, top);
}

void arrange_and_draw() {
    optics_panel_arrange();
    // The arrangement is brought up to date in any case, but drawing waits until this panel is the
    // one on show, so that it does not paint over something else.
    if (optics_screen_running() && menus_drawn() && current_panel() == &root) {
        draw_panel(&mode_part);
        draw_panel(&mouse_box);
        // The mode column lies outside the mode part, so it needs its own redraw to show the new
        // choice.
        for (Button& b : mode_column) redraw(&b);
    }
}

void redraw_ratio() {
    if (optics_screen_running() && menus_drawn()) redraw(&ratio_label);
}

}  // namespace

Button* optics_panel() {
    if (!built) build();
    return &root;
}

void optics_panel_arrange() {
    if (!built) build();
    // The tree may have been dragged: arrange at the home place, then move back.
    const int dx = root.x, dy = root.y - kTop;
    // The buttons are laid out in home coordinates, and a move of the tree reaches only the linked
    // ones. Relinking at the home place keeps unlinked buttons at their home positions, ready for
    // use. With the root at (20, 100), dx is 20 and dy is -28: the tree moves by (-20, 28) here
    // and back by (20, -28) at the end.
    tree_move(&root, -dx, -dy);
    fill_sliders();
    switch (settings.get(field::optics_mode)) {
        case 0:
            link(&mode_part, spin_part());
            break;
        case 1:
            link(&mode_part, size_part());
            break;
        case 2:
            link(&mode_part, move_part());
            break;
        default:
            link(&mode_part, path_part());
            break;
    }
    std::vector<Button*> box{&mouse_title};
    // SIZE has its own mouse choices; the other modes, PATH included, get the axis pairs.
    if (settings.get(field::optics_mode) == 1) {
        add_all(box, size_mouse_buttons);
    } else {
        add_all(box, axes_buttons);
    }
    link(&mouse_box, box);
    // Comes after the linking, so that the newly linked buttons move to the dragged place along
    // with the rest.
    tree_move(&root, dx, dy);
}

// For callers outside the panel: reads the settings and the current move again, then redraws if
// the panel is on show.
void optics_screen_changed() {
    arrange_and_draw();
}

}  // namespace kx
