// The flood fill against a plain pixel-at-a-time span fill on random pictures: the same spans,
// handed over in the same order, and the same box.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <deque>
#include <vector>

#include "raster/fills.h"
#include "raster/screen.h"
#include "support/test_env.h"

namespace kx {
namespace {

struct Span {
    int y, left, right;
    bool operator==(const Span&) const = default;
};

// The fill as first written: a queue of spans, each extended a pixel at a time, popped spans
// that start on a filled pixel passed over.
std::vector<Span> reference_fill(const uint8_t* px, int sx, int sy, FillMode mode, uint8_t c) {
    auto matches = [&](int x, int y) { return (px[y * 320 + x] == c) == (mode == FillMode::fill); };
    std::vector<uint8_t> filled(64000, 0);
    std::vector<Span> out;
    std::deque<Span> queue{{sy, sx, sx}};
    auto push_runs = [&](int y, int l, int r) {
        for (int x = l; x <= r;) {
            while (x <= r && !matches(x, y)) ++x;
            if (x > r) break;
            const int start = x;
            while (x <= r && matches(x, y)) ++x;
            queue.push_back({y, start, x - 1});
        }
    };
    while (!queue.empty()) {
        Span s = queue.front();
        queue.pop_front();
        if (filled[s.y * 320 + s.left]) continue;
        while (s.left > 0 && matches(s.left - 1, s.y)) --s.left;
        while (s.right < 319 && matches(s.right + 1, s.y)) ++s.right;
        for (int x = s.left; x <= s.right; ++x) filled[s.y * 320 + x] = 1;
        out.push_back(s);
        if (s.y < 199) push_runs(s.y + 1, s.left, s.right);
        if (s.y > 0) push_runs(s.y - 1, s.left, s.right);
    }
    return out;
}

struct Case {
    uint32_t seed;
    int colours;  // pixels take colours 0..colours-1
    int block;    // in blocks of this many pixels across, so regions have runs of all lengths
    FillMode mode;
};

constexpr std::array kCases{
    Case{1, 2, 1, FillMode::fill},    Case{2, 2, 3, FillMode::fill},
    Case{3, 3, 1, FillMode::fill_to}, Case{4, 2, 7, FillMode::fill_to},
    Case{5, 4, 9, FillMode::fill},    Case{6, 2, 17, FillMode::fill},
    Case{7, 1, 1, FillMode::fill},    Case{8, 3, 5, FillMode::fill_to},
    // Runs meeting and crossing the 64-pixel words of the fill's bit rows.
    Case{9, 2, 64, FillMode::fill},   Case{10, 3, 70, FillMode::fill_to},
};

TEST(FloodFillRandom, SameSpansInTheSameOrderAsAPixelAtATimeFill) {
    test::ensure_arena();
    ASSERT_TRUE(screens_init());
    for (const Case& k : kCases) {
        uint32_t s = k.seed * 2654435761u + 1;
        auto next = [&] {
            s = s * 1664525u + 1013904223u;
            return s >> 8;
        };
        for (int y = 0; y < 200; ++y) {
            for (int x = 0; x < 320; x += k.block) {
                const uint8_t v = uint8_t(next() % uint32_t(k.colours) + 40);
                for (int i = x; i < std::min(x + k.block, 320); ++i)
                    undo_screen.pixels[y * 320 + i] = v;
            }
        }
        for (int seed_try = 0; seed_try < 6; ++seed_try) {
            const int sx = int(next() % 320), sy = int(next() % 200);
            const uint8_t colour = k.mode == FillMode::fill ? undo_screen.pixels[sy * 320 + sx]
                                                            : uint8_t(40 + next() % 2);
            std::vector<Span> got;
            const auto box = flood_fill(sx, sy, k.mode, colour, [&](int y, int l, int r) {
                got.push_back({y, l, r});
            });
            const std::vector<Span> want =
                reference_fill(undo_screen.pixels, sx, sy, k.mode, colour);
            ASSERT_TRUE(box.has_value());
            ASSERT_EQ(got, want) << "seed " << k.seed << " at " << sx << "," << sy;
            int x0 = sx, x1 = sx, y0 = sy, y1 = sy;
            for (const Span& sp : want) {
                x0 = std::min(x0, sp.left);
                x1 = std::max(x1, sp.right);
                y0 = std::min(y0, sp.y);
                y1 = std::max(y1, sp.y);
            }
            EXPECT_EQ(box->x_min, x0);
            EXPECT_EQ(box->x_max, x1);
            EXPECT_EQ(box->y_min, y0);
            EXPECT_EQ(box->y_max, y1);
        }
    }
}

// Odd rows open, even rows open only at even columns: rows of the most runs a row can have
// (160 one-pixel runs, the last at the row's end), more runs in all than the fill's first list
// holds. Seeds on open pixels, on a closed one and at both ends of a row.
TEST(FloodFillRandom, RowsOfTheMostRunsInTheSameOrder) {
    test::ensure_arena();
    ASSERT_TRUE(screens_init());
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 320; ++x)
            undo_screen.pixels[y * 320 + x] = uint8_t(y % 2 == 1 || x % 2 == 0 ? 40 : 41);
    struct Seed {
        int x, y;
        FillMode mode;
    };
    constexpr std::array kSeeds{Seed{0, 100, FillMode::fill}, Seed{318, 0, FillMode::fill},
                                Seed{1, 0, FillMode::fill_to}, Seed{319, 199, FillMode::fill},
                                Seed{160, 51, FillMode::fill_to}};
    for (const Seed& k : kSeeds) {
        const uint8_t colour = k.mode == FillMode::fill ? undo_screen.pixels[k.y * 320 + k.x] : 41;
        std::vector<Span> got;
        const auto box = flood_fill(k.x, k.y, k.mode, colour, [&](int y, int l, int r) {
            got.push_back({y, l, r});
        });
        ASSERT_TRUE(box.has_value());
        EXPECT_EQ(got, reference_fill(undo_screen.pixels, k.x, k.y, k.mode, colour))
            << "seed at " << k.x << "," << k.y;
    }
}

}  // namespace
}  // namespace kx
