// The line, circle and disc steppers and the line sampler: exact visiting orders.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "raster/steppers.h"

namespace kx {
namespace {

using Points = std::vector<std::pair<int, int>>;

// Collects the points in the order they are plotted, repeats included, so comparing two lists
// checks the walk itself and not just the set of pixels.
Points line(int x0, int y0, int x1, int y1) {
    Points out;
    line_points(x0, y0, x1, y1, [&](int x, int y) { out.emplace_back(x, y); });
    return out;
}

TEST(LinePoints, VisitsEveryPixelFromTheLeftEnd) {
    const struct {
        const char* name;
        int x0, y0, x1, y1;
        Points expected;
    } cases[] = {
        {"shallow down", 0, 0, 4, 2, {{0, 0}, {1, 1}, {2, 1}, {3, 2}, {4, 2}}},
        {"the same line given backwards", 4, 2, 0, 0, {{0, 0}, {1, 1}, {2, 1}, {3, 2}, {4, 2}}},
        {"shallow up", 0, 4, 4, 2, {{0, 4}, {1, 3}, {2, 3}, {3, 2}, {4, 2}}},
        {"shallow up backwards", 4, 2, 0, 4, {{0, 4}, {1, 3}, {2, 3}, {3, 2}, {4, 2}}},
        {"steep", 0, 0, 1, 5, {{0, 0}, {0, 1}, {0, 2}, {1, 3}, {1, 4}, {1, 5}}},
        // (1 - 4) / 2 truncates to -1; rounding down would step x one row later.
        {"steep, odd error", 0, 0, 1, 4, {{0, 0}, {0, 1}, {1, 2}, {1, 3}, {1, 4}}},
        {"single point", 3, 3, 3, 3, {{3, 3}}},
        {"vertical down", 2, 1, 2, 6, {{2, 1}, {2, 2}, {2, 3}, {2, 4}, {2, 5}, {2, 6}}},
        {"vertical up", 2, 6, 2, 1, {{2, 6}, {2, 5}, {2, 4}, {2, 3}, {2, 2}, {2, 1}}},
        {"horizontal backwards", 5, 0, 1, 0, {{1, 0}, {2, 0}, {3, 0}, {4, 0}, {5, 0}}},
        {"diagonal", -2, 3, 1, 0, {{-2, 3}, {-1, 2}, {0, 1}, {1, 0}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(line(c.x0, c.y0, c.x1, c.y1), c.expected);
    }
}

// With the right ends, max(dx, dy) + 1 points and no step longer than one on either axis, each
// step has to advance along the longer axis, which rules out gaps and repeated pixels. To (319,
// 199), dx is 309 and dy 179, so 310 points are due.
TEST(LinePoints, LongLinesKeepTheirEndsAndCount) {
    for (auto [x1, y1] : {std::pair{319, 199}, {-300, 17}, {5, -190}, {250, 249}}) {
        SCOPED_TRACE(testing::Message() << x1 << "," << y1);
        const Points p = line(10, 20, x1, y1);
        const int dx = std::abs(x1 - 10), dy = std::abs(y1 - 20);
        // Fatal on a mismatch, because front() and back() below need a list that is not empty.
        ASSERT_EQ(int(p.size()), std::max(dx, dy) + 1);
        // (5, -190) lies left of x 10, so that walk runs from there back to (10, 20).
        const auto left = x1 < 10 ? std::pair{x1, y1} : std::pair{10, 20};
        const auto right = x1 < 10 ? std::pair{10, 20} : std::pair{x1, y1};
        EXPECT_EQ(p.front(), left);
        EXPECT_EQ(p.back(), right);
        for (size_t i = 1; i < p.size(); ++i) {  // eight-connected, one step at a time
            EXPECT_LE(std::abs(p[i].first - p[i - 1].first), 1);
            EXPECT_LE(std::abs(p[i].second - p[i - 1].second), 1);
        }
    }
}

// A plot function of the kind inks provide: a plain function on 16-bit coordinates.
Points plotted_by_function;
void plot_into_list(int16_t x, int16_t y) { plotted_by_function.emplace_back(x, y); }

TEST(LinePoints, TakesPlainFunctionsAndFunctionPointers) {
    plotted_by_function.clear();
    line_points(0, 0, 2, 0, plot_into_list);
    void (*pointer)(int16_t, int16_t) = plot_into_list;
    const PlotFn kept = pointer;  // keeps the pointer itself, not a reference to the variable
    // Had kept referred to the variable, the next call would go through a null pointer.
    pointer = nullptr;
    line_points(5, 5, 5, 6, kept);
    EXPECT_EQ(plotted_by_function, (Points{{0, 0}, {1, 0}, {2, 0}, {5, 5}, {5, 6}}));
}

Points circle(int cx, int cy, int r) {
    Points out;
    circle_points(cx, cy, r, [&](int x, int y) { out.emplace_back(x, y); });
    return out;
}

// Each quadrant step (xo, yo) is plotted at +x+y, +x-y, -x+y, -x-y.
Points mirrored(int cx, int cy, const Points& steps) {
    // Repeats are kept: with yo = 0, the step (3, 0) gives (cx + 3, cy) twice and (cx - 3, cy)
    // twice, and the stepper has to match that call for call.
    Points out;
    for (auto [xo, yo] : steps) {
        out.emplace_back(cx + xo, cy + yo);
        out.emplace_back(cx + xo, cy - yo);
        out.emplace_back(cx - xo, cy + yo);
        out.emplace_back(cx - xo, cy - yo);
    }
    return out;
}

TEST(CirclePoints, StepsOneQuadrantAndMirrorsIt) {
    EXPECT_EQ(circle(10, 20, 0), mirrored(10, 20, {{0, 0}}));  // the centre four times
    EXPECT_EQ(circle(0, 0, 1), mirrored(0, 0, {{1, 0}, {0, 0}}));
    // The error starts at -3 / 2 = -1, truncated toward zero.
    EXPECT_EQ(circle(50, 60, 3),
              mirrored(50, 60, {{3, 0}, {3, 1}, {2, 1}, {2, 2}, {1, 2}, {1, 3}, {0, 3}}));
}

using Spans = std::vector<std::array<int, 3>>;

// Each entry is row, left end, right end, and both ends belong to the span: radius 0 at (7, 9)
// gives {9, 7, 7}, one pixel wide.
Spans disc(int cx, int cy, int r) {
    Spans out;
    circle_spans(cx, cy, r, [&](int y, int l, int rr) { out.push_back({y, l, rr}); });
    return out;
}

TEST(CircleSpans, CentreRowThenPairsBelowAndAbove) {
    EXPECT_EQ(disc(7, 9, 0), (Spans{{9, 7, 7}}));
    EXPECT_EQ(disc(100, 50, 2),
              (Spans{{50, 98, 102}, {51, 98, 102}, {49, 98, 102}, {52, 99, 101}, {48, 99, 101}}));
    // -3 >> 1 = -2, rounded down, so the third row keeps the full half-width.
    EXPECT_EQ(disc(0, 0, 3), (Spans{{0, -3, 3},
                                    {1, -3, 3},
                                    {-1, -3, 3},
                                    {2, -3, 3},
                                    {-2, -3, 3},
                                    {3, -2, 2},
                                    {-3, -2, 2}}));
}

// Having 2r + 1 spans with no row used twice means that each row from -r to r is covered once.
TEST(CircleSpans, EveryRowOnceAndSymmetric) {
    for (int r : {1, 4, 9, 30, 99}) {
        SCOPED_TRACE(r);
        const Spans spans = disc(0, 0, r);
        ASSERT_EQ(int(spans.size()), 2 * r + 1);
        // Row y is kept at index y + r, so rows -r to r fill 0 to 2r; -1 marks a row not yet seen.
        std::vector<int> width(2 * r + 1, -1);
        for (const auto& s : spans) {
            ASSERT_EQ(s[1], -s[2]);
            ASSERT_EQ(width[s[0] + r], -1) << "row " << s[0] << " twice";
            width[s[0] + r] = s[2];
        }
        for (int y = 1; y <= r; ++y) {
            EXPECT_EQ(width[r + y], width[r - y]);
            EXPECT_LE(width[r + y], width[r + y - 1]);  // narrowing away from the centre
        }
        // Together with the narrowing checked above, this keeps every row within the radius.
        EXPECT_EQ(width[r], r);
    }
}

// The first sample is the start pixel, but the last one need not be the end pixel: three samples
// up column 5 from y 7 to y 1 read rows 7, 4 and 2. A single sample reads just the start, 8 * 4 +
// 3 = 35.
TEST(SampleLine, SpreadsSamplesEvenlyWithBothEnds) {
    // An 8 by 8 source whose pixel (x, y) is 8y + x.
    uint8_t src[64];
    // A pixel's value is its own offset, so a wrong sample tells where it was read: 26 is row 3,
    // column 2.
    for (int i = 0; i < 64; ++i) src[i] = uint8_t(i);
    const struct {
        const char* name;
        int n, x0, y0, x1, y1;
        std::vector<int> expected;
    } cases[] = {
        {"n smaller than the line skips", 4, 0, 0, 7, 0, {0, 3, 5, 7}},
        {"n equal to the line reads each once", 8, 0, 0, 7, 0, {0, 1, 2, 3, 4, 5, 6, 7}},
        {"n larger repeats", 16, 0, 0, 7, 0,
         {0, 0, 1, 1, 2, 2, 3, 3, 4, 4, 5, 5, 6, 6, 7, 7}},
        {"backwards", 4, 7, 0, 0, 0, {7, 4, 2, 0}},
        {"down a column", 4, 2, 0, 2, 7, {2, 26, 42, 58}},
        {"up a column, steps not dividing evenly", 3, 5, 7, 5, 1, {61, 37, 21}},
        {"diagonal", 4, 0, 0, 3, 3, {0, 9, 18, 27}},
        {"one sample", 1, 3, 4, 6, 6, {35}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The extra byte catches a write past n samples. 0xEE is above the largest source value,
        // 63, so a sample left unwritten shows up as well.
        std::vector<uint8_t> dst(c.n + 1, 0xEE);
        sample_line(src, 8, dst.data(), c.n, c.x0, c.y0, c.x1, c.y1);
        for (int i = 0; i < c.n; ++i) EXPECT_EQ(dst[i], c.expected[i]) << "sample " << i;
        EXPECT_EQ(dst[c.n], 0xEE);
    }
}

}  // namespace
}  // namespace kx
