// The time panel: the mode strip, the segment strip and the columns of render, easing and mode
// buttons, run as a modal panel where the control panel lies.
#include "time/time_panel.h"

#include <algorithm>
#include <initializer_list>

#include "base/settings.h"
#include "time/mode_strip.h"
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

// Assembles one panel from buttons that live as long as the program and reuses it at every
// opening. open_time_panel stores the operation in pending_op, places the tree and runs it
// modally; the render and preview handlers take the operation from pending_op, because a handler
// is passed only its button. The options are bound to Settings fields, so time_render finds the
// choices there and nothing has to be handed back when the panel closes. Outside a run pending_op
// is null.
TimeOp pending_op = nullptr;

const Var16 kTweenVar{field::tween};
const Var16 kPingPongVar{field::ping_pong};
const Var16 kReverseVar{field::reverse};
const Var16 kInSlowVar{field::in_slow};
const Var16 kOutSlowVar{field::out_slow};
const Var16 kCompleteVar{field::complete};
const Var16 kTimeModeGroup{field::time_mode};

// ---- Handlers ---------------------------------------------------------------------------

void feel_render(Button*) {
    hide_menus();
    // time_mode() rather than the raw field: a damaged value such as 7 becomes 0, "to frame",
    // whereas passed on unchanged it would land in the last branch of time_render and rewrite all
    // frames.
    time_render(pending_op, time_mode());
    show_menus();
    // Closing comes last, once the rendering has returned. The preview handler has no such call,
    // so the options can be changed and previewed again.
    modal_close();
}
void feel_preview(Button*) {
    hide_menus();
    time_preview(pending_op);
    show_menus();
}
void feel_cancel(Button*) {
    modal_cancel();
}

// The radio handling goes first, so that the strip and the hook work from the newly chosen mode.
// The hook is optional and is tested for null.
void feel_mode_column(Button* b) {
    feel_radio(b);
    redraw_segment_strip();
    if (void (*changed)() = mode_strip_controls().segment_changed) changed();
}

// ---- The tree -------------------------------------------------------------------------

constexpr int16_t kTop = 131;  // 69 rows at the bottom of the screen
constexpr int16_t kStripY = 133;

// Sizes here are one less than the pixels covered: y 131 with h 68 reaches row 199, the last of
// the screen.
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
ModeStrip mode_strip(104, kStripY, nullptr);

Button segment_container{.x = 4, .y = 149, .see = see_container};

// The columns: rows at y 163, 173 and 183.
constexpr int16_t column_x(int column) {
    // A step of 79 leaves 4 free pixels between buttons 75 wide; column 3 starts at 241 and ends
    // at 315.
    return int16_t(4 + 79 * column);
}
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
// The identity is 0, unlike the toggles' 1, because the tween field means "still" when it is 0.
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
// The identities of this column, 0 to 2, must equal kToFrame, kToSegment and kToAll, since the
// stored mode goes to time_render as it is.
Button to_frame{.x = column_x(3),
                .y = row_y(0),
                .w = 74,
                .h = 8,
                .label = "to frame",
                .see = see_button,
                .feel = feel_mode_column,
                .group = &kTimeModeGroup,
                .identity = 0};
Button to_segment{.x = column_x(3),
                  .y = row_y(1),
                  .w = 74,
                  .h = 8,
                  .label = "to segment",
                  .see = see_button,
                  .feel = feel_mode_column,
                  .group = &kTimeModeGroup,
                  .identity = 1};
Button to_all{.x = column_x(3),
              .y = row_y(2),
              .w = 74,
              .h = 8,
              .label = "to all",
              .see = see_button,
              .feel = feel_mode_column,
              .group = &kTimeModeGroup,
              .identity = 2};

// Links the buttons on the first call only; later calls return the same root, so no button is
// appended twice.
Button* tree() {
    static bool built = false;
    if (!built) {
        built = true;
        segment_container.children = time_segment_strip();
        ChildList list{&root};
        list.append(&title);
        for (Button& b : mode_strip.buttons()) list.append(&b);
        for (Button* b : {&segment_container, &render, &preview, &cancel, &still, &ping_pong,
                          &reverse, &in_slow, &out_slow, &complete, &to_frame, &to_segment,
                          &to_all}) {
            list.append(b);
        }
    }
    return &root;
}

// Where the control panel lies: the time panel's bottom at the control panel's, kept on the
// screen.
void place_panel() {
    const int control_bottom = settings.get(field::panel_y) + 34;
    // With panel_y 165 the bottom is 199 and the top 131, the place the tree is laid out for; with
    // panel_y 20 the result, -14, is raised to 0.
    const int wanted_top = std::clamp(control_bottom - 68, 0, 200 - 69);
    // The move is relative to where the root now stands, so reopening doesn't add up earlier
    // shifts.
    tree_move(&root, 0, wanted_top - root.y);
}

}  // namespace

// tree() must come before place_panel, which moves the linked buttons together. The mark clamping
// precedes the run, so the strip starts with marks inside the flic.
void open_time_panel(TimeOp op) {
    Button* panel = tree();
    // Without an operation both buttons are disabled, which keeps their handlers from passing a
    // null function on to be called.
    render.disabled = preview.disabled = op == nullptr;
    pending_op = op;
    mode_strip.buttons()[0].children = mode_strip_controls().frame_controls;
    set_segment_changed_hook(mode_strip_controls().segment_changed);
    clamp_marks();
    place_panel();
    run_panel(panel);
    pending_op = nullptr;
}

void time_select_options() {
    open_time_panel(nullptr);
}

}  // namespace kx
