// The INK TYPES panel: the 26 inks in alphabetical order, with the strength, dither and centre
// controls of those that have them.
#include <array>
#include <span>

#include "base/ink_order.h"
#include "base/settings.h"
#include "paint/ink.h"
#include "paint/paint_fields.h"
#include "ui/dialogs/slider.h"
#include "ui/panels/choice_panel.h"
#include "ui/panels/control_panel.h"
#include "ui/panels/tool_panels.h"
#include "ui/widgets/handlers.h"
#include "ui/widgets/panel.h"

namespace kx {
namespace {

// The six slot bytes start here in the settings, one per slot: slot 2 is byte 226.
inline constexpr size_t kInkSlotsOffset = 224;

// The slot that receives the chosen ink, or -1 for none. It is set at each opening, so a slot from
// an earlier opening cannot be overwritten.
int opened_slot = -1;

const Var16 kDither{field::dither};

void center_click(Button*) {
    rgrad_center();
}

SliderData strength_data{.min = 0, .max = 100, .value = Var16{field::ink_strength}};

// These buttons have no positions here, and the option sets below share them, so a change to one
// affects every ink that offers it.
Button strength_label{.label = "Ink Strength", .see = see_label};
Button strength{.data = &strength_data, .see = see_slider, .feel = feel_slider};
Button dither{
    .label = "Dither", .see = see_button, .feel = feel_toggle, .group = &kDither, .identity = 1};
Button center{.label = "Center", .see = see_button, .feel = center_click};

// Every combination of the three options, by the ink's option bits.
const auto kStrength = std::to_array<Button*>({&strength_label, &strength});
const auto kDitherOnly = std::to_array<Button*>({&dither});
const auto kStrengthDither = std::to_array<Button*>({&strength_label, &strength, &dither});
const auto kCenterOnly = std::to_array<Button*>({&center});
const auto kStrengthCenter = std::to_array<Button*>({&strength_label, &strength, &center});
const auto kCenterDither = std::to_array<Button*>({&dither, &center});
const auto kAll = std::to_array<Button*>({&strength_label, &strength, &dither, &center});
using Options = std::span<Button* const>;
// The index is the sum of 1 for strength, 2 for dither and 4 for centre, so the order matters: 5
// is strength with centre, 6 is dither with centre.
const std::array<Options, 8> kOptionSets = {
    Options(),
    Options(kStrength),
    Options(kDitherOnly),
    Options(kStrengthDither),
    Options(kCenterOnly),
    Options(kStrengthCenter),
    Options(kCenterDither),
    Options(kAll),
};

// The list works in alphabetical positions, while the settings and ink functions use ink numbers.
// Every callback converts here first; `position` must be within the order table.
int ink_at(int position) {
    return kInkOrder[size_t(position)];
}
const char* ink_name(int position) {
    return ink_info(ink_at(position)).name;
}
const char* ink_help(int position) {
    return ink_info(ink_at(position)).help;
}
// The mask keeps the index within the eight sets, whatever other bits the ink carries.
Options ink_options(int position) {
    return kOptionSets[ink_info(ink_at(position)).options & 7];
}

// The slot's byte is written before apply_ink_slots, which reads that byte to decide what the slot
// shows.
void choose_ink(int position) {
    int ink = ink_at(position);
    ink_select(ink);
    settings.set(field::ink, uint16_t(ink));
    if (opened_slot >= 0) {
        settings.set(Field8{kInkSlotsOffset + size_t(opened_slot)}, uint8_t(ink));
        apply_ink_slots();
    }
}

static_assert(kInkCount <= kChoiceNames);
constexpr ChoiceSpec kInksSpec{"INK TYPES", kInkCount, ink_name, ink_help, ink_options, choose_ink};

}  // namespace

void inks_panel(int slot) {
    opened_slot = slot >= 0 && slot < 6 ? slot : -1;
    // The current ink is shown first, so that its strength and dither are the values shown.
    int position = ink_list_position(settings.get(field::ink));
    // An ink number without a place in the list gives a negative position; the panel then opens on
    // the opaque ink.
    run_choice_panel(kInksSpec, position >= 0 ? position : ink_list_position(kInkOpaque));
}

}  // namespace kx
