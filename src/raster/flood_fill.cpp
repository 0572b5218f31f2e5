#include <algorithm>
#include <array>
#include <bit>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "base/memory.h"
#include "platform/platform.h"
#include "raster/byte_words.h"
#include "raster/fills.h"
#include "raster/screen.h"

namespace kx {
namespace {

constexpr int kRowWords = kDisplayWidth / 64;  // a row of bits is five words
static_assert(kDisplayWidth % 64 == 0);

// A row has at most one run for every two pixels, so the counts within a row fit in 8 bits,
// and run numbers in 16 even when the list, which closes every row with a mark, has doubled
// past the most entries a picture needs.
constexpr uint32_t kMostInRow = kDisplayWidth / 2;
constexpr uint32_t kMostEntries = (kMostInRow + 1) * kDisplayHeight;
static_assert(kMostInRow <= 0xFF && kDisplayHeight <= 0x100);
static_assert(2 * (kMostEntries + kMostInRow + 1) <= 0x10000);
constexpr uint32_t kFirstRuns = 2048;
// The mark closing a row's list: a run past the row's end, never reached, so that a search
// of the row stops there.
constexpr int16_t kPastRow = 0x7FFF;

// A queued run is one word: its left and right ends, its row, and whether it lies within the
// run above or below it that reached it.
constexpr int kRightShift = 9;
constexpr int kRowShift = 18;
constexpr uint32_t kWithinAbove = 1u << 26;
constexpr uint32_t kWithinBelow = 1u << 27;
static_assert(kDisplayWidth <= 1 << kRightShift && kDisplayHeight <= 1 << (26 - kRowShift));

#if !defined(__SSE2__)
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
    const uint64_t solid = colour * kByteLowBits;
    uint64_t bits = 0;
    for (int i = 0; i < 8; ++i)
        bits |= gather_high_bits(zero_byte_bits(load_word(p + 8 * i) ^ solid)) << (8 * i);
    return bits;
#endif
}

// A maximal run of joining pixels of one row. Every run is queued at most once, when it is
// first reached, so the queue needs no more room than the runs.
struct Run {
    int16_t left, right;
    uint8_t reached;
};

// A run taken from the queue.
struct Queued {
    int y, left, right;
    uint32_t within;
};

// How many bits each byte value has.
constexpr auto kBitsIn = [] {
    std::array<uint8_t, 256> table{};
    for (int i = 0; i < 256; ++i) table[size_t(i)] = uint8_t(std::popcount(unsigned(i)));
    return table;
}();

// Which pixels of a listed row join and where its runs start, one bit per pixel, with the
// count of runs starting before every eight pixels, so that the runs meeting a range are found
// by counting bits rather than by a search.
struct RowRuns {
    uint64_t joins[kRowWords];
    uint64_t starts[kRowWords];
    uint8_t starts_before[kDisplayWidth / 8];
    uint16_t first;  // the number of the row's first run

    // How many of the row's runs start at or before x.
    uint32_t starting_by(int x) const {
        const uint32_t group = uint32_t(starts[x >> 6] >> (x & 56)) & 0xFF;
        return starts_before[x >> 3] + kBitsIn[group & ((2u << (x & 7)) - 1)];
    }
    // How many of the row's runs end before x: those starting by x, less the one holding x.
    uint32_t ending_before(int x) const {
        return starting_by(x) - uint32_t((joins[x >> 6] >> (x & 63)) & 1);
    }
};

// The runs of the rows the fill has reached, each row listed in one go the first time it is
// reached, and the queue of runs waiting to be filled, first in first out.
class Runs {
  public:
    bool init(const uint8_t* pixels, FillMode mode, uint8_t colour) {
        pixels_ = pixels;
        flip_ = mode == FillMode::fill ? 0 : ~0ull;
        colour_ = colour;
        rows_ = static_cast<RowRuns*>(mem_alloc(kDisplayHeight * (sizeof(RowRuns) + 1)));
        if (!rows_ || !grow(kFirstRuns)) return false;
        listed_ = reinterpret_cast<uint8_t*>(rows_ + kDisplayHeight);
        std::memset(listed_, 0, kDisplayHeight);
        return true;
    }
    void release() {
        mem_free_if(rows_);
        mem_free_if(block_);
    }

