// Rectangles, runs and single pixels on 320-byte-wide pixel blocks such as the pixels of
// render_screen. fill_rect, xor_rect, put_dot and rect_outline clip to 320 by 200; hline,
// vline, get_dot and xor_dot do not, and rely on their callers to stay inside the block.
#pragma once

#include <cstdint>

namespace kx {

void fill_rect(uint8_t* buf, int x, int y, int w, int h, uint8_t colour);
// Exclusive-ors each pixel with colour, so a second call with the same arguments removes it.
void xor_rect(uint8_t* buf, int x, int y, int w, int h, uint8_t colour);
void hline(uint8_t* buf, int x, int y, int length, uint8_t colour);  // to the right
void vline(uint8_t* buf, int x, int y, int length, uint8_t colour);  // downward
uint8_t get_dot(const uint8_t* buf, int x, int y);
void put_dot(uint8_t* buf, int x, int y, uint8_t colour);
void xor_dot(uint8_t* buf, int x, int y, uint8_t colour);

// A one-pixel box on display_screen with x1 and y1 exclusive: rows y0 and y1 - 1 from x0 to
// x1 - 1, columns x0 and x1 - 1 between them.
void rect_outline(uint8_t colour, int x0, int y0, int x1, int y1);

}  // namespace kx
