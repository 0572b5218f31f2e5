// Steppers: they decide which pixels of a line, a circle or a disc are visited and in what
// order, and hand them to a plot or span function, which draws and clips. Coordinates are
// screen coordinates, x to the right and y downward.
#pragma once

#include <cstdint>

#include "raster/fn_ref.h"

namespace kx {

// Every pixel of the line, both ends included, always walked from its left end, so a line and
// its reverse visit the same pixels in the same order.
void line_points(int x0, int y0, int x1, int y1, PlotFn plot);

// The outline of a circle: one quadrant stepped from (r, 0) to (0, r) and each step mirrored
// into the four quadrants; points on the axes are plotted twice.
void circle_points(int cx, int cy, int r, PlotFn plot);

// The rows of a filled disc, each once: the centre row first, then pairs below and above.
void circle_spans(int cx, int cy, int r, SpanFn span);

// Writes n bytes to dst: the pixels met stepping from (x0, y0) to (x1, y1) of a source with
// src_row_bytes per row, in n equal nearest-neighbour steps, both ends included.
void sample_line(const uint8_t* src, int src_row_bytes, uint8_t* dst, int n, int x0, int y0,
                 int x1, int y1);

}  // namespace kx
