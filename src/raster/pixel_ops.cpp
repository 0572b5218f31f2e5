/*
 * Paints dots, lines and rectangles into 320 by 200 buffers of one byte per pixel. Rectangles are
 * clipped first and put_dot drops outside points, but the line routines, get_dot and xor_dot
 * compute addresses unchecked, so their callers must pass coordinates inside the display.
 */
#include "raster/pixel_ops.h"

#include <cstring>

#include "raster/clip.h"
#include "raster/screen.h"

namespace kx {
namespace {

using raster_detail::ClipRect;
using raster_detail::clip_to_display;

constexpr int kStride = kDisplayWidth;

uint8_t* at(uint8_t* buf, int x, int y) { return buf + ptrdiff_t(y) * kStride + x; }

}  // namespace

void fill_rect(uint8_t* buf, int x, int y, int w, int h, uint8_t colour) {
    ClipRect r{w, h, 0, 0, x, y};
    // With x = -3 and w = 10, columns 0..6 remain; an empty result returns before any address is
    // formed.
    if (!clip_to_display(r)) return;
    uint8_t* row = at(buf, r.dx, r.dy);
    for (int i = 0; i < r.height; ++i, row += kStride) std::memset(row, colour, size_t(r.width));
}

void xor_rect(uint8_t* buf, int x, int y, int w, int h, uint8_t colour) {
    ClipRect r{w, h, 0, 0, x, y};
    if (!clip_to_display(r)) return;
    uint8_t* row = at(buf, r.dx, r.dy);
    for (int i = 0; i < r.height; ++i, row += kStride) {
        // Repeating the call with the same colour restores the pixels.
        for (int j = 0; j < r.width; ++j) row[j] ^= colour;
    }
}

void hline(uint8_t* buf, int x, int y, int length, uint8_t colour) {
    // A negative length would convert to a huge size_t.
    if (length > 0) std::memset(at(buf, x, y), colour, size_t(length));
}

void vline(uint8_t* buf, int x, int y, int length, uint8_t colour) {
    uint8_t* p = at(buf, x, y);
    for (int i = 0; i < length; ++i, p += kStride) *p = colour;
}

uint8_t get_dot(const uint8_t* buf, int x, int y) { return buf[ptrdiff_t(y) * kStride + x]; }

void put_dot(uint8_t* buf, int x, int y, uint8_t colour) {
    if (x < 0 || x >= kDisplayWidth || y < 0 || y >= kDisplayHeight) return;
    *at(buf, x, y) = colour;
}

void xor_dot(uint8_t* buf, int x, int y, uint8_t colour) { *at(buf, x, y) ^= colour; }

void rect_outline(uint8_t colour, int x0, int y0, int x1, int y1) {
    // Drawn as four clipped one-pixel rectangles, so a box reaching past the display edge
    // draws its visible part only.
    uint8_t* buf = display_screen.pixels;
    // x1 and y1 are exclusive: 10 and 14 give columns 10..13.
    const int w = x1 - x0;
    // Leaves out the top and bottom rows; at zero or below, fill_rect draws no sides.
    const int inner = y1 - y0 - 2;
    fill_rect(buf, x0, y0, w, 1, colour);
    fill_rect(buf, x0, y1 - 1, w, 1, colour);
    fill_rect(buf, x0, y0 + 1, 1, inner, colour);
    fill_rect(buf, x1 - 1, y0 + 1, 1, inner, colour);
}

}  // namespace kx