    // Row y's runs, listed now if they were not yet; null when the memory is short.
    const RowRuns* row(int y) {
        if (!listed_[y] && !list_row(y)) return nullptr;
        return &rows_[y];
    }
    Run& run(uint32_t n) { return runs_[n]; }

    // Queues every run of row y that has not been reached yet and meets x_left..x_right, left
    // to right, with `within` when the run lies inside that range. The first is found by
    // counting bits; the search stops at a run beyond the range or at the row's closing mark.
    // Whether a run was new only moves the queue's tail, so the loop has no test on it.
    void reach(int y, int x_left, int x_right, uint32_t within) {
        const RowRuns* r = row(y);
        if (!r) return;
        // Local copies, since a store to a flag byte could change any member as far as the
        // compiler knows.
        Run* const runs = runs_;
        uint32_t* const queue = queue_;
        uint32_t tail = tail_;
        for (uint32_t n = r->first + r->ending_before(x_left); runs[n].left <= x_right; ++n) {
            const uint32_t inside =
                uint32_t(runs[n].left >= x_left) & uint32_t(runs[n].right <= x_right);
            queue[tail] = uint32_t(runs[n].left) | uint32_t(runs[n].right) << kRightShift |
                          uint32_t(y) << kRowShift | (within & -inside);
            tail += 1u - runs[n].reached;
            runs[n].reached = 1;
        }
        tail_ = tail;
    }
    bool pending() const { return head_ < tail_; }
    // Widens the box to every run ever queued; each is filled once taken.
    void widen_to_queued(FillBox& box) const {
        constexpr uint32_t kEnd = (1u << kRightShift) - 1;
        int x_min = box.x_min, x_max = box.x_max, y_min = box.y_min, y_max = box.y_max;
        for (uint32_t i = 0; i < tail_; ++i) {
            const uint32_t entry = queue_[i];
            x_min = std::min(x_min, int(entry & kEnd));
            x_max = std::max(x_max, int(entry >> kRightShift & kEnd));
            y_min = std::min(y_min, int(entry >> kRowShift & 0xFF));
            y_max = std::max(y_max, int(entry >> kRowShift & 0xFF));
        }
        box = FillBox{int16_t(x_min), int16_t(y_min), int16_t(x_max), int16_t(y_max)};
    }
    Queued pop() {
        constexpr uint32_t kEnd = (1u << kRightShift) - 1;
        const uint32_t entry = queue_[head_++];
        return Queued{int(entry >> kRowShift & 0xFF), int(entry & kEnd),
                      int(entry >> kRightShift & kEnd), entry & (kWithinAbove | kWithinBelow)};
    }

  private:
    // Finds the runs of row y from its bits: a run starts on a joining pixel whose left
    // neighbour does not join and ends on one whose right neighbour does not. A run's end may
    // lie in a later word than its start, so its right is filled in after its left.
    [[gnu::noinline]] bool list_row(int y) {
        // No count reaches a byte's 256: a row has at most 160 runs.
        constexpr uint64_t kEveryByte = 0x0101010101010101ull;
        constexpr uint64_t kBytesAbove = kEveryByte << 8;  // shifted to a byte, those after it
        if (capacity_ - size_ <= kMostInRow && !grow(size_ + kMostInRow + 1)) return false;
        const uint8_t* pixels = pixels_ + y * kDisplayWidth;
        RowRuns& r = rows_[y];
        for (int word = 0; word < kRowWords; ++word)
            r.joins[word] = equal_bits(pixels + 64 * word, colour_) ^ flip_;
        Run* const out = runs_ + size_;
        uint64_t starts = 0, ends = 0;
        for (int word = 0; word < kRowWords; ++word) {
            const uint64_t joins = r.joins[word];
            const uint64_t left_in = word > 0 ? r.joins[word - 1] >> 63 : 0;
            const uint64_t right_in = word + 1 < kRowWords ? r.joins[word + 1] << 63 : 0;
            r.starts[word] = joins & ~(joins << 1 | left_in);
            // Each byte of `before` counts the runs starting before its eight pixels.
            uint64_t before = starts * kEveryByte;
            for (uint64_t bits = r.starts[word]; bits; bits &= bits - 1) {
                const int at = std::countr_zero(bits);
                out[starts++] = Run{int16_t(word * 64 + at), 0, 0};
                before += kBytesAbove << (at & 56);
            }
            for (int i = 0; i < 8; ++i) r.starts_before[8 * word + i] = uint8_t(before >> (8 * i));
            for (uint64_t bits = joins & ~(joins >> 1 | right_in); bits; bits &= bits - 1)
                out[ends++].right = int16_t(word * 64 + std::countr_zero(bits));
        }
        r.first = uint16_t(size_);
        out[starts] = Run{kPastRow, kPastRow, 1};
        listed_[y] = 1;
        size_ += uint32_t(starts) + 1;
        return true;
    }

