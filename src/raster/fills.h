// The polygon fill and the seed flood fill. Neither writes pixels itself: fill_poly hands each
// filled pixel to a plot function and flood_fill each filled run to a span function.
#pragma once

#include <cstdint>
#include <optional>

#include "raster/fn_ref.h"
#include "raster/poly.h"

namespace kx {

// Which brush the outline of a filled polygon is drawn with.
enum class OutlineBrush : uint8_t {
    current,    // a polygon that is only one row high is drawn as its outline alone
    one_pixel,  // the outline pass after a fill, so its boundary pixels are always painted
};
// Draws the whole outline of the polygon, closed.
using OutlineFn = FnRef<void(const Poly& poly, OutlineBrush brush)>;

// Largest working bitmap the polygon fill takes; bigger polygons draw nothing.
inline constexpr uint32_t kPolyFillMaxBytes = 64000;

// Fills the polygon, always taken as closed, by the even-odd rule with plot, then draws its
// outline. Draws nothing at all when the bounding box would need a bitmap of more than
// kPolyFillMaxBytes or the memory is short.
void fill_poly(const Poly& poly, PlotFn plot, OutlineFn outline);

enum class FillMode : uint8_t {
    fill,     // a pixel joins the region when it equals the colour
    fill_to,  // a pixel joins the region when it differs from the colour (a boundary colour)
};

struct FillBox {
    int16_t x_min, y_min, x_max, y_max;
};

// Fills the four-connected region containing (x, y), one span at a time, testing the pixels
// of undo_screen so that what span draws never disturbs the fill. The seed pixel is always
// filled. Returns the bounding box of what was filled, or nothing when the memory is short.
std::optional<FillBox> flood_fill(int x, int y, FillMode mode, uint8_t colour, SpanFn span);

}  // namespace kx
