// Applying a Settings record makes the control panel and the environment match it. Most of the
// work belongs to the panel, the tools and the inks, which register their steps here; the
// directory change is this layer's own.
#pragma once

namespace kx {

// The steps in the order they run; the directory change comes between the panel move and the
// option marks.
enum class ApplyStep {
    tool_slots,    // slot buttons take the tool numbers and names
    ink_slots,     // slot buttons take the ink numbers and names (see ink_order.h)
    panel_move,    // the control panel moves to the recorded y, kept on the display
    option_marks,  // the "*" marks of the key-mode and auto-fit option lists
};
inline constexpr int kApplySteps = 4;

void set_settings_apply_step(ApplyStep step, void (*run)());

// Runs the registered steps and changes to the directory the record holds.
void settings_apply();

}  // namespace kx
