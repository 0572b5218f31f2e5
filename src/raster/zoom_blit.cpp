#include <algorithm>
#include <cstring>
#include <type_traits>

#include "platform/platform.h"
#include "raster/blit.h"

namespace kx {
namespace {

// The zoom view's source is always a 320-byte-wide picture.
constexpr int kSourceStride = kDisplayWidth;

// Writes one magnified source row to consecutive destination rows. The factor is a template
// argument so that each source pixel becomes one fixed-size store of 2 or 4 bytes.
template <int Factor>
class ZoomRows {
public:
    ZoomRows(int width, int sx, int sy, const uint8_t* src, int src_row_bytes, int dx, int dy,
             uint8_t* dst, int dst_row_bytes)
        : source_(src + ptrdiff_t(sy) * src_row_bytes + sx),
          dest_(dst + ptrdiff_t(dy) * dst_row_bytes + dx),
          pixels_((width + 7) / 8 * 8),
          // Deliberate: pixels of the last group beyond `width` are read only while they stay
          // inside the 320-pixel source row; further ones repeat its last pixel instead of
          // reading past the end of the picture.
          readable_(std::min(pixels_, std::max(width, kSourceStride - sx))),
          row_bytes_(pixels_ * Factor) {}

    // Writes the current source row `times` times, then moves to the next source row.
    void emit(int times) {
        if (times <= 0) return;
        expand(dest_);
        for (int t = 1; t < times; ++t) std::memcpy(dest_ + t * row_bytes_, dest_, size_t(row_bytes_));
        dest_ += ptrdiff_t(times) * row_bytes_;
        source_ += kSourceStride;
    }

private:
    using Cell = std::conditional_t<Factor == 2, uint16_t, uint32_t>;
    static_assert(sizeof(Cell) == Factor);

    void expand(uint8_t* out) const {
        // Multiplying a byte by 0x0101 or 0x01010101 repeats it in every byte of the cell.
        constexpr Cell kRepeat = Cell(Factor == 2 ? 0x0101u : 0x01010101u);
        int i = 0;
        for (; i < readable_; ++i) {
            const Cell cell = Cell(source_[i] * kRepeat);
            std::memcpy(out + i * Factor, &cell, Factor);
        }
        if (i < pixels_) {
            std::memset(out + i * Factor, source_[readable_ - 1], size_t((pixels_ - i) * Factor));
        }
    }

    const uint8_t* source_;
    uint8_t* dest_;
    int pixels_;
    int readable_;
    int row_bytes_;
};

}  // namespace

void zoom2_blit(int width, int height, int sx, int sy, const uint8_t* src, int src_row_bytes,
                int dx, int dy, uint8_t* dst, int dst_row_bytes) {
    if (width <= 0 || height <= 0) return;
    ZoomRows<2> rows(width, sx, sy, src, src_row_bytes, dx, dy, dst, dst_row_bytes);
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
    ZoomRows<4> rows(width, sx, sy, src, src_row_bytes, dx, dy, dst, dst_row_bytes);
    int left = height;
    const int phase = dy & 3;
    if (phase != 0) {  // finish the magnified row the view starts inside
        // Deliberate: a height shorter than the first row's remaining repeats writes only that
        // many rows, never more rows than were asked for.
        const int first = std::min(4 - phase, left);
        rows.emit(first);
        left -= first;
    }
    for (int group = 0; group < left / 4; ++group) rows.emit(4);
    rows.emit(left % 4);
}

}  // namespace kx