    // Deliberate: the run list grows as the fill reaches more rows instead of holding a fixed
    // number of pending spans, which left parts of large regions unfilled; when the memory is
    // short the rows not yet listed are left unfilled.
    bool grow(uint32_t needed) {
        uint32_t bigger = std::max(capacity_, kFirstRuns / 2);
        while (bigger < needed) bigger *= 2;
        // The queue has a spare entry: reach writes one past the last queued run before it
        // knows whether the run was new.
        const uint32_t bytes = bigger * sizeof(Run) + (bigger + 1) * sizeof(uint32_t);
        auto* block = static_cast<uint8_t*>(mem_alloc(bytes));
        if (!block) return false;
        auto* runs = reinterpret_cast<Run*>(block);
        auto* queue = reinterpret_cast<uint32_t*>(runs + bigger);
        if (block_) {
            std::copy(runs_, runs_ + size_, runs);
            // The runs already taken stay too: the box is found from them at the end.
            std::copy(queue_, queue_ + tail_, queue);
            mem_free(block_);
        }
        block_ = block;
        runs_ = runs;
        queue_ = queue;
        capacity_ = bigger;
        return true;
    }

    const uint8_t* pixels_ = nullptr;
    uint64_t flip_ = 0;
    uint8_t colour_ = 0;
    RowRuns* rows_ = nullptr;    // kDisplayHeight, then the flags below
    uint8_t* listed_ = nullptr;  // kDisplayHeight
    uint8_t* block_ = nullptr;   // the runs and the queue, in one block
    Run* runs_ = nullptr;
    uint32_t* queue_ = nullptr;  // queued runs, one word each
    uint32_t capacity_ = 0, size_ = 0, head_ = 0, tail_ = 0;
};

}  // namespace

std::optional<FillBox> flood_fill(int x, int y, FillMode mode, uint8_t colour, SpanFn span) {
    Runs runs;
    const RowRuns* seed_row = runs.init(undo_screen.pixels, mode, colour) ? runs.row(y) : nullptr;
    if (!seed_row) {
        runs.release();
        return std::nullopt;
    }
    // The seed is always filled; when it does not join, so are the runs touching it on either
    // side, as one span with it.
    int left = x, right = x;
    const uint32_t first = seed_row->first;
    const uint32_t n = first + seed_row->ending_before(x);
    if (runs.run(n).left <= x) {
        runs.run(n).reached = 1;
        left = runs.run(n).left;
        right = runs.run(n).right;
    } else {
        if (n > first && runs.run(n - 1).right == x - 1) {
            runs.run(n - 1).reached = 1;
            left = runs.run(n - 1).left;
        }
        if (runs.run(n).left == x + 1) {
            runs.run(n).reached = 1;
            right = runs.run(n).right;
        }
    }
    // A run lying within the run that reached it meets no other run of that run's row, so that
    // row is not searched again.
    auto fill = [&](int row, int from, int to, uint32_t within) {
        span(row, from, to);
        if (row < kDisplayHeight - 1 && !(within & kWithinBelow))
            runs.reach(row + 1, from, to, kWithinAbove);
        if (row > 0 && !(within & kWithinAbove)) runs.reach(row - 1, from, to, kWithinBelow);
    };
    fill(y, left, right, 0);
    while (runs.pending()) {
        const Queued run = runs.pop();
        fill(run.y, run.left, run.right, run.within);
    }
    FillBox box{int16_t(left), int16_t(y), int16_t(right), int16_t(y)};
    runs.widen_to_queued(box);
    runs.release();
    return box;
}

}  // namespace kx
