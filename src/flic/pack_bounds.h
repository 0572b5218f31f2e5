// The least sizes the line-delta and byte-run data of a picture can take, counted from the
// pixels without packing them, so that a frame that is sure to need the copy chunk is sent
// whole before any line is packed. A count is never more than the size the packets take.
#pragma once

#include <cstdint>

namespace kx {

// One changed line (`width` at least 1) as line-delta packets: its packet count, the skip and
// size byte of the first packet, then a byte for each changed pixel that ends a stretch of
// equal pixels in the new line (it differs from the next pixel, or is the last). A run packet
// holds at most one such pixel, as its last; a literal holds a byte for each.
uint32_t least_line_delta_bytes(const uint8_t* old_line, const uint8_t* new_line, int width);

// One line (`width` at least 1) as byte-run packets: its packet count, the size byte of the
// first packet, then a byte for each pixel that ends a stretch of equal pixels.
uint32_t least_byte_run_bytes(const uint8_t* line, int width);

// Whether the line-delta data of lines `first` to the last (one byte for each unchanged line)
// is sure to reach `limit` bytes. The count stops as soon as it reaches the limit or the lines
// left could no longer bring it there.
bool line_delta_surely_reaches(const uint8_t* old_pixels, const uint8_t* new_pixels, int first,
                               int width, int height, uint32_t limit);

// Whether the byte-run data of the whole picture is sure to reach `limit` bytes.
bool byte_run_surely_reaches(const uint8_t* pixels, int width, int height, uint32_t limit);

}  // namespace kx
