/*
 * Joins a set of static buttons into one tree under control_root and ties it to the settings, the
 * menus and the other panels. The joining happens in tree(), on its first call. What the slots
 * show comes from the settings: the apply functions copy each slot's tool or ink into the button's
 * identity and label, while the cluster strip reads its cluster afresh whenever it is drawn or
 * used. install_control_panel registers those apply steps and passes the shared handlers and frame
 * buttons to the panels that reuse them.
 */
#include "ui/panels/control_panel.h"

#include <algorithm>
#include <array>
#include <initializer_list>

#include "base/ink_order.h"
#include "base/program_state.h"
#include "base/settings.h"
#include "base/settings_apply.h"
#include "color/menu/pick_color.h"
#include "color/screen/cluster_strip.h"
#include "color/screen/colour_display.h"
#include "color/screen/colour_row.h"
#include "color/screen/palette_screen.h"
#include "files/menus/files_panel.h"
#include "flic/temp/temp_flic.h"
#include "input/input.h"
#include "paint/ink.h"
#include "paint/paint_fields.h"
#include "paint/tools.h"
#include "paint/cel/cel_commands.h"
#include "raster/screen.h"
#include "time/mode_strip.h"
#include "time/time_panel.h"
#include "ui/panels/brush_button.h"
#include "ui/panels/frame_controls.h"
#include "ui/panels/frames_panel.h"
#include "ui/panels/tool_panels.h"
#include "ui/view/overlay.h"
#include "ui/view/zoom.h"
#include "ui/widgets/handlers.h"
#include "ui/widgets/home.h"
#include "ui/widgets/menus_shown.h"
#include "ui/widgets/panel.h"

