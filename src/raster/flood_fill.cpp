#include <algorithm>
#include <bit>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "base/memory.h"
#include "platform/platform.h"
#include "raster/fills.h"
#include "raster/screen.h"

namespace kx {
namespace {

constexpr int kRowWords = kDisplayWidth / 64;  // a row of bits is five words
static_assert(kDisplayWidth % 64 == 0);
constexpr int kBitmapWords = kRowWords * kDisplayHeight;
constexpr uint32_t kFirstQueueSpans = 1024;  // a power of two, and so is every larger ring
static_assert(std::has_single_bit(kFirstQueueSpans));

// A run waiting to be filled. `grow` says at which ends the run may reach further than it was
// found: only where it touched the end of the range searched, since anywhere else the pixel
// beyond it stopped the search.
struct Span {
    int16_t y, x_left, x_right;
    uint8_t grow;
};
constexpr uint8_t kGrowLeft = 1;
constexpr uint8_t kGrowRight = 2;

// The pending spans, first in first out, in a ring taken from the allocator.
class SpanQueue {
  public:
    bool init() {
        ring_ = static_cast<Span*>(mem_alloc(kFirstQueueSpans * sizeof(Span)));
        capacity_ = kFirstQueueSpans;
        return ring_ != nullptr;
    }
    void release() { mem_free_if(ring_); }

    uint32_t pending() const { return pending_; }

    void push(int y, int x_left, int x_right, uint8_t ends) {
        // Deliberate: a full ring grows instead of letting its count wrap and losing the
        // pending spans, which left parts of large regions unfilled.
        if (pending_ == capacity_ && !grow()) return;
        ring_[(head_ + pending_) & (capacity_ - 1)] =
            Span{int16_t(y), int16_t(x_left), int16_t(x_right), ends};
        ++pending_;
    }

    Span pop() {
        const Span s = ring_[head_];
        head_ = (head_ + 1) & (capacity_ - 1);
        --pending_;
        return s;
    }

  private:
    // Doubles the ring, keeping the pending spans in order. When the memory is short the new
    // span is dropped, as the fixed ring did.
    bool grow() {
        const uint32_t bigger = capacity_ * 2;
        Span* ring = static_cast<Span*>(mem_alloc(bigger * sizeof(Span)));
        if (!ring) return false;
        for (uint32_t i = 0; i < pending_; ++i) ring[i] = ring_[(head_ + i) & (capacity_ - 1)];
        mem_free(ring_);
        ring_ = ring;
        capacity_ = bigger;
        head_ = 0;
        return true;
    }

    Span* ring_ = nullptr;
    uint32_t capacity_ = 0;
    uint32_t head_ = 0;
    uint32_t pending_ = 0;
};

// A row of one bit per pixel: pixel x is bit x & 63 of word x >> 6.
struct RowBits {
    uint64_t* w;

    bool test(int x) const { return (w[x >> 6] >> (x & 63)) & 1; }
    // The first x from `x` up to `end` (excluded) whose bit is `set`; `end` when there is none.
    int next(int x, int end, bool set) const {
        while (x < end) {
            const int word = x >> 6;
            const uint64_t bits = (set ? w[word] : ~w[word]) & (~0ull << (x & 63));
            if (bits) return std::min(end, word * 64 + std::countr_zero(bits));
            x = (word + 1) * 64;
        }
        return end;
    }
    // One past the last clear bit before x; 0 when every bit before x is set.
    int after_last_clear(int x) const {
        for (int word = (x - 1) >> 6; x > 0 && word >= 0; --word) {
            const int below = x - word * 64;  // bits of this word before x, 1..64
            const uint64_t clear = ~w[word] & (below == 64 ? ~0ull : (1ull << below) - 1);
            if (clear) return word * 64 + (63 - std::countl_zero(clear)) + 1;
            x = word * 64;
        }
        return 0;
    }
    void mark(int x_left, int x_right) const {
        for (int word = x_left >> 6; word <= x_right >> 6; ++word) {
            const int from = std::max(x_left, word * 64) - word * 64;
            const int to = std::min(x_right, word * 64 + 63) - word * 64;
            const uint64_t ones = (to - from == 63) ? ~0ull : ((1ull << (to - from + 1)) - 1);
            w[word] |= ones << from;
        }
    }
};

#if !defined(__SSE2__)
// The scans read eight pixels at a time; the first pixel of a word is its lowest byte.
static_assert(std::endian::native == std::endian::little);

constexpr uint64_t kLowBits = 0x0101010101010101ull;
constexpr uint64_t kHighBits = 0x8080808080808080ull;

uint64_t load_word(const uint8_t* p) {
    uint64_t v;
    std::memcpy(&v, p, sizeof v);
    return v;
}

// The high bit of every byte of v that is zero, and no other bit. The sum never carries from
// one byte into the next.
uint64_t zero_byte_bits(uint64_t v) {
    return ~(((v & ~kHighBits) + ~kHighBits) | v | ~kHighBits);
}

// The high bits of the eight bytes gathered into one byte, the first byte's in bit 0. Every
// product lands on a bit of its own, so nothing carries.
uint64_t gather_high_bits(uint64_t high_bits) {
    return ((high_bits >> 7) * 0x0102040810204080ull) >> 56;
}

#endif

// One bit for each of the 64 pixels from p that equal the colour, the first in bit 0.
uint64_t equal_bits(const uint8_t* p, uint8_t colour) {
#if defined(__SSE2__)
    const __m128i solid = _mm_set1_epi8(char(colour));
    uint64_t bits = 0;
    for (int i = 0; i < 4; ++i) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 16 * i));
        bits |= uint64_t(uint16_t(_mm_movemask_epi8(_mm_cmpeq_epi8(v, solid)))) << (16 * i);
    }
    return bits;
