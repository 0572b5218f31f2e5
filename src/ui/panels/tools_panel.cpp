// The DRAW TOOLS panel: the 22 tools in their list order, each with its options.
#include <array>
#include <span>

#include "base/settings.h"
#include "files/menus/file_types.h"
#include "files/menus/files_panel.h"
#include "paint/paint_fields.h"
#include "paint/poly_fields.h"
#include "paint/tools.h"
#include "paint/text/text_tool.h"
#include "time/tween.h"
#include "ui/dialogs/slider.h"
#include "ui/panels/choice_panel.h"
#include "ui/panels/control_panel.h"
#include "ui/panels/tool_panels.h"
#include "ui/widgets/handlers.h"
#include "ui/widgets/panel.h"

namespace kx {
namespace {

// Carries the slot from tools_panel to choose_tool, which is handed only a tool number.
// tools_panel sets it afresh on each call, before the panel runs; -1 means that no slot is to be
// written.
int opened_tool_slot = -1;

// The buttons below keep the addresses of these five, so they live at file scope, as long as the
// buttons do.
const Var16 kFilled{field::filled};
const Var16 kTwoColor{field::two_color};
const Var16 kClosed{field::closed};
const Var16 kSepMode{field::sep_mode};
const Var16 kSepBoxed{field::sep_boxed};

// The button stores the flag's address, not its value, so every list showing the button refers to
// the same setting.
Button toggle(const char* label, const Var16* flag) {
    return Button{
        .label = label, .see = see_button, .feel = feel_toggle, .group = flag, .identity = 1};
}
// Buttons given the same group are alternatives, told apart by identity. The cast is there because
// a braced initialiser rejects narrowing a non-constant int.
Button radio(const char* label, const Var16* group, int identity) {
    return Button{.label = label,
                  .see = see_button,
                  .feel = feel_radio,
                  .group = group,
                  .identity = int16_t(identity)};
}
Button action(const char* label, ButtonFn feel) {
    return Button{.label = label, .see = see_button, .feel = feel};
}
// No feel is given, so the member keeps its default; a label is there to be seen, beside the
// control it names.
Button label(const char* text) {
    return Button{.label = text, .see = see_label};
}
// Keeps a pointer to data, which therefore has to outlive the button; the file-scope records below
// do.
Button slider(SliderData* data) {
    return Button{.data = data, .see = see_slider, .feel = feel_slider};
}
// A slider that does not take the rest of its row, so that the spline's three share two rows.
Button short_slider(SliderData* data) {
    return Button{.data = data, .see = see_short_slider, .feel = feel_slider};
}

SliderData air_speed_data{.min = 1, .max = 100, .value = Var16{field::air_speed}};
SliderData spray_width_data{.min = 1, .max = 320, .value = Var16{field::spray_width}};
SliderData near_threshold_data{.min = 0, .max = 100, .value = Var16{field::near_threshold}};
SliderData inner_ratio_data{.min = 0, .max = 100, .value = Var16{field::inner_ratio}};
// One value shared by PETAL, RPOLY and STAR: points set under one of these tools show under the
// others too. The minimum of 3 is the fewest corners a polygon can have.
SliderData shape_points_data{.min = 3, .max = 32, .value = Var16{field::shape_points}};
SliderData tension_data{.min = -20, .max = 20, .value = Var16{field::tension}};
SliderData continuity_data{.min = -20, .max = 20, .value = Var16{field::continuity}};
SliderData bias_data{.min = -20, .max = 20, .value = Var16{field::bias}};

// A button may stand in several option lists, as this one does for the box, polygon and spline
// tools, so changing its label or setting changes it under each of them.
Button filled = toggle("FILLED", &kFilled);
Button two_color = toggle("2 COLOR", &kTwoColor);
Button closed = toggle("CLOSED", &kClosed);
Button air_speed_label = label("AIR SPEED");
Button air_speed = slider(&air_speed_data);
Button spray_width_label = label("SPRAY WIDTH");
Button spray_width = slider(&spray_width_data);
// SINGLE, NEAR and CLUSTER write one setting as 0, 1 and 2; renumbering them would change what a
// stored value selects.
Button single = radio("SINGLE", &kSepMode, 0);
Button near = radio("NEAR", &kSepMode, 1);
Button cluster = radio("CLUSTER", &kSepMode, 2);
Button boxed = toggle("BOXED", &kSepBoxed);
Button near_threshold_label = label("NEAR THRESHOLD");
Button near_threshold = slider(&near_threshold_data);
Button inner_ratio_label = label("INNER RADIUS RATIO");
Button inner_ratio = slider(&inner_ratio_data);
Button shape_points_label = label("POINTS:");
Button shape_points = slider(&shape_points_data);
Button tension_label = label("TENS");
Button tension = short_slider(&tension_data);
Button continuity_label = label("CONT");
Button continuity = short_slider(&continuity_data);
Button bias_label = label("BIAS");
Button bias = short_slider(&bias_data);
// The argument is false for POLY's buttons and true for SPLINE's, which is why REUSE and TWEEN
// each exist twice under the same label.
Button reuse = action("REUSE", [](Button*) { reuse_poly(false); });
Button tween = action("TWEEN", [](Button*) { tween_menu(false); });
Button spline_reuse = action("REUSE", [](Button*) { reuse_poly(true); });
Button spline_tween = action("TWEEN", [](Button*) { tween_menu(true); });
Button files = action("FILES", [](Button*) { files_panel(kFileTypePolygon); });
Button text_reuse_button = action("REUSE", [](Button*) { text_reuse(); });
Button edit = action("EDIT", [](Button*) { text_edit(); });
Button load = action("LOAD", [](Button*) { text_load_button(); });
Button save = action("SAVE", [](Button*) { text_save_button(); });
Button font = action("FONT", [](Button*) { text_font_button(); });

// The options under the list, by tool number.
const auto kShapeOptions = std::to_array<Button*>({&filled, &two_color});
const auto kPointsOptions =
    std::to_array<Button*>({&shape_points_label, &shape_points, &filled, &two_color});
const auto kInnerOptions = std::to_array<Button*>(
    {&inner_ratio_label, &inner_ratio, &shape_points_label, &shape_points, &filled, &two_color});
const auto kPolyOptions =
    std::to_array<Button*>({&filled, &two_color, &closed, &reuse, &tween, &files});
const auto kSeparateOptions = std::to_array<Button*>(
    {&single, &near, &cluster, &boxed, &near_threshold_label, &near_threshold});
const auto kSplineOptions = std::to_array<Button*>(
    {&spline_tween, &spline_reuse, &closed, &filled, &two_color, &tension_label, &tension,
     &continuity_label, &continuity, &bias_label, &bias});
const auto kSprayOptions =
    std::to_array<Button*>({&air_speed_label, &air_speed, &spray_width_label, &spray_width});
const auto kTextOptions =
    std::to_array<Button*>({&text_reuse_button, &edit, &load, &save, &font});

using Options = std::span<Button* const>;
// Position alone ties a tool to its options, so the rows must follow the order of tool_table():
// POLY is entry 12 in both. An empty span means no options. The spans only point at the arrays
// above. A missing row would shift the later tools' options and leave the last entry empty.
const std::array<Options, kToolCount> kToolOptions = {
    Options(kShapeOptions),     // BOX
    Options(kShapeOptions),     // CIRCLE
    Options(),                  // DRAW
    Options(),                  // DRIZ.
    Options(),                  // EDGE
    Options(),                  // FILL
    Options(),                  // FILLTO
    Options(),                  // GEL
    Options(),                  // LINE
    Options(),                  // MOVE
    Options(kShapeOptions),     // OVAL
    Options(kInnerOptions),     // PETAL
    Options(kPolyOptions),      // POLY
    Options(kPointsOptions),    // RPOLY
    Options(kSeparateOptions),  // SEP.
    Options(kShapeOptions),     // SHAPE
    Options(),                  // SPIRAL
    Options(kSplineOptions),    // SPLINE
    Options(kSprayOptions),     // SPRAY
    Options(kInnerOptions),     // STAR
    Options(),                  // STREAK
    Options(kTextOptions),      // TEXT
};
static_assert(kToolOptions.size() == kToolCount);

// The index is not checked here or in the two functions below: tool must lie in 0..kToolCount - 1.
const char* tool_name(int tool) {
    return tool_table()[size_t(tool)].name;
}
const char* tool_help(int tool) {
    return tool_table()[size_t(tool)].help;
}
Options tool_options(int tool) {
    return kToolOptions[size_t(tool)];
}

// The tool becomes current in either case; the slot byte is written only when a slot opened the
// panel, and before apply_tool_slots runs. Choosing POLY (12) from slot 2 sets field::tool to 12
// and settings byte 42 to 12.
void choose_tool(int tool) {
    settings.set(field::tool, uint16_t(tool));
    if (opened_tool_slot >= 0) {
        settings.set(tool_slot_field(opened_tool_slot), uint8_t(tool));
        apply_tool_slots();
    }
}

// The tool list has to fit the number of names a choice panel allows for.
static_assert(kToolCount <= kChoiceNames);
// The initialisers go by position, and tool_name and tool_help have the same signature, so
// swapping them would still compile.
constexpr ChoiceSpec kToolsSpec{"DRAW TOOLS", kToolCount,   tool_name,
                                tool_help,    tool_options, choose_tool};

}  // namespace

// A slot outside 0..5 is treated like the menu's -1, so tool_slot_button and tool_slot_field are
// reached only with a real slot.
void tools_panel(int slot) {
    opened_tool_slot = slot >= 0 && slot < 6 ? slot : -1;
    // From a slot the panel shows the slot's tool, from the menu the current one.
    const int shown = opened_tool_slot >= 0 ? tool_slot_button(opened_tool_slot)->identity
                                            : settings.get(field::tool);
    // A stored number of kToolCount or more, say 200, opens the panel on entry 0, BOX, which keeps
    // it from indexing past the tables.
    run_choice_panel(kToolsSpec, shown < kToolCount ? shown : 0);
}

}  // namespace kx
