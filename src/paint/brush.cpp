/*
 * Draws with the current brush by sending single pixels to ink_dot. A dot walks the set bits of an
 * image; a thick line fills the band between two opposite octagon points carried along the line,
 * outlines it, then stamps a dot at the far end. The shapes and cursor bytes are constant tables
 * built at compile time, while the size is read from the settings on each call. Size 0 has no
 * table entry, so callers branch on it before any lookup.
 */
#include "paint/brush.h"

#include <algorithm>
#include <initializer_list>

#include "base/settings.h"
#include "paint/ink.h"
#include "raster/trig.h"
#include "raster/fills.h"
#include "raster/steppers.h"

namespace kx {
namespace {

using BrushRows = std::array<uint16_t, 16>;

// Size n spans n + 1 pixels each way. Odd sizes therefore have no middle pixel and reach one
// further left and up: size 3 covers offsets -2 to 1. The octagon offsets are counted from column
// 8, row 8 of the image.
struct BrushShape {
    BrushRows image;
    std::array<BrushOffset, 8> octagon;
};

// An image whose listed rows start at row `first`; the other rows are empty.
constexpr BrushRows rows_from(int first, std::initializer_list<uint16_t> rows) {
    BrushRows image{};
    int row = first;
    for (uint16_t bits : rows) image[size_t(row++)] = bits;
    return image;
}

// Sizes 1 to 10 (size 0, the single pixel, has no image).
constexpr auto kBrushes = std::to_array<BrushShape>({
    {rows_from(7, {0x0180, 0x0180}),
     {{{0, 0}, {0, 0}, {0, 0}, {-1, 0}, {-1, 0}, {-1, -1}, {0, -1}, {0, -1}}}},
    {rows_from(7, {0x0080, 0x01C0, 0x0080}),
     {{{1, 0}, {1, 0}, {0, 1}, {0, 1}, {-1, 0}, {-1, 0}, {0, -1}, {0, -1}}}},
    {rows_from(6, {0x0180, 0x03C0, 0x03C0, 0x0180}),
     {{{1, 0}, {0, 1}, {-1, 1}, {-2, 0}, {-2, -1}, {-1, -2}, {0, -2}, {1, -1}}}},
    {rows_from(6, {0x0080, 0x01C0, 0x03E0, 0x01C0, 0x0080}),
     {{{2, 0}, {1, 1}, {0, 2}, {-1, 1}, {-2, 0}, {-1, -1}, {0, -2}, {1, -1}}}},
    {rows_from(5, {0x0180, 0x03C0, 0x07E0, 0x07E0, 0x03C0, 0x0180}),
     {{{2, 0}, {1, 1}, {0, 2}, {-2, 1}, {-3, 0}, {-2, -2}, {0, -3}, {1, -2}}}},
    {rows_from(5, {0x01C0, 0x03E0, 0x07F0, 0x07F0, 0x07F0, 0x03E0, 0x01C0}),
     {{{3, 0}, {2, 2}, {0, 3}, {-2, 2}, {-3, 0}, {-2, -2}, {0, -3}, {2, -2}}}},
    {rows_from(4, {0x0180, 0x03C0, 0x07E0, 0x0FF0, 0x0FF0, 0x07E0, 0x03C0, 0x0180}),
     {{{3, 0}, {2, 1}, {0, 3}, {-2, 2}, {-4, 0}, {-3, -2}, {0, -4}, {1, -3}}}},
    {rows_from(4, {0x01C0, 0x07F0, 0x07F0, 0x0FF8, 0x0FF8, 0x0FF8, 0x07F0, 0x07F0, 0x01C0}),
     {{{4, 0}, {3, 3}, {0, 4}, {-3, 3}, {-4, 0}, {-3, -3}, {0, -4}, {3, -3}}}},
    {rows_from(3, {0x0180, 0x07E0, 0x0FF0, 0x0FF0, 0x1FF8, 0x1FF8, 0x0FF0, 0x0FF0, 0x07E0, 0x0180}),
     {{{4, 0}, {3, 2}, {0, 4}, {-3, 3}, {-5, 0}, {-4, -3}, {0, -5}, {2, -4}}}},
    {rows_from(3, {0x01C0, 0x07F0, 0x0FF8, 0x0FF8, 0x1FFC, 0x1FFC, 0x1FFC, 0x0FF8, 0x0FF8, 0x07F0,
                   0x01C0}),
     {{{5, 0}, {3, 4}, {0, 5}, {-4, 3}, {-5, 0}, {-3, -4}, {0, -5}, {4, -3}}}},
});
// Lookups use size - 1 and shape() clamps to a literal 10, so the table, kBrushSizes and that
// limit must change together.
static_assert(kBrushes.size() == kBrushSizes - 1);

using CursorBytes = std::array<uint8_t, 32>;

constexpr std::array<CursorBytes, kBrushSizes - 1> cursor_images() {
    std::array<CursorBytes, kBrushSizes - 1> images{};
    for (size_t size = 0; size < images.size(); ++size) {
        for (size_t row = 0; row < 16; ++row) {
            // High byte first keeps the leftmost pixel in the top bit of the first byte: 0x01C0
            // becomes 0x01, 0xC0.
            images[size][2 * row] = uint8_t(kBrushes[size].image[row] >> 8);
            images[size][2 * row + 1] = uint8_t(kBrushes[size].image[row]);
        }
    }
    return images;
}
constexpr auto kCursorImages = cursor_images();

const BrushShape& shape(int size) {
    // The clamp keeps the index inside the table, but it also turns size 0 into size 1, a 2 by 2
    // block.
    return kBrushes[size_t(std::clamp(size, 1, 10) - 1)];
}

}  // namespace

int brush_size() {
    // Deliberate: a size beyond 10 from a damaged settings record is taken as 10, the largest
    // brush there is.
    return std::min<int>(settings.get(field::brush_size), kBrushSizes - 1);
}

const BrushRows& brush_image(int size) {
    return shape(size).image;
}

const uint8_t* brush_cursor_image() {
    int size = brush_size();
    // The pointer leads into a constant table, so it stays valid after the size changes and is not
    // to be freed.
    return size == 0 ? nullptr : kCursorImages[size_t(size - 1)].data();
}

BrushOffset brush_octagon(int size, int k) {
    // The mask wraps k round the octagon, so 8 is point 0 and -1 is point 7.
    return shape(size).octagon[size_t(k & 7)];
}

void brush_dot(int x, int y) {
    int size = brush_size();
    if (size == 0) {
        ink_dot(x, y);
        return;
    }
    const BrushRows& image = shape(size).image;
    for (int row = 0; row < 16; ++row) {
        uint16_t bits = image[size_t(row)];
        for (int column = 0; bits != 0 && column < 16; ++column) {
            // Column 8, row 8 lands on (x, y). Size 1 has columns 7 and 8 set in rows 7 and 8, so
            // it covers x - 1 to x and y - 1 to y.
            if (bits & (0x8000 >> column)) ink_dot(x - 8 + column, y - 8 + row);
        }
    }
}

void brush_line(int x0, int y0, int x1, int y1) {
    int size = brush_size();
    if (size == 0) {
        line_points(x0, y0, x1, y1, ink_dot);
        return;
    }
    // The octagon points across the line's direction bound the band the brush sweeps.
    int a = table_direction(x1 - x0, y1 - y0);
    // A turn is 1024 units and an octagon step 128; 576 is half a turn plus half a step, which
    // rounds to the nearest point. Directions 0 and 64 give 4, direction 65 gives 3. The mask
    // makes a negative difference wrap before the division.
    int i = (((576 - a) & 1023) / 128) % 8;
    int j = (i + 4) & 7;
    BrushOffset oi = brush_octagon(size, i);
    BrushOffset oj = brush_octagon(size, j);
    std::array<PolyPoint, 4> corners{};
    // The corners run round the band: both points at the first end, then both at the second in
    // reverse. Listing oi before oj at both ends would cross the sides.
    const int xs[4] = {x0 + oi.dx, x0 + oj.dx, x1 + oj.dx, x1 + oi.dx};
    const int ys[4] = {y0 + oi.dy, y0 + oj.dy, y1 + oj.dy, y1 + oi.dy};
    for (size_t k = 0; k < 4; ++k) {
        // Each corner links to the next and the last to the first; the outline loop relies on this
        // ring to close the band.
        corners[k] = PolyPoint{&corners[(k + 1) % 4], int16_t(xs[k]), int16_t(ys[k]), 0};
    }
    Poly quad{4, corners.data(), 1, 0};
    fill_poly(quad, ink_dot, [](const Poly& poly, OutlineBrush) {
        // The outline of the band is drawn with the one-pixel brush.
        const PolyPoint* p = poly.points;
        for (int k = 0; k < poly.count; ++k, p = p->next) {
            line_points(p->x, p->y, p->next->x, p->next->y, ink_dot);
        }
    });
    brush_dot(x1, y1);
}

void brush_segment(int x0, int y0, int x1, int y1) {
    brush_dot(x0, y0);
    brush_line(x0, y0, x1, y1);
}

}  // namespace kx