#else
    const uint64_t solid = colour * kLowBits;
    uint64_t bits = 0;
    for (int i = 0; i < 8; ++i)
        bits |= gather_high_bits(zero_byte_bits(load_word(p + 8 * i) ^ solid)) << (8 * i);
    return bits;
#endif
}

// Which pixels join the region, one bit each, worked out for a row the first time the fill
// reaches it; and which pixels are filled.
struct Region {
    const uint8_t* pixels;  // undo_screen, 320 bytes a row
    FillMode mode;
    uint8_t colour;
    uint64_t* joins;  // kBitmapWords
    uint64_t* filled;  // kBitmapWords
    uint8_t* row_ready;  // kDisplayHeight

    RowBits joining(int y) const {
        uint64_t* w = joins + y * kRowWords;
        if (!row_ready[y]) {
            row_ready[y] = 1;
            const uint8_t* row = pixels + y * kDisplayWidth;
            const uint64_t flip = mode == FillMode::fill ? 0 : ~0ull;
            for (int word = 0; word < kRowWords; ++word)
                w[word] = equal_bits(row + 64 * word, colour) ^ flip;
        }
        return RowBits{w};
    }
    RowBits filled_row(int y) const { return RowBits{filled + y * kRowWords}; }
};

// Pushes every maximal run of joining pixels of row y between x_left and x_right. A run that
// starts on a filled pixel is not pushed, since it would be popped and passed over; it is
// stepped over on the filled marks, as a filled stretch is a whole run of its row (or, at the
// seed, runs that are all filled).
void push_runs(SpanQueue& queue, const Region& region, int y, int x_left, int x_right) {
    const RowBits joins = region.joining(y);
    const RowBits filled = region.filled_row(y);
    const int end = x_right + 1;
    int x = joins.next(x_left, end, true);
    while (x < end) {
        const int start = x;
        if (filled.test(start)) {
            x = filled.next(start, end, false);
        } else {
            x = joins.next(x, end, false);
            const uint8_t grow = uint8_t((start == x_left ? kGrowLeft : 0) |
                                         (x == end ? kGrowRight : 0));
            queue.push(y, start, x - 1, grow);
        }
        x = joins.next(x, end, true);
    }
}

}  // namespace

std::optional<FillBox> flood_fill(int x, int y, FillMode mode, uint8_t colour, SpanFn span) {
    constexpr uint32_t kWorkBytes = 2 * kBitmapWords * sizeof(uint64_t) + kDisplayHeight;
    SpanQueue queue;
    auto* work = static_cast<uint64_t*>(mem_alloc(kWorkBytes));
    if (!work || !queue.init()) {
        mem_free_if(work);
        queue.release();
        return std::nullopt;
    }
    const Region region{undo_screen.pixels, mode, colour, work, work + kBitmapWords,
                        reinterpret_cast<uint8_t*>(work + 2 * kBitmapWords)};
    std::memset(region.filled, 0, kBitmapWords * sizeof(uint64_t));
    std::memset(region.row_ready, 0, kDisplayHeight);
    FillBox box{int16_t(x), int16_t(y), int16_t(x), int16_t(y)};
    queue.push(y, x, x, kGrowLeft | kGrowRight);
    while (queue.pending() > 0) {
        Span s = queue.pop();
        const RowBits filled = region.filled_row(s.y);
        if (filled.test(s.x_left)) continue;
        // The span's own pixels are not tested again, so the seed is always filled.
        const RowBits joins = region.joining(s.y);
        const int left = s.grow & kGrowLeft ? joins.after_last_clear(s.x_left) : s.x_left;
        const int right =
            s.grow & kGrowRight ? joins.next(s.x_right + 1, kDisplayWidth, false) - 1 : s.x_right;
        filled.mark(left, right);
        span(s.y, left, right);
        box.x_min = int16_t(std::min<int>(box.x_min, left));
        box.x_max = int16_t(std::max<int>(box.x_max, right));
        box.y_min = int16_t(std::min<int>(box.y_min, s.y));
        box.y_max = int16_t(std::max<int>(box.y_max, s.y));
        if (s.y < kDisplayHeight - 1) push_runs(queue, region, s.y + 1, left, right);
        if (s.y > 0) push_runs(queue, region, s.y - 1, left, right);
    }
    queue.release();
    mem_free(work);
    return box;
}

}  // namespace kx
