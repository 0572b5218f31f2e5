// The DRAW TOOLS and INK TYPES panels: a scrolling list of the tools or inks, the help text of
// the one chosen and its options under the list. Choosing one makes it current and, when the
// panel was opened from a control-panel slot, puts it in that slot.
#pragma once

#include <cstddef>

#include "base/settings.h"

namespace kx {

// The settings bytes naming the tool and the ink in each of the control panel's six slots.
constexpr Field8 tool_slot_field(int slot) {
    return Field8{40 + size_t(slot)};
}
constexpr Field8 ink_slot_field(int slot) {
    return Field8{224 + size_t(slot)};
}

// slot is the control panel's slot 0..5 that opened the panel, or -1 (the menu's entry).
void tools_panel(int slot);
void inks_panel(int slot);

// The R Grad "Center" button of the INK TYPES panel: a centre picked with a crosshair, then the
// radius dragged as a circle; a right press at either step keeps the old centre and radius.
void rgrad_center();

}  // namespace kx
