// The tool table and the wait that starts every drawing operation.
#include <array>

#include "base/settings.h"
#include "input/input.h"
#include "paint/polygon.h"
#include "paint/tools.h"
#include "platform/platform.h"
#include "ui/view/overlay.h"

namespace kx {
namespace {

bool wait_first = true;  // cleared while the main loop's own input is still to be looked at
// Between two operations a tool waits as the main loop does, so that the program's idle work
// (keeping the picture after a change) also happens while the pointer rests on the picture.
void (*between_operations_wait)() = wait_input;

// The entry the main loop calls: the input that brought it here is the first the handler's
// tool_wait_click looks at.
template <ToolHandler handler>
void entered() {
    wait_first = false;
    handler();
}

// The MOVE and TEXT tools' commands live above the painting layer, which installs them at
// start-up (install_tool): their rows name no handler.
constexpr ToolHandler kInstalledFromAbove = nullptr;

constexpr auto kTools = std::to_array<ToolEntry>({
    {"BOX", "DRAW A RECTANGLE.  USES CURRENT BRUSH IF NOT FILLED.", entered<box_tool>},
    {"CIRCLE", "MAKE A CIRCLE.  USES CURRENT BRUSH IF NOT FILLED.", entered<circle_tool>},
    {"DRAW", "HOLD DOWN LEFT BUTTON TO APPLY UNBROKEN LINE USING CURRENT BRUSH.",
     entered<draw_tool>},
    {"DRIZ.", "DRIZZLE:  LINE GETS THINNER WITH FASTER MOTION.  BEST WITH A MEDIUM TO LARGE BRUSH.",
     entered<drizzle_tool>},
    {"EDGE", "Click on a color.  Edges of that color will be fringed with current ink.",
     entered<edge_tool>},
    {"FILL", "APPLY INK TO ALL PIXELS UNTIL STOPPED BY A DIFFERENT COLOR.", entered<fill_tool>},
    {"FILLTO", "Click on boundary color.  Then click anywhere within boundary to fill.",
     entered<fill_to_tool>},
    {"GEL", "Freehand line with soft tapered edge.  Effect varies with brush size.",
     entered<gel_tool>},
    {"LINE", "Apply ink in a straight line using current brush.", entered<line_tool>},
    {"MOVE", "Move a boxed area of the screen.  Uses key color but not current ink.",
     kInstalledFromAbove},
    {"OVAL", "Define minor axis, then angle and major axis.  (Tweenable)", entered<oval_tool>},
    {"PETAL", "A flower-like shape.  Set radius and points below.  (Tweenable)",
     entered<petal_tool>},
    {"POLY", "Irregular polygon:  define one point at a time.  (Tweenable)",
     entered<poly_tool>},
    {"RPOLY", "REGULAR POLYGON:  ALL SIDES SAME LENGTH.  Set points below.  (Tweenable)",
     entered<rpoly_tool>},
    {"SEP.", "Separate colors:  replace selected color(s) with current ink.",
     entered<separate_tool>},
    {"SHAPE", "Drag mouse to apply freehand boundary.  Then release to close shape.  (Tweenable)",
     entered<shape_tool>},
    {"SPIRAL", "Spiral-shaped line.  Set center, then angle, then turns.  (Tweenable)",
     entered<spiral_tool>},
    {"SPLINE", "CURVED SPLINE.  SET CURVATURE BELOW.  LOAD AND SAVE FROM POLY TOOL.  (TWEENABLE)",
     entered<spline_tool>},
    {"SPRAY", "Apply brush-size ink in random, circular pattern.  Set speed and width below.",
     entered<spray_tool>},
    {"STAR", "Create a star shape.  Define center first,  then size and angle.  (Tweenable)",
     entered<star_tool>},
    {"STREAK", "Freehand, brush-size line. May be broken depending on mouse speed.",
     entered<streak_tool>},
    {"TEXT", "Edit text in a boxed area of the screen.  Load ascii files or fonts below.",
     kInstalledFromAbove},
});
static_assert(kTools.size() == kToolCount);

// Handlers installed from above, keyed by tool number; null leaves the table's entry.
std::array<ToolHandler, kToolCount> installed{};

}  // namespace

const std::array<ToolEntry, kToolCount>& tool_table() {
    return kTools;
}

void run_tool(int tool) {
    if (tool < 0 || tool >= kToolCount) return;
    if (ToolHandler handler = installed[size_t(tool)]) {
        wait_first = false;  // as entered<> does for the table's own handlers
        handler();
    } else if (ToolHandler own = kTools[size_t(tool)].handler) {
        own();
    }
}

void install_tool(int tool, ToolHandler handler) {
    if (tool >= 0 && tool < kToolCount) installed[size_t(tool)] = handler;
}

void set_tool_wait(void (*wait)()) {
    between_operations_wait = wait ? wait : wait_input;
}

int tool_wait_click() {
    InputState& in = input_state();
    if (wait_first) between_operations_wait();
    wait_first = true;
    for (;;) {
        if (in.key_hit || pointer_in_menu_area() || fresh_press(kButtonRight) ||
            host_request_waiting()) {
            // The main loop answers this input itself (a key, the menus, the menu switch, work
            // from the host), so its next wait sees it again instead of polling past it.
            skip_next_poll();
            return 0;
        }
        if (fresh_press(kButtonLeft)) return 1;
        between_operations_wait();
    }
}

}  // namespace kx
