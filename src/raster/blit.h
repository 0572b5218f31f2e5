// Rectangle copies between pixel blocks. Every copy takes the same leading arguments: the
// rectangle's width and height, its top-left (sx, sy) in the source, the source pixels and
// bytes per source row, the destination top-left (dx, dy), the destination pixels and bytes per
// destination row. The first pixel read is src + sy·src_row_bytes + sx and the first written
// dst + dy·dst_row_bytes + dx.
//
// The destination rectangle is clipped to the 320 by 200 display area whatever the size of the
// destination buffer; a clipped-off left or top edge moves the source start along with it. The
// source is never clipped: callers keep the source rectangle inside its buffer.
#pragma once

#include <cstdint>

namespace kx {

void blit(int width, int height, int sx, int sy, const uint8_t* src, int src_row_bytes, int dx,
          int dy, uint8_t* dst, int dst_row_bytes);

// Source pixels equal to key leave the destination unchanged.
void blit_key(int width, int height, int sx, int sy, const uint8_t* src, int src_row_bytes,
              int dx, int dy, uint8_t* dst, int dst_row_bytes, uint8_t key);

// Source pixels equal to key show the pixel of under, a 320 by 200 block, at the same
// destination row and column.
void blit_key_under(int width, int height, int sx, int sy, const uint8_t* src,
                    int src_row_bytes, int dx, int dy, uint8_t* dst, int dst_row_bytes,
                    uint8_t key, const uint8_t* under);

// Only destination pixels equal to key take the source pixel.
void blit_below(int width, int height, int sx, int sy, const uint8_t* src, int src_row_bytes,
                int dx, int dy, uint8_t* dst, int dst_row_bytes, uint8_t key);

// One-bit sources, most significant bit first: a row's first pixel is bit 0x80 >> (sx & 7) of
// byte sx >> 3 and src_row_bytes is the bitmap's bytes per row. blit_bits writes colour for a
// set bit and leaves the destination alone for a clear one; blit_bits2 writes on or off.
void blit_bits(int width, int height, int sx, int sy, const uint8_t* src, int src_row_bytes,
               int dx, int dy, uint8_t* dst, int dst_row_bytes, uint8_t colour);
void blit_bits2(int width, int height, int sx, int sy, const uint8_t* src, int src_row_bytes,
                int dx, int dy, uint8_t* dst, int dst_row_bytes, uint8_t on, uint8_t off);

// Magnifying copies for the zoom view, not clipped. The source is read in groups of eight
// pixels, (width + 7) / 8 groups per row, its rows 320 bytes apart. Each destination row is the
// magnified groups (16 or 32 bytes per group) and the destination rows follow each other with
// no gap. height counts destination rows; dy's phase (dy mod 2, dy mod 4) says how many
// repeats of the first source row are left to draw, as when the view starts part-way into a
// magnified pixel.
void zoom2_blit(int width, int height, int sx, int sy, const uint8_t* src, int src_row_bytes,
                int dx, int dy, uint8_t* dst, int dst_row_bytes);
void zoom4_blit(int width, int height, int sx, int sy, const uint8_t* src, int src_row_bytes,
                int dx, int dy, uint8_t* dst, int dst_row_bytes);

}  // namespace kx
