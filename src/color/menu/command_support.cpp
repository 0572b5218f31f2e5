/*
 * Gives palette commands their number questions, the hiding and showing of menus around time_apply
 * and time_render, and a closing fit-and-show step. Questions come before the op is handed over;
 * an op that edits picture_map() can end with colors_changed().
 */
#include "color/menu/command_support.h"

#include <algorithm>

#include "base/messages.h"
#include "color/color_fit.h"
#include "paint/paint_fields.h"
#include "raster/screen.h"
#include "ui/view/view_hooks.h"

namespace kx {

bool ask_in_range(const std::string& prompt, int16_t* value, int min, int max) {
    // A stored 150 with a range of 0 to 100 is first shown as 100.
    int16_t answer = int16_t(std::clamp<int>(*value, min, max));
    if (!ask_number(prompt, &answer, int16_t(min), int16_t(max))) return false;
    // Deliberate: the answer is kept to the range the question states, whatever the dialog
    // handed back.
    *value = int16_t(std::clamp<int>(answer, min, max));
    return true;
}

bool ask_percent(const std::string& prompt, Field16 field, int16_t* value) {
    *value = settings.get_signed(field);
    // On cancel the field keeps its old number, and *value holds that same number, not clamped.
    if (!ask_in_range(prompt, value, 0, 100)) return false;
    settings.set(field, uint16_t(*value));
    return true;
}

void apply_color_op(TimeOp op) {
    view_hooks().hide_menus();
    time_apply(op);
    view_hooks().show_menus();
}

void render_color_op_to_all(TimeOp op) {
    view_hooks().hide_menus();
    time_render(op, kToAll);
    view_hooks().show_menus();
}

void colors_changed() {
    palette_changed();
    show_palette();
}

int fit_key() {
    return settings.get(field::key_mode) ? settings.get(field::key_color) : kNoKeyColor;
}

ColorMap& picture_map() {
    return *render_screen->cmap;
}

}  // namespace kx
