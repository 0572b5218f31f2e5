// The seed flood fill over the undo screen, in both modes.
#include <gtest/gtest.h>

#include <cstring>
#include <deque>
#include <functional>
#include <vector>

#include "base/memory.h"
#include "raster/fills.h"
#include "raster/screen.h"
#include "support/test_env.h"

namespace kx {
namespace {

class FloodFill : public testing::Test {
protected:
    void SetUp() override {
        test::ensure_arena();
        ASSERT_TRUE(screens_init());
        paint([](int, int) { return 0; });
    }

    // Sets every undo screen pixel to colour(x, y).
    void paint(const std::function<int(int, int)>& colour) {
        for (int y = 0; y < 200; ++y)
            for (int x = 0; x < 320; ++x) undo_screen.pixels[y * 320 + x] = uint8_t(colour(x, y));
    }
    void set(int x, int y, int v) { undo_screen.pixels[y * 320 + x] = uint8_t(v); }
    // A one-pixel outline of the box with corners (x0, y0) and (x1, y1).
    void outline(int x0, int y0, int x1, int y1, int v) {
        for (int x = x0; x <= x1; ++x) {
            set(x, y0, v);
            set(x, y1, v);
        }
        for (int y = y0; y <= y1; ++y) {
            set(x0, y, v);
            set(x1, y, v);
        }
    }

    // Runs the fill, counting how often each pixel is handed to the span function.
    std::optional<FillBox> run(int x, int y, FillMode mode, uint8_t colour) {
        times.assign(64000, 0);
        spans = 0;
        return flood_fill(x, y, mode, colour, [&](int row, int left, int right) {
            ++spans;
            ASSERT_TRUE(row >= 0 && row < 200 && left >= 0 && right < 320 && left <= right);
            for (int i = left; i <= right; ++i) ++times[row * 320 + i];
        });
    }

    // The pixels four-connected to the seed through pixels that match, found independently.
    std::vector<uint8_t> reference(int sx, int sy, const std::function<bool(int, int)>& match) {
        std::vector<uint8_t> in(64000, 0);
        std::deque<std::pair<int, int>> todo{{sx, sy}};
        in[sy * 320 + sx] = 1;
        while (!todo.empty()) {
            auto [x, y] = todo.front();
            todo.pop_front();
            const int next[4][2] = {{x - 1, y}, {x + 1, y}, {x, y - 1}, {x, y + 1}};
            for (auto [nx, ny] : next) {
                if (nx < 0 || nx >= 320 || ny < 0 || ny >= 200 || in[ny * 320 + nx]) continue;
                if (!match(nx, ny)) continue;
                in[ny * 320 + nx] = 1;
                todo.emplace_back(nx, ny);
            }
        }
        return in;
    }

    void expect_filled_exactly(const std::vector<uint8_t>& expected) {
        for (int i = 0; i < 64000; ++i) {
            ASSERT_EQ(times[i], expected[i]) << "pixel " << i % 320 << "," << i / 320;
        }
    }

