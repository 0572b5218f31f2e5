#include "flic/pack_bounds.h"

#include <algorithm>
#include <cstring>

#include "raster/byte_words.h"

namespace kx {
namespace {

// The counts look at sixteen pixels at a time, in the vector types GCC and Clang both know
// (SSE2 on x86-64, 128-bit SIMD in the browser, plain words elsewhere). A comparison gives 0xFF
// in a lane where it holds; subtracting it adds one to the lane's count.
using Lanes = uint8_t __attribute__((vector_size(16)));
using LaneWords = uint64_t __attribute__((vector_size(16)));
constexpr int kLanes = 16;
constexpr Lanes kLaneIndex = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15};

// The same bytes seen as another vector type (the browser build's library has no std::bit_cast).
template <class To, class From>
To same_bits(const From& from) {
    static_assert(sizeof(To) == sizeof(From));
    To to;
    std::memcpy(&to, &from, sizeof to);
    return to;
}

Lanes load_lanes(const uint8_t* p) {
    Lanes v;
    std::memcpy(&v, p, sizeof v);
    return v;
}

// Lane counts are added up after at most this many rounds: eight lanes of 31 fit in a byte, so
// the sum of a word's bytes by multiplication never carries.
constexpr int kMostRounds = 31;

int lane_sum(Lanes counts) {
    const LaneWords words = same_bits<LaneWords>(counts);
    return int((words[0] * kByteLowBits) >> 56) + int((words[1] * kByteLowBits) >> 56);
}

// The number of positions 0..count-1 that `marks(i)` marks among the sixteen from i. Needs
// count >= 16: the positions past the last whole sixteen are counted from the sixteen that end
// at count, leaving out those already counted.
template <class Marks>
int count_marked(int count, Marks marks) {
    const int whole = count / kLanes;
    int total = 0;
    for (int done = 0; done < whole;) {
        const int rounds = std::min(whole - done, kMostRounds);
        Lanes counts{};
        // Unrolled, the loop's own counting no longer costs as much as the comparisons.
#pragma GCC unroll 4
        for (int round = 0; round < rounds; ++round) counts -= marks((done + round) * kLanes);
        total += lane_sum(counts);
        done += rounds;
    }
    if (whole * kLanes == count) return total;
    const int from = count - kLanes;
    const Lanes not_counted = same_bits<Lanes>(kLaneIndex >= uint8_t(whole * kLanes - from));
    return total + lane_sum(-(marks(from) & not_counted));
}

// Pixels 0..width-2 of a changed line that cost no byte of their own: unchanged, or equal to
// the next pixel of the new line.
int cheap_delta_pixels(const uint8_t* old_line, const uint8_t* new_line, int width) {
    const int count = width - 1;
    if (count < kLanes) {
        int cheap = 0;
        for (int i = 0; i < count; ++i)
            cheap += old_line[i] == new_line[i] || new_line[i] == new_line[i + 1];
        return cheap;
    }
    return count_marked(count, [&](int i) {
        const Lanes now = load_lanes(new_line + i);
        return same_bits<Lanes>((load_lanes(old_line + i) == now) |
                                    (now == load_lanes(new_line + i + 1)));
    });
}

// Pixels 0..width-2 of a line that equal the next pixel.
int repeated_pixels(const uint8_t* line, int width) {
    const int count = width - 1;
    if (count < kLanes) {
        int repeated = 0;
        for (int i = 0; i < count; ++i) repeated += line[i] == line[i + 1];
        return repeated;
    }
    return count_marked(count, [&](int i) {
        return same_bits<Lanes>(load_lanes(line + i) == load_lanes(line + i + 1));
    });
}

// Adds up the least sizes of the lines of a picture, one line at a time, until the sum reaches
// the limit (true) or the lines left, each at most `most_per_line`, could no longer bring it
// there (false).
template <class LineBytes>
bool lines_surely_reach(int first, int height, uint32_t most_per_line, uint32_t limit,
                        LineBytes line_bytes) {
    uint64_t least = 0;
    for (int y = first; y < height; ++y) {
        if (least + uint64_t(height - y) * most_per_line < limit) return false;
        least += line_bytes(y);
        if (least >= limit) return true;
    }
    return false;
}

}  // namespace

uint32_t least_line_delta_bytes(const uint8_t* old_line, const uint8_t* new_line, int width) {
    const bool last_changed = old_line[width - 1] != new_line[width - 1];
    return 3 + uint32_t(width - 1 - cheap_delta_pixels(old_line, new_line, width)) + last_changed;
}

uint32_t least_byte_run_bytes(const uint8_t* line, int width) {
    return 3 + uint32_t(width - 1 - repeated_pixels(line, width));
}

bool line_delta_surely_reaches(const uint8_t* old_pixels, const uint8_t* new_pixels, int first,
                               int width, int height, uint32_t limit) {
    return lines_surely_reach(first, height, uint32_t(width) + 3, limit, [&](int y) {
        const uint8_t* old_line = old_pixels + size_t(y) * size_t(width);
        const uint8_t* new_line = new_pixels + size_t(y) * size_t(width);
        return std::memcmp(old_line, new_line, size_t(width)) == 0
                   ? 1u
                   : least_line_delta_bytes(old_line, new_line, width);
    });
}

bool byte_run_surely_reaches(const uint8_t* pixels, int width, int height, uint32_t limit) {
    return lines_surely_reach(0, height, uint32_t(width) + 2, limit, [&](int y) {
        return least_byte_run_bytes(pixels + size_t(y) * size_t(width), width);
    });
}

}  // namespace kx
