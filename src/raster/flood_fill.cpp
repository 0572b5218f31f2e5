#include <algorithm>
#include <bit>
#include <cstring>

#include "base/memory.h"
#include "platform/platform.h"
#include "raster/fills.h"
#include "raster/screen.h"

namespace kx {
namespace {

constexpr int kVisitedRowBytes = kDisplayWidth / 8;
constexpr uint32_t kVisitedBytes = kVisitedRowBytes * kDisplayHeight;  // 8000
constexpr uint32_t kFirstQueueSpans = 1024;  // a power of two, and so is every larger ring
static_assert(std::has_single_bit(kFirstQueueSpans));

struct Span {
    int16_t y, x_left, x_right;
};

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

    void push(int y, int x_left, int x_right) {
        // Deliberate: a full ring grows instead of letting its count wrap and losing the
        // pending spans, which left parts of large regions unfilled.
        if (pending_ == capacity_ && !grow()) return;
        ring_[(head_ + pending_) & (capacity_ - 1)] =
            Span{int16_t(y), int16_t(x_left), int16_t(x_right)};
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

// One bit per screen pixel: pixel (x, y) is bit 0x80 >> (x & 7) of byte y·40 + (x >> 3).
struct Visited {
    uint8_t* bits;

    bool test(int x, int y) const {
        return bits[y * kVisitedRowBytes + (x >> 3)] & (0x80 >> (x & 7));
    }
    // The first pixel from x up to end (excluded) of row y that is not filled; end if none.
    int first_clear(int y, int x, int end) const {
        const uint8_t* row = bits + y * kVisitedRowBytes;
        while (x < end) {
            const uint8_t clear = uint8_t(~row[x >> 3] & (0xFF >> (x & 7)));
            const int byte_start = x & ~7;
            if (clear) return std::min(end, byte_start + std::countl_zero(clear));
            x = byte_start + 8;
        }
        return end;
    }
    // Marks x_left..x_right of row y a byte at a time: partial masks at both ends, whole
    // bytes between.
    void mark(int y, int x_left, int x_right) const {
        uint8_t* row = bits + y * kVisitedRowBytes;
        const int first = x_left >> 3;
        const int last = x_right >> 3;
        const uint8_t head = uint8_t(0xFF >> (x_left & 7));
        const uint8_t tail = uint8_t(0xFF << (7 - (x_right & 7)));
        if (first == last) {
            row[first] |= uint8_t(head & tail);
            return;
        }
        row[first] |= head;
        std::memset(row + first + 1, 0xFF, size_t(last - first - 1));
        row[last] |= tail;
    }
};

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

// The bits of the lowest n bytes, 0 < n < 8.
uint64_t low_bytes(int n) {
    return (uint64_t(1) << (8 * n)) - 1;
}

struct Region {
    const uint8_t* pixels;  // undo_screen, 320 bytes a row
    FillMode mode;
    uint8_t colour;

    // The high bit of every byte of the word at p that joins the region (or, with `want`
    // false, that does not).
    uint64_t word_bits(const uint8_t* p, bool want) const {
        const uint64_t equal = zero_byte_bits(load_word(p) ^ (colour * kLowBits));
        const bool want_equal = (mode == FillMode::fill) == want;
        return want_equal ? equal : equal ^ kHighBits;
    }
    // word_bits of the eight pixels from x; near the end of the row, of the last word shifted
    // down so that pixel x comes first and the bytes past the row are clear.
    uint64_t word_at(const uint8_t* row, int x, bool want) const {
        constexpr int kLastWord = kDisplayWidth - 8;
        if (x <= kLastWord) return word_bits(row + x, want);
        return word_bits(row + kLastWord, want) >> (8 * (x - kLastWord));
    }
    // The first x from `x` up to `end` (excluded) whose pixel joins the region when `want` is
    // set, or does not when it is clear; `end` when there is none.
    int find_forward(int x, int end, int y, bool want) const {
        const uint8_t* row = pixels + y * kDisplayWidth;
        // Seeking a pixel other than the colour, words of nothing but the colour are passed
        // with one comparison, which is how long runs go by.
        if ((mode == FillMode::fill) != want) {
            const uint64_t solid = colour * kLowBits;
            while (x + 8 <= end && load_word(row + x) == solid) x += 8;
        }
        for (; x < end; x += 8) {
            uint64_t bits = word_at(row, x, want);
            if (end - x < 8) bits &= low_bytes(end - x);
            if (bits) return x + std::countr_zero(bits) / 8;
        }
        return end;
    }
    // How far left of `x` the region reaches on row y without a break: the smallest left
    // such that every pixel from left to x - 1 joins the region.
    int reach_left(int x, int y) const {
        const uint8_t* row = pixels + y * kDisplayWidth;
        for (; x >= 8; x -= 8) {
            if (const uint64_t bits = word_bits(row + x - 8, false))
                return x - 8 + (63 - std::countl_zero(bits)) / 8 + 1;
        }
        if (x == 0) return 0;
        const uint64_t bits = word_bits(row, false) & low_bytes(x);
        return bits ? (63 - std::countl_zero(bits)) / 8 + 1 : 0;
    }
};

// Pushes every maximal run of matching pixels of row y between x_left and x_right. A run that
// starts on a filled pixel is not pushed, since it would be popped and passed over; it is
// stepped over on the filled marks, as a filled stretch is a whole run of its row (or, at the
// seed, runs that are all filled).
void push_runs(SpanQueue& queue, const Region& region, const Visited& visited, int y, int x_left,
               int x_right) {
    const int end = x_right + 1;
    int x = region.find_forward(x_left, end, y, true);
    while (x < end) {
        const int start = x;
        if (visited.test(start, y)) {
            x = visited.first_clear(y, start, end);
        } else {
            x = region.find_forward(x, end, y, false);
            queue.push(y, start, x - 1);
        }
        x = region.find_forward(x, end, y, true);
    }
}

}  // namespace

std::optional<FillBox> flood_fill(int x, int y, FillMode mode, uint8_t colour, SpanFn span) {
    SpanQueue queue;
    Visited visited{static_cast<uint8_t*>(mem_alloc(kVisitedBytes))};
    if (!visited.bits || !queue.init()) {
        mem_free_if(visited.bits);
        queue.release();
        return std::nullopt;
    }
    std::memset(visited.bits, 0, kVisitedBytes);
    const Region region{undo_screen.pixels, mode, colour};
    FillBox box{int16_t(x), int16_t(y), int16_t(x), int16_t(y)};
    queue.push(y, x, x);
    while (queue.pending() > 0) {
        Span s = queue.pop();
        if (visited.test(s.x_left, s.y)) continue;
        // The span's own pixels are not tested again, so the seed is always filled.
        const int left = region.reach_left(s.x_left, s.y);
        const int right = region.find_forward(s.x_right + 1, kDisplayWidth, s.y, false) - 1;
        visited.mark(s.y, left, right);
        span(s.y, left, right);
        box.x_min = int16_t(std::min<int>(box.x_min, left));
        box.x_max = int16_t(std::max<int>(box.x_max, right));
        box.y_min = int16_t(std::min<int>(box.y_min, s.y));
        box.y_max = int16_t(std::max<int>(box.y_max, s.y));
        if (s.y < kDisplayHeight - 1) push_runs(queue, region, visited, s.y + 1, left, right);
        if (s.y > 0) push_runs(queue, region, visited, s.y - 1, left, right);
    }
    queue.release();
    mem_free(visited.bits);
    return box;
}

}  // namespace kx
