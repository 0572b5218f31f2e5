// The quad renderer drawing a cel onto four screen corners, checked pixel by pixel against
// what each quad must show.
#include "paint/cel/cel_quad.h"

#include <gtest/gtest.h>

#include <functional>

#include "paint/cel/cel_fixture.h"

namespace kx {
namespace {

using test::cel_pixel;
using test::kBackground;

// Expected colour of screen pixel (x, y), or kBackground where nothing lands.
using Expect = std::function<uint8_t(int x, int y)>;

struct QuadCase {
    const char* name;
    int w, h;  // the cel
    Quad corners;
    Expect expect;
};

// The cel at (x0, y0) unchanged.
Expect as_is(int x0, int y0, int w, int h) {
    return [=](int x, int y) -> uint8_t {
        if (x < x0 || x >= x0 + w || y < y0 || y >= y0 + h) return kBackground;
        return cel_pixel(x - x0, y - y0, w);
    };
}

const QuadCase kCases[] = {
    {"an unstretched rectangle is the cel as it is, its top and bottom rows included", 6, 4,
     stretch_corners(103, 52, 6, 4), as_is(100, 50, 6, 4)},
    {"corners given right to left mirror the cel", 6, 4,
     Quad{{{105, 50}, {105, 53}, {100, 53}, {100, 50}}},
     [](int x, int y) -> uint8_t {
         if (x < 100 || x > 105 || y < 50 || y > 53) return kBackground;
         return cel_pixel(105 - x, y - 50, 6);
     }},
    {"corners given bottom to top mirror the cel upside down", 3, 5,
     Quad{{{10, 14}, {10, 10}, {12, 10}, {12, 14}}},
     [](int x, int y) -> uint8_t {
         if (x < 10 || x > 12 || y < 10 || y > 14) return kBackground;
         return cel_pixel(x - 10, 14 - y, 3);
     }},
    {"each cel row doubled on a quad twice as high", 4, 3, Quad{{{0, 0}, {0, 5}, {3, 5}, {3, 0}}},
     [](int x, int y) -> uint8_t {
         if (x > 3 || y > 5) return kBackground;
         return cel_pixel(x, y / 2, 4);
     }},
    {"a one-row cel still draws its row", 5, 1, stretch_corners(22, 30, 5, 1), as_is(20, 30, 5, 1)},
    {"a one-row cel stretched down repeats its row", 5, 1,
     Quad{{{20, 30}, {20, 32}, {24, 32}, {24, 30}}},
     [](int x, int y) -> uint8_t {
         if (x < 20 || x > 24 || y < 30 || y > 32) return kBackground;
         return cel_pixel(x - 20, 0, 5);
     }},
    {"a span far wider than the screen is clipped to it", 2, 2,
     Quad{{{-400, 100}, {-400, 101}, {719, 101}, {719, 100}}},
     [](int x, int y) -> uint8_t {
         if (y < 100 || y > 101) return kBackground;
         // The left cel column covers -400..159, the right one 160..719.
         return cel_pixel(x < 160 ? 0 : 1, y - 100, 2);
     }},
    {"a quarter turn of a 10 by 4 cel at (0, 0) paints columns 4..7 of rows 0..6", 10, 4,
     turn_corners(0, 0, 10, 4, 256),
     [](int x, int y) -> uint8_t {
         if (x < 4 || x > 7 || y > 6) return kBackground;
         // Turned clockwise: a screen column is a cel row read upward, a screen row a column.
         return cel_pixel(y + 3, 7 - x, 10);
     }},
};

using QuadRender = test::CelTest;

class QuadTable : public test::CelTest, public testing::WithParamInterface<QuadCase> {};

TEST_P(QuadTable, PaintsExactlyTheExpectedPixels) {
    const QuadCase& c = GetParam();
    settings.set(field::key_mode, 0);
    Cel* cel_made = make_cel(c.w, c.h, 0, 0);
    render_quad(*cel_made, c.corners, kQuadShown);
    int wrong = 0;
    for (int y = 0; y < 200; ++y) {
        for (int x = 0; x < 320; ++x) {
            if (live(x, y) != c.expect(x, y) && ++wrong <= 5) {
                ADD_FAILURE() << "(" << x << ", " << y << ") is " << int(live(x, y)) << ", not "
                              << int(c.expect(x, y));
            }
        }
    }
    EXPECT_EQ(wrong, 0);
}

INSTANTIATE_TEST_SUITE_P(Quads, QuadTable, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<QuadCase>& info) {
                             return "case" + std::to_string(info.index);
                         });

TEST(QuadCorners, QuarterTurnOfTheTenByFourCel) {
    const Quad q = turn_corners(0, 0, 10, 4, 256);
    const Quad expected{{{7, -3}, {4, -3}, {4, 6}, {7, 6}}};
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(q[i].x, expected[i].x) << i;
        EXPECT_EQ(q[i].y, expected[i].y) << i;
    }
}

// The interactive mode puts back what the last drawing covered and the new one does not, and
// lets key pixels show the picture as it was.
TEST_F(QuadRender, InteractiveDrawingRestoresAroundTheLastOne) {
    Cel* c = make_cel(8, 8, 0, 0);
    c->pixels[0] = test::kKey;
    settings.set(field::key_color, test::kKey);
    put(104, 104, 99);  // under the second drawing's key pixel
    render_quad(*c, stretch_corners(64, 64, 8, 8), kQuadShown);
    render_quad(*c, stretch_corners(108, 108, 8, 8), kQuadInteractive);
    for (int y = 0; y < 200; ++y) {
        for (int x = 0; x < 320; ++x) {
            uint8_t want = kBackground;
            if (x >= 104 && x < 112 && y >= 104 && y < 112) want = cel_pixel(x - 104, y - 104, 8);
            if (x == 104 && y == 104) want = 99;
            ASSERT_EQ(live(x, y), want) << x << "," << y;
        }
    }
}

}  // namespace
}  // namespace kx
