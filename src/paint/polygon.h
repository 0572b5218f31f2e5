// Polygons: the current polygon that the polygon-shaped tools build, the PLY file format, the
// generated shapes (regular polygons, stars, petals, ovals, spirals), the fixed-point spline
// through a polygon's points, and drawing a polygon through the ink engine.
//
// A polygon is a ring of points allocated one by one and freed as a whole (raster/poly.h). The
// last polygon drawn by any of these tools is kept in the scratch file "KXTEMP.PLY", which
// REUSE, the tweening options and optics read back.
#pragma once

#include <cstdint>
#include <string>

#include "raster/fn_ref.h"
#include "raster/poly.h"

namespace kx {

// ---- Rings ------------------------------------------------------------------------------

// The most points a ring the tools build may hold: its count is 16-bit signed in a PLY file.
inline constexpr int kMaxPolyPoints = 32767;

// The polygon the tools are building; empty between operations.
Poly& current_poly();

// Appends a point after the last one (keeping the ring closed); null after the out-of-memory
// report. Walks the ring to find its end; builders that know their last point use
// poly_insert_after instead.
PolyPoint* poly_append(Poly& poly, int x, int y, int z = 0);
// Inserts a point after `after` (a point of the ring; null for an empty ring).
PolyPoint* poly_insert_after(Poly& poly, PolyPoint* after, int x, int y, int z = 0);
// Puts a new point at the front of the ring, so that it becomes the first.
PolyPoint* poly_prepend(Poly& poly, int x, int y, int z = 0);
// A point at the pointer's picture position, z 0, appended to the current polygon.
PolyPoint* poly_add_point();
// Removes the last point of the ring.
void poly_drop_last(Poly& poly);
// Frees every point; count 0, points null.
void poly_free(Poly& poly);
// The point at a position of the ring (0 is the first), taken modulo the count; the ring must
// not be empty.
PolyPoint* poly_point_at(const Poly& poly, int position);

// ---- Files --------------------------------------------------------------------------------

inline constexpr int kPlyHeaderBytes = 8;
inline constexpr int kPlyPointBytes = 6;
static_assert(kPlyHeaderBytes == 2 + 4 + 1 + 1, "count, pointer slot, closed flag, mark");
static_assert(kPlyPointBytes == 3 * 2, "x, y, z, each signed 16-bit");

enum class PolyReadResult : uint8_t {
    ok,
    truncated,  // the header is not all there, or its count is one no ring can hold
    bad_mark,   // byte 7 is not the file mark: not a polygon file
    no_memory,
};

// Parses a whole PLY file held in memory. A file cut short gives the whole points it holds, a
// count of 0 an empty polygon. On success the old points of *out are freed and it takes the
// new ring; on any failure *out is left exactly as it was.
PolyReadResult poly_read(const uint8_t* bytes, uint32_t size, Poly* out);
// The file image of a polygon: 8 header bytes then 6 bytes a point; size kPlyHeaderBytes +
// 6 * count bytes.
void poly_write(const Poly& poly, uint8_t* bytes);

// Reads a PLY file into *out, reporting a missing, short or foreign file with its message;
// *out is left as it was on failure.
bool poly_load(const std::string& name, Poly* out);
// Writes the polygon beside the target and renames it into place; reports what fails.
bool poly_save(const std::string& name, const Poly& poly);

// The scratch copy of the last polygon drawn. A failed write deletes the file, so REUSE then
// finds nothing rather than an older polygon.
bool save_last_poly();
// Reads the scratch copy into the current polygon.
bool load_last_poly();

// ---- Generated shapes -------------------------------------------------------------------

enum class ShapeKind : uint8_t { rpoly = 0, star = 1, petal = 2, oval = 4 };

// Replaces the current polygon by a generated shape of radius r around (cx, cy): n corners of
// a regular polygon, n points of a star with inner radius ratio percent of r, n petals, or an
// oval of n points whose major semi-axis is r and whose minor semi-axis is `ratio` itself.
// False (and no polygon) when a point cannot be had.
bool make_shape(int cx, int cy, int r, int angle, int n, ShapeKind kind, int ratio);
// Replaces the current polygon by an open spiral from (cx, cy) out to radius r, starting at
// angle s and turning by `turn` (1024 a whole turn, negative the other way).
bool make_spiral(int cx, int cy, int r, int s, int32_t turn);

// ---- Splines ------------------------------------------------------------------------------

// Tension, continuity and bias as the sliders hold them: -20..20, a fifth of a unit each.
struct SplineShape {
    int tension = 0;
    int continuity = 0;
    int bias = 0;
};
// The TENS, CONT and BIAS sliders.
SplineShape spline_shape_setting();

inline constexpr int kSplineSteps = 16;

// plot(x, y, previous x, previous y): one step of the curve, a line from the point before.
using SplinePlot = FnRef<void(int x, int y, int px, int py)>;

// Evaluates the curve through the polygon's points, `steps` steps a segment. Calls plot (when
// given) for every step after the first of every segment, and stores the curve points into
// *out (when given), which must hold spline_point_count points. Fewer than 2 points: nothing.
// False when its tables cannot be had.
bool spline_run(const Poly& poly, bool closed, int steps, const SplineShape& shape,
                const SplinePlot* plot, Poly* out);
// Points of the curve polygon: steps * (n - 1) + 1 open, steps * n closed; 0 below 2 points.
int spline_point_count(int n, bool closed, int steps);
// Builds the curve polygon into *out (freed first); false when there is nothing to build or
// the memory is short.
bool spline_poly(const Poly& poly, bool closed, int steps, const SplineShape& shape, Poly* out);

// ---- Drawing -------------------------------------------------------------------------------

// While set, polygons are drawn and previewed as splines (the SPLINE tool, its REUSE and its
// TWEEN).
void set_spline_mode(bool on);
bool spline_mode();

// Draws a polygon with the prepared ink: filled with its outline pass, or outlined with the
// brush, and with the 2 COLOR outline when that is on.
void draw_poly(Poly& poly, bool filled);
// draw_poly, or in spline mode the curve through the polygon's points.
void draw_shape(Poly& poly, bool filled);
// One whole drawing operation of a polygon that is not kept: the cycle-draw step, ink_begin,
// draw_shape, ink_end.
void paint_poly(Poly& poly, bool filled);
// The end of every polygon tool: the polygon is kept in the scratch file, painted and freed.
void finish_poly(bool filled);

// The outline of a shape being placed, straight onto the display in the current colour (no
// ink, clipped to the picture), and its removal from the undo screen.
void preview_poly(const Poly& poly);
void erase_preview(const Poly& poly);

// ---- Point editing -------------------------------------------------------------------------

// Lets the user drag the polygon's points until a right press or a key; the polygon's closed
// flag takes the CLOSED setting, or the flag given (an optics path has its own). The undo
// screen is taken first.
void edit_poly_points(Poly& poly);
void edit_poly_points(Poly& poly, bool closed);

// ---- Tools ---------------------------------------------------------------------------------

void poly_tool();
void spline_tool();
void shape_tool();
void rpoly_tool();
void star_tool();
void petal_tool();
void oval_tool();
void spiral_tool();

}  // namespace kx
