// The INK TYPES panel: the 26 inks in alphabetical order, with the strength, dither and centre
// controls of those that have them, and the picking of R Grad's centre behind its "Center".
#include <array>
#include <cstring>
#include <span>

#include "base/ink_order.h"
#include "base/memory.h"
#include "base/settings.h"
#include "paint/ink.h"
#include "paint/paint_fields.h"
#include "platform/platform.h"
#include "raster/geometry.h"
#include "raster/screen.h"
#include "ui/dialogs/slider.h"
#include "ui/panels/choice_panel.h"
#include "ui/panels/control_panel.h"
#include "ui/panels/tool_panels.h"
#include "ui/view/overlay.h"
#include "ui/view/rubber.h"
#include "ui/widgets/handlers.h"
#include "ui/widgets/menus_shown.h"
#include "ui/widgets/panel.h"

namespace kx {
namespace {

int opened_ink_slot = -1;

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

void choose_ink(int position) {
    int ink = ink_at(position);
    ink_select(ink);
    settings.set(field::ink, uint16_t(ink));
    if (opened_ink_slot >= 0) {
        settings.set(ink_slot_field(opened_ink_slot), uint8_t(ink));
        apply_ink_slots();
    }
}

static_assert(kInkCount <= kChoiceNames);
constexpr ChoiceSpec kInksSpec{"INK TYPES", kInkCount, ink_name, ink_help, ink_options, choose_ink};

}  // namespace

void rgrad_center() {
    hide_menus();
    // Deliberate: the bands erase their feedback from the undo screen, so it holds the picture
    // while they run, and the last operation's undo is kept aside and put back afterwards
    // instead of being lost to a command that draws nothing.
    auto* kept = static_cast<uint8_t*>(mem_alloc(kDisplayBytes));
    if (kept) std::memcpy(kept, undo_screen.pixels, kDisplayBytes);
    save_undo();
    if (pick_corner() && rubber_circle_center()) {
        const RubberCorners& c = rubber_corners();
        settings.set(field::rgrad_radius, uint16_t(distance(c.x0, c.y0, c.x1, c.y1)));
        settings.set(field::rgrad_x, uint16_t(c.x0));
        settings.set(field::rgrad_y, uint16_t(c.y0));
    }
    if (kept) {
        std::memcpy(undo_screen.pixels, kept, kDisplayBytes);
        mem_free(kept);
    }
    show_menus();
}

void inks_panel(int slot) {
    opened_ink_slot = slot >= 0 && slot < 6 ? slot : -1;
    // The current ink is shown first, so that its strength and dither are the values shown.
    int position = ink_list_position(settings.get(field::ink));
    run_choice_panel(kInksSpec, position >= 0 ? position : ink_list_position(kInkOpaque));
}

}  // namespace kx
