// Panels: trees of buttons drawn over the picture, hit-tested and keyed in one order, and the
// loops that run them. The current panel receives clicks and keys: normally the control panel,
// a dialog's panel while that runs.
#pragma once

#include <cstdint>

#include "ui/widgets/button.h"

namespace kx {

// ---- Drawing --------------------------------------------------------------------------------

// The button's `see`, then its children's trees, then its following siblings'.
void draw_tree(Button* b);
// draw_tree on the root alone: its following siblings are not drawn.
void draw_panel(Button* root);
// The button's own `see`; null is accepted.
void redraw(Button* b);
// The button drawn as if selected.
void draw_pressed(Button* b);

// Saves the picture under the root's rectangle, loads the menu colours and draws the panel.
// Returns the saved block (give it to panel_hide), or null when it cannot be had, and then
// nothing is drawn.
uint8_t* panel_show(Button* root);
// Puts back what panel_show saved and frees the block; null is accepted.
void panel_hide(Button* root, uint8_t* saved);

// ---- Geometry -------------------------------------------------------------------------------

// Moves the button, its children and its following siblings.
void tree_move(Button* b, int dx, int dy);
// Moves the root's tree, the move clamped so that the root stays on the display.
void panel_move(Button* root, int dx, int dy);
// Moves the children so that the first child's corner is the button's corner.
void anchor_children(Button* b);
// The pointer (screen_x, screen_y of the input state) lies on the button.
bool point_in(const Button* b);

// ---- Clicks and keys ------------------------------------------------------------------------

// Dispatches a fresh press: following siblings first, then children, then the button itself,
// so among overlapping buttons the one drawn last wins. True when a button was hit.
bool panel_click(Button* root);
// Dispatches the current key to the button whose key equivalent it is. True when one took it.
bool panel_key(Button* root);

// The panel that receives clicks and keys.
Button* current_panel();
void set_current_panel(Button* root);

// Redraws every selected button of the panel's tree whose group is `group`, drawn as not
// selected (unmark) or selected (mark).
void group_unmark(Button* panel, const Var16* group);
void group_mark(Button* panel, const Var16* group);

// The standard click handlers.
void feel_radio(Button* b);
void feel_toggle(Button* b);

// ---- Modal panels ---------------------------------------------------------------------------

// What run_modal calls once after the panel is drawn (a text field put into editing at once).
struct ModalStart {
    ButtonFn handler = nullptr;
    Button* button = nullptr;
};

// Runs a panel until a button ends it (modal_close, modal_cancel), space is pressed or a right
// press falls outside every button. `show` draws the panel first (through show_menus) and takes
// it off at the end; `hide_around_clicks` takes the panel off around every click. Returns 1
// after modal_close or space, 0 after modal_cancel or a right press outside.
int run_modal(Button* panel, void (*wait)(), const ModalStart* start, bool show,
              bool hide_around_clicks);
// The standard flavour: shown, no hiding around clicks, waiting with wait_click.
int run_panel(Button* panel);
void modal_close();
void modal_cancel();
// The end flag a button may set to end the loop that runs it.
bool modal_ending();
void set_modal_ending(bool ending);

// ---- Repeats --------------------------------------------------------------------------------

// Calls the action, then again while the left button stays down: after 40 jiffies, then ten
// times every 10 jiffies, then every 5.
void repeat_while_held(void (*action)());

}  // namespace kx
