// The ink engine: every pixel a drawing tool puts down goes through ink_dot, which clips,
// honours the mask, works out the pixel's new colour by the current ink type, blends it for the
// soft brush and writes it to the picture and the zoom view. Most inks read the undo screen,
// the picture as it was before the operation, so repeated dots within one operation give the
// same result; Glaze and Pull read the live picture and build up.
//
// A drawing operation runs: save_undo, the gradient bounds, ink_begin, dots and spans, ink_end.
#pragma once

#include "raster/geometry.h"

#include <array>
#include <cstdint>

namespace kx {

// Ink type numbers, as the settings hold them.
enum InkType : uint8_t {
    kInkOpaque = 0,
    kInkVGrad = 1,
    kInkHGrad = 2,
    kInkLGrad = 3,
    kInkGlaze = 4,
    kInkSoften = 5,
    kInkGlass = 6,
    kInkScrape = 7,
    kInkXor = 8,
    kInkJumble = 9,
    kInkAdd = 10,
    kInkGlow = 11,
    kInkTile = 12,
    kInkSpark = 13,
    kInkSplit = 14,
    kInkUnzag = 15,
    kInkHollow = 16,
    kInkBright = 17,
    kInkGrey = 18,
    kInkSweep = 19,
    kInkClose = 20,
    kInkDark = 21,
    kInkEmboss = 22,
    kInkPull = 23,
    kInkSmear = 24,
    kInkRGrad = 25,
};
inline constexpr int kInkTypes = 26;

// The controls the INK TYPES panel shows under the list for an ink.
inline constexpr uint8_t kInkHasStrength = 1;
inline constexpr uint8_t kInkHasDither = 2;
inline constexpr uint8_t kInkHasCenter = 4;

struct InkInfo {
    const char* name;
    uint8_t options;
    const char* help;
};
// The name, options and help text of an ink type; an unknown number gives Opaque's.
const InkInfo& ink_info(int type);

// ---- Painting -------------------------------------------------------------------------------

void ink_dot(int x, int y);
// Paints x_left..x_right of row y, clamped to the screen. L Grad takes the span as its bounds.
void ink_span(int y, int x_left, int x_right);

// Prepares the tables the current ink needs; false (after the out-of-memory report) when they
// cannot be had, and the operation must then draw nothing.
bool ink_begin();
void ink_end();
bool ink_prepared();

// ---- Gradient bounds ------------------------------------------------------------------------

struct GradBounds {
    int16_t left, top, right, bottom, width, height;
};
const GradBounds& grad_bounds();
void grad_bounds(int x0, int y0, int x1, int y1);
void grad_bounds_rect(int x, int y, int w, int h);
void grad_bounds_circle(int cx, int cy, int r);
void grad_bounds_screen();

// The cluster colour for position pos of range (0..range - 1), dithered by (x, y) when the
// current ink's dither is on.
uint8_t grad_pick(int pos, int range, int x, int y);

// ---- Settings of the current ink ------------------------------------------------------------

// Saves the current ink's strength and dither under its number and loads those of type; the
// caller then sets the ink.
void ink_select(int type);
// Steps the current colour through the current cluster (cycle draw).
void next_cycle_color();

// ---- Clip rectangle -------------------------------------------------------------------------

struct ClipRect {
    int16_t x0, y0, x1, y1;  // x1 and y1 exclusive
};
void set_clip_rect(int x0, int y0, int x1, int y1);
void reset_clip_rect();  // the whole screen

// ---- Soft brush -----------------------------------------------------------------------------

// One entry of an index fit table: a fit of some colour, cached by a source colour index.
struct IndexFit {
    uint8_t valid;
    uint8_t color;
};
using IndexFitTable = std::array<IndexFit, 256>;

// While percent is not 0, every dot is blended with the live picture by that percentage (the
// GEL tool's layers); an Opaque dot caches its blend per live colour in table.
void set_soft_brush(int percent, IndexFitTable* table);

// ---- Numbers and colour fits ----------------------------------------------------------------

int16_t rand16();
void set_rand_seed(uint16_t seed);


struct Rgb {
    uint8_t r, g, b;
};
// a and b mixed, p percent of b, each component rounded.
Rgb blend_rgb(Rgb a, Rgb b, int p);
// The current colour map's index for an RGB triple, through the fit cache and, with dither,
// carrying the error to the next call.
uint8_t nearest(Rgb c);
// Entry i of another colour map (768 bytes) fitted to the current one.
uint8_t fit_index(const uint8_t* cmap, int i);
// Colour i blended toward the tint colour by the ink strength, fitted.
uint8_t tint_index(int i);
// Makes sure the RGB fit cache exists (the soft brush fits through it for every ink); false
// when it cannot be allocated.
bool ensure_rgb_cache();

}  // namespace kx