    std::vector<uint8_t> times;
    int spans = 0;
};

bool same_box(const FillBox& b, int x0, int y0, int x1, int y1) {
    return b.x_min == x0 && b.y_min == y0 && b.x_max == x1 && b.y_max == y1;
}

// 1 for every pixel of the box with corners (x0, y0) and (x1, y1), 0 elsewhere.
std::vector<uint8_t> box_mask(int x0, int y0, int x1, int y1) {
    std::vector<uint8_t> mask(64000, 0);
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) mask[y * 320 + x] = 1;
    return mask;
}

TEST_F(FloodFill, FillsTheInsideOfABorder) {
    outline(10, 10, 20, 20, 5);
    const auto box = run(15, 15, FillMode::fill, 0);
    ASSERT_TRUE(box);
    EXPECT_TRUE(same_box(*box, 11, 11, 19, 19));
    expect_filled_exactly(box_mask(11, 11, 19, 19));
    EXPECT_EQ(spans, 9);
    EXPECT_EQ(mem_allocated_blocks(), 1u);  // only the undo store is left
}

TEST_F(FloodFill, FillsTheWholeScreenOnce) {
    const auto box = run(160, 100, FillMode::fill, 0);
    ASSERT_TRUE(box);
    EXPECT_TRUE(same_box(*box, 0, 0, 319, 199));
    expect_filled_exactly(std::vector<uint8_t>(64000, 1));
    EXPECT_EQ(spans, 200);
}

TEST_F(FloodFill, OnePixelHoleFillsOnlyThatPixel) {
    paint([](int, int) { return 3; });
    set(50, 50, 7);
    const auto box = run(50, 50, FillMode::fill, 7);
    ASSERT_TRUE(box);
    EXPECT_TRUE(same_box(*box, 50, 50, 50, 50));
    expect_filled_exactly(box_mask(50, 50, 50, 50));
}

TEST_F(FloodFill, CheckerboardStopsAtDiagonals) {
    // Four-connected: no neighbour of the seed across an edge has its colour.
    paint([](int x, int y) { return (x + y) % 2 ? 2 : 1; });
    const auto box = run(10, 10, FillMode::fill, 1);
    ASSERT_TRUE(box);
    EXPECT_TRUE(same_box(*box, 10, 10, 10, 10));
    expect_filled_exactly(box_mask(10, 10, 10, 10));

    // A larger board of 2 by 2 squares: a square joins none of its diagonal neighbours.
    paint([](int x, int y) { return (x / 2 + y / 2) % 2 ? 2 : 1; });
    const auto square = run(5, 5, FillMode::fill, 1);
    ASSERT_TRUE(square);
    EXPECT_TRUE(same_box(*square, 4, 4, 5, 5));
}

TEST_F(FloodFill, FillToStopsAtTheBoundaryColour) {
    // A box outlined in 9 with a mixture of colours inside, one of them a stray 9 dot.
    paint([](int x, int y) { return (x * 7 + y * 3) % 5; });
    outline(90, 50, 110, 70, 9);
    set(100, 60, 9);
    const auto box = run(95, 55, FillMode::fill_to, 9);
    ASSERT_TRUE(box);
    EXPECT_TRUE(same_box(*box, 91, 51, 109, 69));
    std::vector<uint8_t> inside = box_mask(91, 51, 109, 69);
    inside[60 * 320 + 100] = 0;
    expect_filled_exactly(inside);
}

TEST_F(FloodFill, FillToSeededOnTheBoundaryStillFillsTheSeed) {
    // All boundary colour but four pixels; the seed (100, 60) is on the boundary. Its own
    // pixel fills, and so do the non-boundary pixels joined to it sideways and what they
    // reach; (97, 60) is not joined.
    paint([](int, int) { return 9; });
    set(101, 60, 0);
    set(102, 60, 0);
    set(102, 61, 0);
    set(97, 60, 0);
    const auto box = run(100, 60, FillMode::fill_to, 9);
    ASSERT_TRUE(box);
    EXPECT_TRUE(same_box(*box, 100, 60, 102, 61));
    std::vector<uint8_t> expected(64000, 0);
    for (int x = 100; x <= 102; ++x) expected[60 * 320 + x] = 1;
    expected[61 * 320 + 102] = 1;
    expect_filled_exactly(expected);

    // Surrounded by boundary on all sides: only the seed.
    paint([](int, int) { return 9; });
    const auto alone = run(0, 0, FillMode::fill_to, 9);
    ASSERT_TRUE(alone);
    EXPECT_TRUE(same_box(*alone, 0, 0, 0, 0));
}

TEST_F(FloodFill, TestsTheUndoScreenNotWhatTheSpansDraw) {
    // The display starts as a copy of the undo screen and the span function paints each span
    // there in the boundary colour; the fill still finds the whole region of the undo screen.
    for (int i = 0; i < 320; ++i) set(i, 100, 4);
    std::memcpy(display_screen.pixels, undo_screen.pixels, 64000);
    int spans_seen = 0;
    const auto box = flood_fill(5, 5, FillMode::fill_to, 4, [&](int y, int l, int r) {
        ++spans_seen;
        std::memset(display_screen.pixels + y * 320 + l, 4, size_t(r - l + 1));
    });
    ASSERT_TRUE(box);
    EXPECT_TRUE(same_box(*box, 0, 0, 319, 99));
    EXPECT_EQ(spans_seen, 100);
    for (int i = 0; i < 320 * 100; ++i) ASSERT_EQ(display_screen.pixels[i], 4) << i;
}

TEST_F(FloodFill, LargeFrontierIsNotLost) {
    // Even rows are open only at even columns, odd rows are open: starting from a single
    // pixel of an even row, each open row pushes back 160 one-pixel spans above and below,
    // more than a ring of 1024 pending spans holds.
    const auto open = [](int x, int y) { return y % 2 == 1 || x % 2 == 0; };
    paint([&](int x, int y) { return open(x, y) ? 0 : 6; });
    const auto box = run(0, 100, FillMode::fill, 0);
    ASSERT_TRUE(box);
    EXPECT_TRUE(same_box(*box, 0, 0, 319, 199));
    expect_filled_exactly(reference(0, 100, open));
}

TEST_F(FloodFill, MazeMatchesAnIndependentFill) {
    // A pseudo-random picture of two colours, compared with a pixel-by-pixel fill.
    uint32_t state = 12345;
    std::vector<uint8_t> picture(64000);
    for (uint8_t& p : picture) {
        state = state * 1103515245u + 12345u;
        p = (state >> 16) % 10 < 6 ? 0 : 1;
    }
    paint([&](int x, int y) { return picture[y * 320 + x]; });
    set(160, 100, 0);
    const auto box = run(160, 100, FillMode::fill, 0);
    ASSERT_TRUE(box);
    const auto expected =
        reference(160, 100, [&](int x, int y) { return picture[y * 320 + x] == 0; });
    expect_filled_exactly(expected);
    int x0 = 320, y0 = 200, x1 = -1, y1 = -1;
    for (int i = 0; i < 64000; ++i) {
        if (!expected[i]) continue;
        x0 = std::min(x0, i % 320);
        x1 = std::max(x1, i % 320);
        y0 = std::min(y0, i / 320);
        y1 = std::max(y1, i / 320);
    }
    EXPECT_TRUE(same_box(*box, x0, y0, x1, y1));
}

TEST_F(FloodFill, NothingIsFilledWhenMemoryIsShort) {
    // Room for neither working block, then room for the visited bitmap but not the queue.
    for (uint32_t left : {7000u, 11000u}) {
        SCOPED_TRACE(left);
        // The arena is bigger than one request may be, so it is taken in several.
        std::vector<void*> hogs;
        while (mem_largest_free() * 16 > kLargestRequest) hogs.push_back(mem_alloc(kLargestRequest));
        hogs.push_back(mem_alloc(mem_largest_free() * 16 - left));
        ASSERT_NE(hogs.back(), nullptr);
        const uint32_t blocks = mem_allocated_blocks();
        const uint32_t free_before = mem_free_total();
        EXPECT_FALSE(run(5, 5, FillMode::fill, 0));
        EXPECT_EQ(spans, 0);
        EXPECT_EQ(mem_allocated_blocks(), blocks);
        EXPECT_EQ(mem_free_total(), free_before);
        for (void* hog : hogs) mem_free(hog);
    }
}

TEST_F(FloodFill, ShortOfMemoryPartWayStopsCleanly) {
    // Room to start but not to list the thousands of runs of the rows open at every other
    // pixel: the fill stops short, hands over only runs of the region, each pixel at most once,
    // and gives back all it took.
    const auto open = [](int x, int y) { return y % 2 == 1 || x % 2 == 0; };
    paint([&](int x, int y) { return open(x, y) ? 0 : 6; });
    std::vector<void*> hogs;
    while (mem_largest_free() * 16 > kLargestRequest) hogs.push_back(mem_alloc(kLargestRequest));
    hogs.push_back(mem_alloc(mem_largest_free() * 16 - 50000));
    ASSERT_NE(hogs.back(), nullptr);
    const uint32_t blocks = mem_allocated_blocks();
    const uint32_t free_before = mem_free_total();
    const auto box = run(0, 100, FillMode::fill, 0);
    ASSERT_TRUE(box);
    EXPECT_GT(spans, 0);
    const std::vector<uint8_t> region = reference(0, 100, open);
    for (int i = 0; i < 64000; ++i) ASSERT_LE(times[i], region[i]) << "pixel " << i;
    EXPECT_EQ(mem_allocated_blocks(), blocks);
    EXPECT_EQ(mem_free_total(), free_before);
    for (void* hog : hogs) mem_free(hog);
}

}  // namespace
}  // namespace kx
