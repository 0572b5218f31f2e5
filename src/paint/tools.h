// The drawing tools. The main loop calls the current tool's handler from the tool table, with
// the cursor's brush image set, whenever the pointer is over the picture. A handler does
// nothing until the left button goes down on the picture, then runs complete drawing
// operations, each undoable by itself, and returns when the user hits a key, moves into the
// menu area or presses the right button.
#pragma once

#include <array>
#include <cstdint>

namespace kx {

// Tool numbers: positions in the DRAWING TOOLS list, as the settings hold them.
enum ToolNumber : uint8_t {
    kToolBox = 0,
    kToolCircle = 1,
    kToolDraw = 2,
    kToolDrizzle = 3,
    kToolEdge = 4,
    kToolFill = 5,
    kToolFillTo = 6,
    kToolGel = 7,
    kToolLine = 8,
    kToolMove = 9,
    kToolOval = 10,
    kToolPetal = 11,
    kToolPoly = 12,
    kToolRPoly = 13,
    kToolSeparate = 14,
    kToolShape = 15,
    kToolSpiral = 16,
    kToolSpline = 17,
    kToolSpray = 18,
    kToolStar = 19,
    kToolStreak = 20,
    kToolText = 21,
};
inline constexpr int kToolCount = 22;

using ToolHandler = void (*)();

struct ToolEntry {
    const char* name;
    const char* help;
    ToolHandler handler;  // null for a tool installed from above
};

// The tool table, keyed by tool number.
const std::array<ToolEntry, kToolCount>& tool_table();
// Runs the handler of a tool number; a number beyond the table does nothing.
void run_tool(int tool);
// Tools whose commands live above the painting layer (the MOVE and TEXT tools) install their
// handler at start-up; until then the tool does nothing.
void install_tool(int tool, ToolHandler handler);

// Waits for the left button to go down on the picture: 1 then; 0 at once on a key, the pointer
// in the menu area, a fresh right press or work from the host waiting. The first call of a
// handler looks at the input that brought the main loop there; every later call first waits for
// new input, so the press that ended one operation never starts the next.
int tool_wait_click();
// The wait tool_wait_click uses between operations: wait_input until the program installs one
// that also does its idle work; null puts wait_input back.
void set_tool_wait(void (*wait)());

// Paints with the current ink every pixel of x0..x1, y0..y1 (inclusive) whose live colour is
// one of the n colours; the gradient bounds are the rectangle.
void apply_to_colors(const uint8_t* colors, int n, int x0, int y0, int x1, int y1);

// SEP.'s area and colours, chosen after a click on the picture (the undo copy is made first):
// false when the user cancelled the box. Painting them is separate, so that the PIC menu's
// SEPARATE can paint them over many frames.
struct SeparateChoice {
    std::array<uint8_t, 256> colors{};
    int count = 0;
    int x0 = 0, y0 = 0, x1 = 319, y1 = 199;
};
bool separate_choose(SeparateChoice* choice);
void separate_apply(const SeparateChoice& choice);

// The handlers of this module, also reached through the table.
void box_tool();
void circle_tool();
void draw_tool();
void drizzle_tool();
void edge_tool();
void fill_tool();
void fill_to_tool();
void gel_tool();
void line_tool();
void separate_tool();
void spray_tool();
void streak_tool();

}  // namespace kx
