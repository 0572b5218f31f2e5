/*
 * Builds the buttons of a control row that several panels share, and routes their events to
 * handlers installed at run time. One file-wide handler table is read at the moment of each event
 * or drawing, so buttons may be made before the table is filled. The toggles are tied to settings
 * fields through shared variables, while the ink name has its own flag, worked out from the
 * current ink whenever it is drawn.
 */
#include "time/mode_strip.h"

#include "base/settings.h"
#include "paint/ink.h"
#include "paint/paint_fields.h"
#include "time/time_fields.h"
#include "ui/widgets/handlers.h"
#include "ui/widgets/panel.h"

namespace kx {
namespace {

ModeStripControls controls{};

const Var16 kFilledVar{field::filled};
const Var16 kTimeSelectVar{field::time_select};
const Var16 kMaskVar{field::mask_use};
const Var16 kKeyVar{field::key_mode};
// Not a setting but a copy derived from the ink: see_ink_name refreshes it on each drawing, so
// between drawings it can lag behind an ink changed elsewhere.
int16_t ink_not_opaque = 0;
const Var16 kInkNameVar{&ink_not_opaque};

// ---- Handlers installed from above ----------------------------------------------------------

// A control hands its event to the handler installed for it, when there is one.
template <ButtonFn ModeStripControls::*handler>
void forward(Button* b) {
    // The member is a template argument, so each control gets its own plain function that fits a
    // ButtonFn; a null entry makes the event do nothing.
    if (const ButtonFn fn = controls.*handler) fn(b);
}
void see_frame_controls(Button* b) {
    // Attached at drawing time, because the frame controls may be installed after the strip was
    // built.
    b->children = controls.frame_controls;
    see_container(b);
}

// ---- The ink name ---------------------------------------------------------------------------

// Selected unless the ink is Opaque.
void see_ink_name(Button* b) {
    const int ink = settings.get(field::ink);
    b->label = ink_info(ink).name;
    // Set before the button is drawn, since the group variable is compared with identity 1 to show
    // it as selected.
    ink_not_opaque = int16_t(ink != kInkOpaque ? 1 : 0);
    see_rounded(b);
}
void feel_ink_name(Button* b) {
    ink_select(kInkOpaque);
    // Must come before the redraw, which reads the ink back from the settings for the name and the
    // flag.
    settings.set(field::ink, uint16_t(kInkOpaque));
    redraw(b);
}

Button ink_name(int x, int y) {
    return Button{.x = int16_t(x),
                  .y = int16_t(y),
                  .w = 38,
                  .h = 8,
                  .see = see_ink_name,
                  .feel = feel_ink_name,
                  .group = &kInkNameVar,
                  .identity = 1,
                  .right_feel = forward<&ModeStripControls::ink_types_panel>};
}

// The variables have static lifetime, so the buttons can keep these pointers; key_mode takes the
// default branch.
const Var16* flag_var(StripFlag flag) {
    switch (flag) {
        case StripFlag::filled:
            return &kFilledVar;
        case StripFlag::time_select:
            return &kTimeSelectVar;
        case StripFlag::mask:
            return &kMaskVar;
        default:
            return &kKeyVar;
    }
}

}  // namespace

void install_mode_strip_controls(const ModeStripControls& installed) {
    // Replaces the whole table, so a member left null in the new one switches off a handler
    // installed earlier.
    controls = installed;
}

const ModeStripControls& mode_strip_controls() {
    return controls;
}

Button strip_toggle(StripFlag flag, const char* label, int x, int y) {
    const bool mask = flag == StripFlag::mask;
    return Button{.x = int16_t(x),
                  .y = int16_t(y),
                  .w = 10,
                  .h = 8,
                  .label = label,
                  .see = see_button,
                  .feel = mask ? forward<&ModeStripControls::mask_click> : feel_toggle,
                  .group = flag_var(flag),
                  .identity = 1,
                  .right_feel = mask ? forward<&ModeStripControls::mask_menu> : nullptr};
}

Button strip_brush(int x, int y) {
    return Button{.x = int16_t(x),
                  .y = int16_t(y),
                  .w = 10,
                  .h = 10,
                  .see = forward<&ModeStripControls::see_brush>,
                  .feel = forward<&ModeStripControls::feel_brush>,
                  .right_feel = forward<&ModeStripControls::brush_size_panel>};
}

Button strip_current_colour(int x, int y) {
    return Button{.x = int16_t(x),
                  .y = int16_t(y),
                  .w = 10,
                  .h = 8,
                  .see = see_current_colour,
                  .feel = forward<&ModeStripControls::palette_screen>,
                  .right_feel = forward<&ModeStripControls::palette_menu>};
}

ModeStrip::ModeStrip(int x, int y, ButtonFn time_right_feel)
    : buttons_{{Button{.x = int16_t(x),
                       .y = int16_t(y),
                       .see = see_frame_controls,
                       .right_feel = forward<&ModeStripControls::frames_menu>},
                ink_name(x + 80, y), strip_toggle(StripFlag::time_select, "T", x + 123, y),
                strip_toggle(StripFlag::filled, "f", x + 138, y),
                strip_toggle(StripFlag::mask, "m", x + 153, y),
                strip_toggle(StripFlag::key_mode, "k", x + 168, y), strip_brush(x + 184, y - 1),
                strip_current_colour(x + 201, y)}} {
    // The one control whose right click differs between the panels.
    constexpr size_t kTimeSelectToggle = 2;
    // The index follows the initializer order above: 0 is the container, 1 the ink name, 2 the "T"
    // toggle. Reordering the row means changing it too.
    buttons_[kTimeSelectToggle].right_feel = time_right_feel;
}

}  // namespace kx
