// The time panel: the mode strip, the segment strip and the columns of render, easing and mode
// buttons, run as a modal panel where the control panel lies.
#include "time/time_panel.h"

#include <algorithm>
#include <initializer_list>

#include "base/settings.h"
#include "paint/ink.h"
#include "paint/paint_fields.h"
#include "time/segment_strip.h"
#include "time/time_fields.h"
#include "time/time_preview.h"
#include "time/time_range.h"
#include "ui/widgets/handlers.h"
#include "ui/widgets/home.h"
#include "ui/widgets/menus_shown.h"
#include "ui/widgets/panel.h"

namespace kx {
namespace {

// Set only while open_time_panel runs the panel. It is null when the panel was opened just for its
// options, and render and preview are disabled then.
TimeOp pending_op = nullptr;
// Callbacks and frame buttons supplied from outside. Any callback may be null, so they are reached
// through call() or tested first.
ModeStripControls controls{};

const Var16 kTimeSelectVar{field::time_select};
const Var16 kFilledVar{field::filled};
const Var16 kMaskVar{field::mask_use};
const Var16 kKeyVar{field::key_mode};
const Var16 kTweenVar{field::tween};
const Var16 kPingPongVar{field::ping_pong};
const Var16 kReverseVar{field::reverse};
const Var16 kInSlowVar{field::in_slow};
const Var16 kOutSlowVar{field::out_slow};
const Var16 kCompleteVar{field::complete};
const Var16 kModeVar{field::time_mode};
// A 0 or 1 derived from the ink setting, kept only so that the ink name can use the same group and
// identity test as the other buttons.
int16_t ink_not_opaque = 0;
const Var16 kInkNameVar{&ink_not_opaque};

// ---- Handlers ---------------------------------------------------------------------------

void call(ButtonFn fn, Button* b) {
    if (fn) fn(b);
}

void see_frame_controls(Button* b) {
    // Fetched again at each drawing, so frame controls installed later are picked up.
    b->children = controls.frame_controls;
    see_container(b);
}
void frames_menu(Button* b) {
    call(controls.frames_menu, b);
}
void see_brush(Button* b) {
    call(controls.see_brush, b);
}
void feel_brush(Button* b) {
    call(controls.feel_brush, b);
}
void brush_size_panel(Button* b) {
    call(controls.brush_size_panel, b);
}
void mask_click(Button* b) {
    call(controls.mask_click, b);
}
void mask_menu(Button* b) {
    call(controls.mask_menu, b);
}
void palette_screen(Button* b) {
    call(controls.palette_screen, b);
}
void palette_menu(Button* b) {
    call(controls.palette_menu, b);
}
void ink_types_panel(Button* b) {
    call(controls.ink_types_panel, b);
}

// The ink name is selected unless the ink is Opaque.
void see_ink_name(Button* b) {
    // Label and flag are both refreshed before see_rounded draws, since the ink may have changed
    // elsewhere. Any ink but Opaque gives 1, which matches the button's identity.
    const int ink = settings.get(field::ink);
    b->label = ink_info(ink).name;
    ink_not_opaque = int16_t(ink != kInkOpaque ? 1 : 0);
    see_rounded(b);
}
// A click goes back to Opaque, whatever the ink was. The redraw passes through see_ink_name, which
// renews the name and clears the selection; choosing another ink is left to the right press.
void feel_ink_name(Button* b) {
    ink_select(kInkOpaque);
    settings.set(field::ink, uint16_t(kInkOpaque));
    redraw(b);
}

void feel_render(Button*) {
    hide_menus();
    // The mode is read through time_mode(), so a damaged value such as 7 renders as "to frame".
    // pending_op is still set here, because open_time_panel clears it only after the panel has
    // ended.
    time_render(pending_op, time_mode());
    show_menus();
    // Comes last, once the menus are back, and ends the run_panel call in open_time_panel.
    modal_close();
}
// Unlike render this leaves the panel open, so the options can be changed and previewed again.
void feel_preview(Button*) {
    hide_menus();
    time_preview(pending_op);
    show_menus();
}
void feel_cancel(Button*) {
    modal_cancel();
}

// The "f" "s" "a" buttons of the strip show the same field as this column, so they are redrawn
// once feel_radio has stored the choice. The callback is the one open_time_panel also gives to the
// strip, so its owner hears of a mode change from either place.
void feel_mode_column(Button* b) {
    feel_radio(b);
    redraw_segment_strip();
    if (controls.segment_changed) controls.segment_changed();
}

// ---- The tree -------------------------------------------------------------------------

constexpr int16_t kTop = 131;  // 69 rows at the bottom of the screen
// The strip's row while the panel is at kTop. All positions in the tree are for that place;
// place_panel shifts them together.
constexpr int16_t kStripY = 133;

// Its children are linked in by tree(). The last row is 131 + 68 = 199, the bottom of a 200-row
// screen.
Button root{.x = 0, .y = kTop, .w = 319, .h = 68, .see = see_group};

// The mode strip.
Button title{.x = 4,
             .y = kStripY,
             .w = 91,
             .h = 8,
             .label = "Time Select",
             .see = see_home,
             .feel = home_drag,
             .right_feel = home_to_corner};
// Has no size of its own; it only carries the installed frame controls.
Button frames_container{
    .x = 104, .y = kStripY, .see = see_frame_controls, .right_feel = frames_menu};
// No label here, because see_ink_name sets it from the current ink before drawing.
Button ink_name{.x = 184,
                .y = kStripY,
                .w = 38,
                .h = 8,
                .see = see_ink_name,
                .feel = feel_ink_name,
                .group = &kInkNameVar,
                .identity = 1,
                .right_feel = ink_types_panel};
Button time_toggle{.x = 227,
                   .y = kStripY,
                   .w = 10,
                   .h = 8,
                   .label = "T",
                   .see = see_button,
                   .feel = feel_toggle,
                   .group = &kTimeSelectVar,
                   .identity = 1};
Button filled_toggle{.x = 242,
                     .y = kStripY,
                     .w = 10,
                     .h = 8,
                     .label = "f",
                     .see = see_button,
                     .feel = feel_toggle,
                     .group = &kFilledVar,
                     .identity = 1};
Button mask_toggle{.x = 257,
                   .y = kStripY,
                   .w = 10,
                   .h = 8,
                   .label = "m",
                   .see = see_button,
                   .feel = mask_click,
                   .group = &kMaskVar,
                   .identity = 1,
                   .right_feel = mask_menu};
Button key_toggle{.x = 272,
                  .y = kStripY,
                  .w = 10,
                  .h = 8,
                  .label = "k",
                  .see = see_button,
                  .feel = feel_toggle,
                  .group = &kKeyVar,
                  .identity = 1};
Button brush{.x = 288,
             .y = kStripY - 1,
             .w = 10,
             .h = 10,
             .see = see_brush,
             .feel = feel_brush,
             .right_feel = brush_size_panel};
Button current_colour{.x = 305,
                      .y = kStripY,
                      .w = 10,
                      .h = 8,
                      .see = see_current_colour,
                      .feel = palette_screen,
                      .right_feel = palette_menu};

// Carries the row from time_segment_strip(), which tree() hangs under it.
Button segment_container{.x = 4, .y = 149, .see = see_container};

// The columns: rows at y 163, 173 and 183.
constexpr int16_t column_x(int column) {
    return int16_t(4 + 79 * column);
}
// A step of 10 is a button's height of 8 plus a gap of 2.
constexpr int16_t row_y(int row) {
    return int16_t(163 + 10 * row);
}

Button render{.x = column_x(0),
              .y = row_y(0),
              .w = 74,
              .h = 8,
              .label = "render",
              .see = see_button,
              .feel = feel_render};
Button preview{.x = column_x(0),
               .y = row_y(1),
               .w = 74,
               .h = 8,
               .label = "preview",
               .see = see_button,
               .feel = feel_preview};
Button cancel{.x = column_x(0),
              .y = row_y(2),
              .w = 74,
              .h = 8,
              .label = "cancel",
              .see = see_button,
              .feel = feel_cancel};
// Identity 0, unlike the other options: the field holds 0 when every frame gets the whole
// operation, so this button stands for the value "off".
Button still{.x = column_x(1),
             .y = row_y(0),
             .w = 74,
             .h = 8,
             .label = "still",
             .see = see_button,
             .feel = feel_radio,
             .group = &kTweenVar,
             .identity = 0};
Button ping_pong{.x = column_x(1),
                 .y = row_y(1),
                 .w = 74,
                 .h = 8,
                 .label = "ping-pong",
                 .see = see_button,
                 .feel = feel_toggle,
                 .group = &kPingPongVar,
                 .identity = 1};
Button reverse{.x = column_x(1),
               .y = row_y(2),
               .w = 74,
               .h = 8,
               .label = "reverse",
               .see = see_button,
               .feel = feel_toggle,
               .group = &kReverseVar,
               .identity = 1};
Button in_slow{.x = column_x(2),
               .y = row_y(0),
               .w = 74,
               .h = 8,
               .label = "In Slow",
               .see = see_button,
               .feel = feel_toggle,
               .group = &kInSlowVar,
               .identity = 1};
Button out_slow{.x = column_x(2),
                .y = row_y(1),
                .w = 74,
                .h = 8,
                .label = "Out Slow",
                .see = see_button,
                .feel = feel_toggle,
                .group = &kOutSlowVar,
                .identity = 1};
Button complete{.x = column_x(2),
                .y = row_y(2),
                .w = 74,
                .h = 8,
                .label = "complete",
                .see = see_button,
                .feel = feel_toggle,
                .group = &kCompleteVar,
                .identity = 1};
// The identities of this column are the values 0, 1 and 2 that time_mode() returns and time_render
// takes as its mode, so they must change together.
Button to_frame{.x = column_x(3),
                .y = row_y(0),
                .w = 74,
                .h = 8,
                .label = "to frame",
                .see = see_button,
                .feel = feel_mode_column,
                .group = &kModeVar,
                .identity = 0};
Button to_segment{.x = column_x(3),
                  .y = row_y(1),
                  .w = 74,
                  .h = 8,
                  .label = "to segment",
                  .see = see_button,
                  .feel = feel_mode_column,
                  .group = &kModeVar,
                  .identity = 1};
Button to_all{.x = column_x(3),
              .y = row_y(2),
              .w = 74,
              .h = 8,
              .label = "to all",
              .see = see_button,
              .feel = feel_mode_column,
              .group = &kModeVar,
              .identity = 2};

// Links the buttons once, on the first opening. Later calls return the same tree, with the
// position and the disabled flags it had last.
Button* tree() {
    static bool built = false;
    if (!built) {
        built = true;
        segment_container.children = time_segment_strip();
        Button* previous = nullptr;
        // The first button has no predecessor and becomes the root's first child; each later one
        // is linked behind the button before it. A new button must be added to this list as well,
        // or the panel won't contain it.
        for (Button* b : {&title,          &frames_container,
                          &ink_name,       &time_toggle,
                          &filled_toggle,  &mask_toggle,
                          &key_toggle,     &brush,
                          &current_colour, &segment_container,
                          &render,         &preview,
                          &cancel,         &still,
                          &ping_pong,      &reverse,
                          &in_slow,        &out_slow,
                          &complete,       &to_frame,
                          &to_segment,     &to_all}) {
            (previous ? previous->next : root.children) = b;
            previous = b;
        }
    }
    return &root;
}

// Where the control panel lies: the time panel's bottom at the control panel's, kept on the
// screen.
void place_panel() {
    // Adding 34 gives the control panel's bottom row, and taking off 68 gives the top that puts
    // this panel's bottom there. A panel_y of 165 gives 199 and a top of 131; a panel_y of 20
    // gives 54 - 68 = -14, which is held at 0.
    const int control_bottom = settings.get(field::panel_y) + 34;
    const int wanted_top = std::clamp(control_bottom - 68, 0, 200 - 69);
    // tree_move is given a distance, so the present root.y is taken off. This lets the panel be
    // opened many times, and after being dragged, without the shifts adding up.
    tree_move(&root, 0, wanted_top - root.y);
}

}  // namespace

// Runs the panel to its end for one operation, or for the options alone when op is null.
// Everything the buttons read is prepared before run_panel, which returns only after the panel was
// closed or cancelled.
void open_time_panel(TimeOp op) {
    Button* panel = tree();
    render.disabled = preview.disabled = op == nullptr;
    pending_op = op;
    // Must come before place_panel, so that the frame controls are part of the tree when it is
    // moved.
    frames_container.children = controls.frame_controls;
    set_segment_changed_hook(controls.segment_changed);
    // The stored marks may come from a damaged file or a longer flic, so they are brought into
    // range before the strip shows them.
    clamp_marks();
    place_panel();
    run_panel(panel);
    // Keeps a finished operation from staying behind for the next opening.
    pending_op = nullptr;
}

// Opens the same panel without an operation: marks, mode and easing can be set, but render and
// preview are disabled.
void time_select_options() {
    open_time_panel(nullptr);
}

// Takes a copy, so the caller's struct need not live on. The strip gets a new segment_changed only
// at the next opening, when open_time_panel passes it on.
void install_mode_strip_controls(const ModeStripControls& installed) {
    controls = installed;
}

// Refers to the live copy, so a reference that is kept shows later installs too.
const ModeStripControls& mode_strip_controls() {
    return controls;
}

}  // namespace kx
