// Interactive feedback while the user places points: the coordinate read-out in the top rows,
// the rubber line, box and circles that follow the pointer, the crosshair for picking a corner,
// the crawling dashed outlines and the dragging of a fixed-size box.
//
// Every rubber band starts at the pointer, ends with 1 on a fresh left press and with 0 on a
// fresh right press (and those that say so on a key), and leaves nothing drawn: what it drew is
// put back from the undo screen, which must hold the picture.
#pragma once

#include <cstdint>
#include <string>

#include "raster/fn_ref.h"

namespace kx {

// The three plots the outlines are drawn with. All skip points off the picture and rows under
// the menus, and draw through the magnified view while zoom is on.
void dash_plot(int x, int y);   // menu colours 0 and 2 in dashes of 4, from the dash phase
void erase_plot(int x, int y);  // the undo screen's pixel
void plain_plot(int x, int y);  // the current colour, without ink

// The dash phase, where each new outline starts, advances by one at every redraw.
void advance_dash_phase();
// Starts the next dashed outline at the dash phase, as the bands here do before each outline.
void start_dashes();

// The corners the last rubber band or pick left: the start and the end point.
struct RubberCorners {
    int16_t x0 = 0, y0 = 0, x1 = 0, y1 = 0;
};
const RubberCorners& rubber_corners();

int show_status(const std::string& text);

int rubber_line();
// The read-out the rubber line shows: start, width, height, end, bearing in degrees, length.
std::string rubber_line_readout(int x0, int y0, int x1, int y1);
int rubber_box(PlotFn plot);
int rubber_circle_center();
int rubber_circle_diameter();
int pick_corner();
int get_box();
int show_box(int x0, int y0, int x1, int y1);
// Moves a w by h box from (x, y) with the pointer; on a left click returns 1 and the box's new
// top-left in *x, *y.
int drag_box(int* x, int* y, int w, int h);
int box_zone(int x, int y, int w, int h);

struct Point16 {
    int16_t x;
    int16_t y;
};
void draw_polyline(const Point16* points, int n, PlotFn plot, bool closed);

// The outline of the box with corners (x0, y0) and (x1, y1), both included.
void draw_box_outline(int x0, int y0, int x1, int y1, PlotFn plot);

}  // namespace kx
