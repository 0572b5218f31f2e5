#include <algorithm>
#include <cstring>

#include "platform/platform.h"
#include "raster/blit.h"

namespace kx {
namespace {

// The zoom view's source is always a 320-byte-wide picture.
constexpr int kSourceStride = kDisplayWidth;

// Writes one magnified source row to consecutive destination rows.
class ZoomRows {
public:
    ZoomRows(int width, int sx, int sy, const uint8_t* src, int src_row_bytes, int dx, int dy,
             uint8_t* dst, int dst_row_bytes, int factor)
        : source_(src + ptrdiff_t(sy) * src_row_bytes + sx),
          dest_(dst + ptrdiff_t(dy) * dst_row_bytes + dx),
          pixels_((width + 7) / 8 * 8),
          // Deliberate: pixels of the last group beyond `width` are read only while they stay
          // inside the 320-pixel source row; further ones repeat its last pixel instead of
          // reading past the end of the picture.
          readable_(std::max(width, kSourceStride - sx)),
          factor_(factor),
          row_bytes_(pixels_ * factor) {}

    // Writes the current source row `times` times, then moves to the next source row.
    void emit(int times) {
        if (times <= 0) return;
        expand(dest_);
        for (int t = 1; t < times; ++t) std::memcpy(dest_ + t * row_bytes_, dest_, size_t(row_bytes_));
        dest_ += ptrdiff_t(times) * row_bytes_;
        source_ += kSourceStride;
    }

private:
    void expand(uint8_t* out) const {
        const int last = readable_ - 1;
        for (int i = 0; i < pixels_; ++i) {
            const uint8_t v = source_[std::min(i, last)];
            std::memset(out + i * factor_, v, size_t(factor_));
        }
    }

    const uint8_t* source_;
    uint8_t* dest_;
    int pixels_;
    int readable_;
    int factor_;
    int row_bytes_;
};

}  // namespace

void zoom2_blit(int width, int height, int sx, int sy, const uint8_t* src, int src_row_bytes,
                int dx, int dy, uint8_t* dst, int dst_row_bytes) {
    if (width <= 0 || height <= 0) return;
    ZoomRows rows(width, sx, sy, src, src_row_bytes, dx, dy, dst, dst_row_bytes, 2);
    int left = height;
    if (dy & 1) {  // the view starts on the second half of a magnified row
        rows.emit(1);
        left -= 1;
    }
    for (int pair = 0; pair < left / 2; ++pair) rows.emit(2);
    rows.emit(left % 2);
}

void zoom4_blit(int width, int height, int sx, int sy, const uint8_t* src, int src_row_bytes,
                int dx, int dy, uint8_t* dst, int dst_row_bytes) {
    if (width <= 0 || height <= 0) return;
    ZoomRows rows(width, sx, sy, src, src_row_bytes, dx, dy, dst, dst_row_bytes, 4);
    int left = height;
    const int phase = dy & 3;
    if (phase != 0) {  // finish the magnified row the view starts inside
        const int first = std::min(4 - phase, left);
        rows.emit(first);
        left -= first;
    }
    for (int group = 0; group < left / 4; ++group) rows.emit(4);
    rows.emit(left % 4);
}

}  // namespace kx