namespace kx {
namespace {

inline constexpr int kSlots = 6;
// What a slot shows when its settings byte names no tool or ink: the default slot's.
inline constexpr std::array<uint8_t, kSlots> kDefaultToolSlots = {2, 12, 18, 0, 21, 5};
// These are ink numbers, as stored in the slot bytes, not positions in the alphabetical list.
inline constexpr std::array<uint8_t, kSlots> kDefaultInkSlots = {0, 6, 5, 1, 7, 12};

const Var16 kToolVar{field::tool};
const Var16 kInkVar{field::ink};
const Var16 kZoomOn{field::zoom_on};

// ---- Handlers -------------------------------------------------------------------------------

void zoom_click(Button*) {
    zoom_toggle();
}
void zoom_right_click(Button*) {
    zoom_level_menu();
}

// The backspace key's undo: the picture and the undo screen change places.
void undo_click(Button*) {
    // The menus come off before the two screens change places and go back last, so the swap and
    // the zoom refresh work on the picture without the panel over it.
    hide_menus();
    swap_undo();
    show_palette();
    zoom_refresh();
    note_picture_changed();
    show_menus();
}

// The button must be an element of the given array, since the slot is the distance from its first
// element: &slots[4] gives 4. The tree links these same objects, not copies, so a handler's
// argument qualifies.
int slot_of(const Button* b, const std::array<Button, kSlots>& slots) {
    return int(b - slots.data());
}

std::array<Button, kSlots> tool_slots{};
std::array<Button, kSlots> ink_slots{};

void tool_slot_right_click(Button* b) {
    tools_panel(slot_of(b, tool_slots));
}

// The group is kInkVar, which reads field::ink, so the unmarking runs while the field still holds
// the old ink and the marking once it holds the new one. Setting the field any earlier would lose
// track of which ink was marked.
void ink_slot_click(Button* b) {
    group_unmark(current_panel(), b->group);
    ink_select(b->identity);
    settings.set(field::ink, uint16_t(b->identity));
    group_mark(current_panel(), b->group);
}
// The slot number travels with the panel: a choice made there is written to this slot's settings
// byte as well as to the current ink, and apply_ink_slots then relabels the button.
void ink_slot_right_click(Button* b) {
    inks_panel(slot_of(b, ink_slots));
}

void palette_screen_click(Button*) {
    palette_screen();
}
void time_options_click(Button*) { time_select_options(); }
// With -1 no slot is tied to the panel, so a choice changes the current ink and leaves the six
// slots alone.
void current_ink_panel(Button*) { inks_panel(-1); }
void frames_menu_click(Button*) { frames_menu(); }
// The same as the mask menu's " Use".
void mask_click(Button* b) {
    mask_use_toggle();
    redraw(b);
}
// The mask menu's View and Paste draw on the picture, so the menus come off around it.
void mask_menu_click(Button*) {
    hide_menus();
    mask_menu();
    show_menus();
}

// The strip always shows the current cluster.
void see_current_cluster_strip(Button* b) {
    // Any nonzero setting becomes 1, so the identity handed to the strip is 0 or 1.
    b->identity = int16_t(settings.get(field::current_cluster) ? 1 : 0);
    see_cluster_strip(b);
}
// The identity is set again here instead of trusting the last drawing, as the current cluster may
// have changed since.
void feel_current_cluster_strip(Button* b) {
    b->identity = int16_t(settings.get(field::current_cluster) ? 1 : 0);
    feel_cluster_strip(b);
}

// ---- The tree -------------------------------------------------------------------------------

Button control_root{.x = 0, .y = 165, .w = 319, .h = 34, .see = see_group};
Button home{.x = 3,
            .y = 168,
            .w = 36,
            .h = 8,
            .label = "HOME",
            .see = see_home,
            .feel = home_drag,
            .right_feel = home_to_corner};
// Sharing the group kZoomOn with identity 1 makes the button appear selected while the zoom_on
// field is 1.
Button zoom{.x = 4,
            .y = 178,
            .w = 34,
            .h = 8,
            .label = "ZOOM",
            .see = see_button,
            .feel = zoom_click,
            .group = &kZoomOn,
            .identity = 1,
            .key = 'z',
            .right_feel = zoom_right_click};
Button undo{.x = 4,
            .y = 188,
            .w = 34,
            .h = 8,
            .label = "UNDO",
            .see = see_button,
            .feel = undo_click,
            .key = 8};
// Only a position is given here; build_tree hangs the colour swatches under it.
Button colour_container{.x = 124, .y = 167, .see = see_container};
Button strip{.x = 124,
             .y = 178,
             .w = 84,
             .h = 9,
             .see = see_current_cluster_strip,
             .feel = feel_current_cluster_strip,
             .right_feel = palette_screen_click};
Button frames_container{.x = 130, .y = 189, .see = see_container};
Button brush = strip_brush(293, 167);
Button current_colour = strip_current_colour(306, 168);
Button filled_toggle = strip_toggle(StripFlag::filled, "F", 293, 179);
// Built by a lambda run on the spot, because strip_toggle makes the whole button and this one also
// needs a right click that opens the time options.
Button time_toggle = [] {
    Button b = strip_toggle(StripFlag::time_select, "T", 306, 179);
    b.right_feel = time_options_click;
    return b;
}();
Button mask_toggle = strip_toggle(StripFlag::mask, "M", 293, 189);
Button key_toggle = strip_toggle(StripFlag::key_mode, "K", 306, 189);

// Picking a colour sees the current cluster's colour under the pointer on the strip, and the
// display's pixel anywhere else.
int control_panel_colour_at() {
    // The strip's rectangle counts only while this panel is showing. Otherwise, or with the
    // pointer elsewhere, -1 tells the caller to use the display's pixel.
    if (!control_panel_up() || !point_in(&strip)) return -1;
    strip.identity = int16_t(settings.get(field::current_cluster) ? 1 : 0);
    return cluster_strip_colour_at(&strip, input_state().screen_x);
}

// Sets the parent's first child and each child's next, in list order. The last child's next is not
// touched, and an empty list changes nothing.
void link(Button* parent, std::initializer_list<Button*> children) {
    Button* previous = nullptr;
    for (Button* child : children) {
        if (previous) {
            previous->next = child;
        } else {
            parent->children = child;
        }
        previous = child;
    }
}

// Slot i sits in the column i / 3 and the row i % 3.
void place_slots(std::array<Button, kSlots>& slots, int left_x, const Var16* group, ButtonFn feel,
                 ButtonFn right_feel) {
    for (int i = 0; i < kSlots; ++i) {
        // Slot 4 of the tools lands in column 1, row 1: x is 43 + 40 = 83 and y is 168 + 10 = 178.
        // The assignment replaces the whole button, so any identity and label it had are lost.
        slots[size_t(i)] = Button{.x = int16_t(left_x + 40 * (i / 3)),
                                  .y = int16_t(168 + 10 * (i % 3)),
                                  .w = 38,
                                  .h = 8,
                                  .see = see_rounded,
                                  .feel = feel,
                                  .group = group,
                                  .right_feel = right_feel};
    }
}

void build_tree() {
    place_slots(tool_slots, 43, &kToolVar, feel_radio, tool_slot_right_click);
    place_slots(ink_slots, 211, &kInkVar, ink_slot_click, ink_slot_right_click);
    colour_container.children = colour_swatches();
    frames_container.children = frame_control_buttons();
    auto& t = tool_slots;
    auto& k = ink_slots;
    link(&control_root, {&home,          &zoom,
                         &undo,          &t[0],
                         &t[1],          &t[2],
                         &t[3],          &t[4],
                         &t[5],          &colour_container,
                         &strip,         &frames_container,
                         &k[0],          &k[1],
                         &k[2],          &k[3],
                         &k[4],          &k[5],
                         &brush,         &current_colour,
                         &filled_toggle, &time_toggle,
                         &mask_toggle,   &key_toggle});
    // These must follow place_slots, which leaves the slots without identity or label.
    apply_tool_slots();
    apply_ink_slots();
}

Button* tree() {
    static bool built = false;
    if (!built) {
        // Set before building, because build_tree calls the apply functions and they call tree()
        // again; set afterwards, the two would recurse without end.
        built = true;
        build_tree();
    }
    return &control_root;
}

}  // namespace

Button* control_panel() {
    return tree();
}

// A slot outside 0..5 makes at() throw; a negative one turns into a huge size_t and is caught too.
Button* tool_slot_button(int slot) {
    tree();
    return &tool_slots.at(size_t(slot));
}
Button* ink_slot_button(int slot) {
    tree();
    return &ink_slots.at(size_t(slot));
}

void apply_tool_slots() {
    tree();
    for (int i = 0; i < kSlots; ++i) {
        int tool = settings.get(tool_slot_field(i));
        // Deliberate: a slot byte beyond the tool list (a damaged record) shows the default
        // slot's tool instead of reading past the list of names.
        if (tool >= kToolCount) tool = kDefaultToolSlots[size_t(i)];
        // Only the button's data changes here; nothing is drawn, so a visible panel needs a redraw
        // to show it.
        tool_slots[size_t(i)].identity = int16_t(tool);
        tool_slots[size_t(i)].label = tool_table()[size_t(tool)].name;
    }
}

// The list position serves only to test that the byte is a real ink; the slot keeps the ink
// number. A bad byte in slot 2 shows ink 5, and the settings byte itself stays as it was.
void apply_ink_slots() {
    tree();
    for (int i = 0; i < kSlots; ++i) {
        int ink = settings.get(ink_slot_field(i));
        int position = ink_list_position(ink);
        // Deliberate: a slot byte that is no ink number shows the default slot's ink instead of
        // reading past the list of names.
        if (position < 0) ink = kDefaultInkSlots[size_t(i)];
        ink_slots[size_t(i)].identity = int16_t(ink);
        ink_slots[size_t(i)].label = ink_info(ink).name;
    }
}

// panel_move takes a distance, not a target: from y 165 to a stored 100 it is asked for -65.
void apply_panel_y() {
    Button* panel = tree();
    panel_move(panel, 0, settings.get_signed(field::panel_y) - panel->y);
}

void store_panel_y() {
    settings.set(field::panel_y, uint16_t(tree()->y));
}

void install_control_panel() {
    tree();
    set_settings_apply_step(ApplyStep::tool_slots, apply_tool_slots);
    set_settings_apply_step(ApplyStep::ink_slots, apply_ink_slots);
    set_settings_apply_step(ApplyStep::panel_move, apply_panel_y);
    // The hooks already installed are read first and only store_panel_y is replaced, so those set
    // by others survive.
    TempViewHooks hooks = temp_view_hooks();
    hooks.store_panel_y = store_panel_y;
    install_temp_view_hooks(hooks);
    // The shared toggles, brush and colour, here and in the panels that take this one's place.
    ModeStripControls strip;
    strip.frame_controls = frame_control_buttons();
    strip.see_brush = see_brush;
    strip.feel_brush = feel_brush;
    strip.brush_size_panel = brush_size_panel;
    strip.ink_types_panel = current_ink_panel;
    strip.frames_menu = frames_menu_click;
    strip.segment_changed = frames_panel_segment_changed;
    strip.mask_click = mask_click;
    strip.mask_menu = mask_menu_click;
    strip.palette_screen = palette_screen_click;
    strip.palette_menu = palette_screen_click;
    install_mode_strip_controls(strip);
    install_palette_screen_controls(frame_control_buttons());
    install_files_panel_controls(frame_control_buttons());
    install_control_panel_colour_redraw(redraw_colour_controls);
    set_pick_surface({control_panel_colour_at, refresh_colour_display});
}

// Both tests matter: the menus may be hidden while this is still the current panel, or shown with
// another panel in its place.
bool control_panel_up() {
    return menus_shown_depth() > 0 && current_panel() == tree();
}

void redraw_zoom_button() {
    if (control_panel_up()) redraw(&zoom);
}

void redraw_colour_controls() {
    if (!control_panel_up()) return;
    // The swatches are children of the container, so it is drawn as a panel, while the strip and
    // the current colour are single buttons.
    draw_panel(&colour_container);
    redraw(&strip);
    redraw(&current_colour);
}

}  // namespace kx
