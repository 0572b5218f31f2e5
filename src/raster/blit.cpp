/*
 * Copies rectangles of pixels, or expands one-bit bitmaps into pixels, with the drawing rule
 * differing from one function to the next. Each function packs its arguments into a ClipRect, lets
 * clip_to_display adjust it and returns without drawing when that gives false. From then on only
 * the fields of r count, not the original arguments. Byte sources go through for_each_row with a
 * lambda for one row; bitmaps step their own rows and use for_each_bit.
 */
#include "raster/blit.h"

#include <cstring>

#include "raster/clip.h"

namespace kx {
namespace {

using raster_detail::ClipRect;
using raster_detail::clip_to_display;

// Runs row(source row, destination row, destination row index) for every row of the clipped
// rectangle; the row function handles `width` pixels.
template <class RowFn>
void for_each_row(const ClipRect& r, const uint8_t* src, int src_row_bytes, uint8_t* dst,
                  int dst_row_bytes, RowFn row) {
    // The products are taken as ptrdiff_t, so a large offset does not overflow int. With sy 2, 320
    // bytes per row and sx 5, the first pixel is at offset 645.
    const uint8_t* s = src + ptrdiff_t(r.sy) * src_row_bytes + r.sx;
    uint8_t* d = dst + ptrdiff_t(r.dy) * dst_row_bytes + r.dx;
    for (int y = 0; y < r.height; ++y) {
        row(s, d, r.dy + y);
        s += src_row_bytes;
        d += dst_row_bytes;
    }
}

// Walks a one-bit source row from bit 0x80 >> (sx & 7) of byte sx >> 3, calling
// pixel(index, bit set) for each of width pixels.
template <class PixelFn>
void for_each_bit(const uint8_t* row, int sx, int width, PixelFn pixel) {
    // With sx 10 the walk starts in byte 1 at mask 0x20. That byte is read before the loop, so
    // width must be at least 1.
    const uint8_t* byte = row + (sx >> 3);
    uint8_t mask = uint8_t(0x80 >> (sx & 7));
    uint8_t bits = *byte;
    for (int i = 0; i < width; ++i) {
        pixel(i, (bits & mask) != 0);
        mask >>= 1;
        // The next byte is loaded only if a pixel is still to come, so a row that ends on a byte
        // boundary is not read past its end.
        if (mask == 0 && i + 1 < width) {
            mask = 0x80;
            bits = *++byte;
        }
    }
}

}  // namespace

void blit(int width, int height, int sx, int sy, const uint8_t* src, int src_row_bytes, int dx,
          int dy, uint8_t* dst, int dst_row_bytes) {
    ClipRect r{width, height, sx, sy, dx, dy};
    if (!clip_to_display(r)) return;
    // memmove allows the source and destination of one row to overlap. Rows are copied in
    // increasing order, so an overlap between different rows is not covered by that.
    for_each_row(r, src, src_row_bytes, dst, dst_row_bytes,
                 [&](const uint8_t* s, uint8_t* d, int) { std::memmove(d, s, size_t(r.width)); });
}

void blit_key(int width, int height, int sx, int sy, const uint8_t* src, int src_row_bytes,
              int dx, int dy, uint8_t* dst, int dst_row_bytes, uint8_t key) {
    ClipRect r{width, height, sx, sy, dx, dy};
    if (!clip_to_display(r)) return;
    for_each_row(r, src, src_row_bytes, dst, dst_row_bytes, [&](const uint8_t* s, uint8_t* d, int) {
        for (int i = 0; i < r.width; ++i) d[i] = s[i] == key ? d[i] : s[i];
    });
}

void blit_key_under(int width, int height, int sx, int sy, const uint8_t* src,
                    int src_row_bytes, int dx, int dy, uint8_t* dst, int dst_row_bytes,
                    uint8_t key, const uint8_t* under) {
    ClipRect r{width, height, sx, sy, dx, dy};
    if (!clip_to_display(r)) return;
    for_each_row(r, src, src_row_bytes, dst, dst_row_bytes,
                 [&](const uint8_t* s, uint8_t* d, int row) {
                     // The row passed in already includes r.dy. The stride here is kDisplayWidth,
                     // whatever dst_row_bytes is.
                     const uint8_t* u = under + row * kDisplayWidth + r.dx;
                     for (int i = 0; i < r.width; ++i) d[i] = s[i] == key ? u[i] : s[i];
                 });
}

void blit_below(int width, int height, int sx, int sy, const uint8_t* src, int src_row_bytes,
                int dx, int dy, uint8_t* dst, int dst_row_bytes, uint8_t key) {
    ClipRect r{width, height, sx, sy, dx, dy};
    if (!clip_to_display(r)) return;
    for_each_row(r, src, src_row_bytes, dst, dst_row_bytes, [&](const uint8_t* s, uint8_t* d, int) {
        // The test is on the destination pixel, so a source pixel equal to key is copied like the
        // rest.
        for (int i = 0; i < r.width; ++i) d[i] = d[i] == key ? s[i] : d[i];
    });
}

void blit_bits(int width, int height, int sx, int sy, const uint8_t* src, int src_row_bytes,
               int dx, int dy, uint8_t* dst, int dst_row_bytes, uint8_t colour) {
    ClipRect r{width, height, sx, sy, dx, dy};
    if (!clip_to_display(r)) return;
    // r.sx counts bits here, so it is left out of the pointer and handed to for_each_bit instead.
    const uint8_t* s = src + ptrdiff_t(r.sy) * src_row_bytes;
    uint8_t* d = dst + ptrdiff_t(r.dy) * dst_row_bytes + r.dx;
    for (int y = 0; y < r.height; ++y, s += src_row_bytes, d += dst_row_bytes) {
        for_each_bit(s, r.sx, r.width, [&](int i, bool set) {
            if (set) d[i] = colour;
        });
    }
}

void blit_bits2(int width, int height, int sx, int sy, const uint8_t* src, int src_row_bytes,
                int dx, int dy, uint8_t* dst, int dst_row_bytes, uint8_t on, uint8_t off) {
    ClipRect r{width, height, sx, sy, dx, dy};
    if (!clip_to_display(r)) return;
    const uint8_t* s = src + ptrdiff_t(r.sy) * src_row_bytes;
    uint8_t* d = dst + ptrdiff_t(r.dy) * dst_row_bytes + r.dx;
    for (int y = 0; y < r.height; ++y, s += src_row_bytes, d += dst_row_bytes) {
        // Clear bits are written too, so the whole clipped rectangle is overwritten.
        for_each_bit(s, r.sx, r.width, [&](int i, bool set) { d[i] = set ? on : off; });
    }
}

}  // namespace kx
