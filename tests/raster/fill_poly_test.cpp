// The even-odd polygon fill.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "base/memory.h"
#include "raster/fills.h"
#include "raster/steppers.h"
#include "support/test_env.h"

namespace kx {
namespace {

// A ring of points that lives as long as the test needs it.
struct Ring {
    std::vector<PolyPoint> points;
    Poly poly;

    explicit Ring(std::initializer_list<std::pair<int, int>> xy) : points(xy.size()) {
        size_t i = 0;
        for (auto [x, y] : xy) {
            points[i].x = int16_t(x);
            points[i].y = int16_t(y);
            ++i;
        }
        for (size_t k = 0; k < points.size(); ++k) points[k].next = &points[(k + 1) % points.size()];
        poly.count = int16_t(points.size());
        poly.points = points.data();
    }
};

struct Result {
    std::map<std::pair<int, int>, int> plots;  // how often each pixel was plotted
    std::vector<OutlineBrush> outlines;
    size_t plots_before_outline = 0;
    std::set<std::pair<int, int>> outline_pixels;  // the outline drawn with line_points

    bool filled(int x, int y) const { return plots.count({x, y}) != 0; }
    // The filled columns of one row, as runs "a..b" separated by spaces.
    std::string row(int y) const {
        std::string s;
        int start = 0, last = -1000000;
        auto flush = [&] {
            if (last < start) return;
            if (!s.empty()) s += ' ';
            s += std::to_string(start) + ".." + std::to_string(last);
        };
        for (const auto& [p, n] : plots) {
            if (p.second != y) continue;
            if (p.first != last + 1) {
                flush();
                start = p.first;
            }
            last = p.first;
        }
        flush();
        return s;
    }
};

Result fill(const Ring& ring) {
    Result r;
    size_t plotted = 0;
    fill_poly(
        ring.poly,
        [&](int x, int y) {
            ++r.plots[{x, y}];
            ++plotted;
        },
        [&](const Poly& poly, OutlineBrush brush) {
            r.outlines.push_back(brush);
            r.plots_before_outline = plotted;
            const PolyPoint* p = poly.points;
            for (int i = 0; i < poly.count; ++i, p = p->next) {
                line_points(p->x, p->y, p->next->x, p->next->y,
                            [&](int x, int y) { r.outline_pixels.insert({x, y}); });
            }
        });
    for (const auto& [p, n] : r.plots) EXPECT_EQ(n, 1) << "plotted twice: " << p.first << "," << p.second;
    return r;
}

TEST(FillPoly, TriangleFillsBetweenItsEdgesAndLeavesTheExtremesToTheOutline) {
    test::ensure_arena();
    const Result r = fill(Ring{{10, 10}, {30, 10}, {20, 30}});
    EXPECT_EQ(r.row(10), "");  // the flat top
    EXPECT_EQ(r.row(30), "");  // the bottom vertex
    const struct {
        int y;
        const char* runs;
    } rows[] = {{11, "11..30"}, {12, "11..29"}, {20, "15..25"}, {28, "19..21"}, {29, "20..21"}};
    for (const auto& row : rows) EXPECT_EQ(r.row(row.y), row.runs) << "row " << row.y;
    for (int y = 11; y <= 29; ++y) {
        EXPECT_EQ(r.row(y).find(' '), std::string::npos) << "row " << y << " is one run";
    }
    ASSERT_EQ(r.outlines, std::vector<OutlineBrush>{OutlineBrush::one_pixel});
    EXPECT_EQ(r.plots_before_outline, r.plots.size());  // the outline comes last
    EXPECT_EQ(mem_allocated_blocks(), 0u);              // the bitmap is freed
}

TEST(FillPoly, ConcavePolygonLeavesItsNotchOpen) {
    test::ensure_arena();
    // A U: the notch between x = 3 and x = 7 is open from row 3 down.
    const Result r = fill(Ring{{20, 20}, {30, 20}, {30, 30}, {27, 30}, {27, 23}, {23, 23},
                               {23, 30}, {20, 30}});
    EXPECT_EQ(r.row(20), "");
    for (int y = 21; y <= 23; ++y) EXPECT_EQ(r.row(y), "20..30") << y;
    for (int y = 24; y <= 29; ++y) EXPECT_EQ(r.row(y), "20..23 27..30") << y;
    EXPECT_EQ(r.row(30), "");
}

TEST(FillPoly, VertexWhereTheOutlineKeepsGoingCountsOnce) {
    test::ensure_arena();
    // A square with an extra point half-way up its left side, and a shape whose right side
    // bends at (18, 5) without turning back.
    const Result square = fill(Ring{{0, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 5}});
    for (int y = 1; y <= 9; ++y) EXPECT_EQ(square.row(y), "0..10") << y;
    const Result bent = fill(Ring{{0, 0}, {10, 0}, {18, 5}, {10, 10}, {0, 10}});
    EXPECT_EQ(bent.row(5), "0..18");
}

TEST(FillPoly, SelfIntersectingPolygonsFillEvenOdd) {
    test::ensure_arena();
    // A bow tie: the left and right triangles are inside, the top and bottom ones outside.
    const Result bow = fill(Ring{{0, 0}, {20, 20}, {20, 0}, {0, 20}});
    EXPECT_TRUE(bow.filled(2, 10));
    EXPECT_TRUE(bow.filled(18, 10));
    EXPECT_FALSE(bow.filled(10, 3));
    EXPECT_FALSE(bow.filled(10, 17));
    EXPECT_EQ(bow.row(4), "0..4 16..20");
    // A five-pointed star drawn in one stroke: the arms are inside, the centre is crossed
    // twice and stays outside.
    const Result star = fill(Ring{{50, 0}, {79, 90}, {2, 34}, {98, 34}, {21, 90}});
    EXPECT_TRUE(star.filled(50, 15));  // top arm
    EXPECT_TRUE(star.filled(15, 36));  // left arm
    EXPECT_TRUE(star.filled(85, 36));  // right arm
    EXPECT_TRUE(star.filled(25, 80));  // lower left arm
    EXPECT_FALSE(star.filled(50, 55));  // centre
    EXPECT_FALSE(star.filled(50, 85));  // between the lower arms
}

TEST(FillPoly, ConvexShapesLeaveNoGapsInsideTheirOutline) {
    test::ensure_arena();
    const Ring shapes[] = {
        Ring{{0, 0}, {40, 3}, {5, 9}},                 // shallow edges
        Ring{{50, 0}, {90, 40}, {50, 80}, {10, 40}},   // diamond, 45-degree edges
        Ring{{100, 10}, {160, 12}, {170, 50}, {130, 70}, {95, 40}},
        Ring{{3, 100}, {4, 160}, {2, 180}},            // tall and thin
    };
    for (const Ring& shape : shapes) {
        const Result r = fill(shape);
        std::map<int, std::pair<int, int>> extent;  // per row: leftmost and rightmost outline
        for (auto [x, y] : r.outline_pixels) {
            auto [it, fresh] = extent.try_emplace(y, x, x);
            it->second.first = std::min(it->second.first, x);
            it->second.second = std::max(it->second.second, x);
        }
        for (const auto& [y, lr] : extent) {
            for (int x = lr.first; x <= lr.second; ++x) {
                ASSERT_TRUE(r.filled(x, y) || r.outline_pixels.count({x, y}))
                    << "gap at " << x << "," << y;
            }
        }
        for (const auto& [p, n] : r.plots) {
            const auto& lr = extent.at(p.second);
            ASSERT_TRUE(p.first >= lr.first && p.first <= lr.second)
                << "outside at " << p.first << "," << p.second;
        }
    }
}

TEST(FillPoly, OneRowPolygonDrawsOnlyItsOutlineWithTheCurrentBrush) {
    test::ensure_arena();
    const Result r = fill(Ring{{5, 7}, {40, 7}, {12, 7}});
    EXPECT_TRUE(r.plots.empty());
    EXPECT_EQ(r.outlines, std::vector<OutlineBrush>{OutlineBrush::current});
    const Result dot = fill(Ring{{5, 7}});
    EXPECT_TRUE(dot.plots.empty());
    EXPECT_EQ(dot.outlines, std::vector<OutlineBrush>{OutlineBrush::current});
}

TEST(FillPoly, BitmapLimitDecidesWhetherAnythingIsDrawn) {
    test::ensure_arena();
    const struct {
        const char* name;
        int w, h;
        bool drawn;
    } cases[] = {
        {"500 by 200 needs 12600 bytes", 500, 200, true},
        {"2560 by 200 needs exactly 64000", 2560, 200, true},
        {"2560 by 201 needs 64320", 2560, 201, false},
        {"2000 by 300 needs 75000", 2000, 300, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Ring box{{0, 0}, {c.w - 1, 0}, {c.w - 1, c.h - 1}, {0, c.h - 1}};
        size_t plots = 0;
        int outlines = 0;
        fill_poly(box.poly, [&](int, int) { ++plots; },
                  [&](const Poly&, OutlineBrush) { ++outlines; });
        if (c.drawn) {
            // Rows strictly between the top and bottom edges, full width.
            EXPECT_EQ(plots, size_t(c.w) * (c.h - 2));
            EXPECT_EQ(outlines, 1);
        } else {
            EXPECT_EQ(plots, 0u);
            EXPECT_EQ(outlines, 0);
        }
    }
}

TEST(FillPoly, NothingIsDrawnWhenTheBitmapCannotBeHad) {
    test::ensure_arena(64u << 10);
    void* hog = mem_alloc(uint32_t(mem_largest_free()) * 16 - 4000);
    ASSERT_NE(hog, nullptr);
    const Ring box{{0, 0}, {319, 0}, {319, 199}, {0, 199}};  // 8000 bytes of bitmap
    int calls = 0;
    fill_poly(box.poly, [&](int, int) { ++calls; }, [&](const Poly&, OutlineBrush) { ++calls; });
    EXPECT_EQ(calls, 0);
    mem_free(hog);
}

}  // namespace
}  // namespace kx
