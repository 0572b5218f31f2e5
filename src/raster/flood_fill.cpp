#include <algorithm>
#include <cstring>

#include "base/memory.h"
#include "platform/platform.h"
#include "raster/fills.h"
#include "raster/screen.h"

namespace kx {
namespace {

constexpr int kVisitedRowBytes = kDisplayWidth / 8;
constexpr uint32_t kVisitedBytes = kVisitedRowBytes * kDisplayHeight;  // 8000
constexpr uint32_t kFirstQueueSpans = 1024;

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
        ring_[(head_ + pending_) % capacity_] = Span{int16_t(y), int16_t(x_left), int16_t(x_right)};
        ++pending_;
    }

    Span pop() {
        const Span s = ring_[head_];
        head_ = (head_ + 1) % capacity_;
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
        for (uint32_t i = 0; i < pending_; ++i) ring[i] = ring_[(head_ + i) % capacity_];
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

struct Region {
    const uint8_t* pixels;  // undo_screen, 320 bytes a row
    FillMode mode;
    uint8_t colour;

    bool matches(int x, int y) const {
        const uint8_t v = pixels[y * kDisplayWidth + x];
        return mode == FillMode::fill ? v == colour : v != colour;
    }
};

// Pushes every maximal run of matching pixels of row y between x_left and x_right.
void push_runs(SpanQueue& queue, const Region& region, int y, int x_left, int x_right) {
    int x = x_left;
    while (x <= x_right) {
        while (x <= x_right && !region.matches(x, y)) ++x;
        if (x > x_right) break;
        const int start = x;
        while (x <= x_right && region.matches(x, y)) ++x;
        queue.push(y, start, x - 1);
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
        int left = s.x_left;
        int right = s.x_right;
        while (left > 0 && region.matches(left - 1, s.y)) --left;
        while (right < kDisplayWidth - 1 && region.matches(right + 1, s.y)) ++right;
        visited.mark(s.y, left, right);
        span(s.y, left, right);
        box.x_min = int16_t(std::min<int>(box.x_min, left));
        box.x_max = int16_t(std::max<int>(box.x_max, right));
        box.y_min = int16_t(std::min<int>(box.y_min, s.y));
        box.y_max = int16_t(std::max<int>(box.y_max, s.y));
        if (s.y < kDisplayHeight - 1) push_runs(queue, region, s.y + 1, left, right);
        if (s.y > 0) push_runs(queue, region, s.y - 1, left, right);
    }
    queue.release();
    mem_free(visited.bits);
    return box;
}

}  // namespace kx
