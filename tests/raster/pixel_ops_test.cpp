// Rectangle fills, runs and single pixels on 320-byte-wide blocks.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "raster/pixel_ops.h"
#include "raster/screen.h"
#include "support/test_env.h"

namespace kx {
namespace {

// One rectangle as passed in, and the part of it expected to remain on the 320 by 200 display. An
// empty result is written as all zeros, which makes covered() false for every pixel.
struct RectCase {
    const char* name;
    int x, y, w, h;
    int out_x, out_y, out_w, out_h;  // what is covered after clipping
};

// The clipped size is what is left inside the display: x -3 with width 5 spans columns -3 to 1, so
// two columns remain, and y -2 with height 4 spans rows -2 to 1, so two rows remain.
const RectCase kRectCases[] = {
    {"inside", 10, 10, 5, 3, 10, 10, 5, 3},
    {"zero width", 0, 0, 0, 5, 0, 0, 0, 0},
    {"negative width", 10, 10, -3, 5, 0, 0, 0, 0},
    {"zero height", 10, 10, 3, 0, 0, 0, 0, 0},
    {"past the right edge stops at column 319", 318, 5, 10, 2, 318, 5, 2, 2},
    {"past the bottom edge stops at row 199", 0, 198, 1, 5, 0, 198, 1, 2},
    {"over the top-left corner", -3, -2, 5, 4, 0, 0, 2, 2},
    {"entirely left", -5, 0, 5, 1, 0, 0, 0, 0},
    {"entirely right", 320, 0, 1, 1, 0, 0, 0, 0},
    {"entirely below", 0, 200, 1, 1, 0, 0, 0, 0},
    {"the whole display and more", -10, -10, 400, 300, 0, 0, 320, 200},
};

bool covered(const RectCase& c, int x, int y) {
    return x >= c.out_x && x < c.out_x + c.out_w && y >= c.out_y && y < c.out_y + c.out_h;
}

// Neighbouring pixels get different values, 5, 18, 31 and so on modulo 256, so a plain fill can't
// pass for an exclusive-or.
uint8_t pattern(int i) { return uint8_t(i * 13 + 5); }

TEST(PixelOps, FillAndXorRectClipToTheDisplay) {
    for (const RectCase& c : kRectCases) {
        SCOPED_TRACE(c.name);
        // Exactly 64000 bytes, so a write outside is caught by the sanitizer.
        std::vector<uint8_t> filled(64000, 1);
        fill_rect(filled.data(), c.x, c.y, c.w, c.h, 42);
        std::vector<uint8_t> xored(64000);
        for (int i = 0; i < 64000; ++i) xored[i] = pattern(i);
        xor_rect(xored.data(), c.x, c.y, c.w, c.h, 0x5A);
        for (int y = 0; y < 200; ++y) {
            for (int x = 0; x < 320; ++x) {
                const int i = y * 320 + x;
                const bool in = covered(c, x, y);
                ASSERT_EQ(filled[i], in ? 42 : 1) << x << "," << y;
                ASSERT_EQ(xored[i], in ? pattern(i) ^ 0x5A : pattern(i)) << x << "," << y;
            }
        }
        // A second exclusive-or takes the rectangle away again.
        xor_rect(xored.data(), c.x, c.y, c.w, c.h, 0x5A);
        for (int i = 0; i < 64000; ++i) ASSERT_EQ(xored[i], pattern(i)) << i;
    }
}

TEST(PixelOps, PutDotWritesOnlyInsideTheDisplay) {
    const struct {
        int x, y;
        bool written;
    } cases[] = {
        {0, 0, true}, {319, 199, true}, {5, 7, true},      {320, 0, false},
        {-1, 5, false}, {5, 200, false}, {0, -1, false}, {319, 200, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << "," << c.y);
        std::vector<uint8_t> buf(64000, 0);
        put_dot(buf.data(), c.x, c.y, 8);
        const std::vector<uint8_t> blank(64000, 0);
        // An unclipped (320, 0) would land on index 320, the start of row 1 and still inside the
        // buffer, so only comparing the pixels can reveal it.
        if (!c.written) {
            EXPECT_EQ(buf, blank);
            continue;
        }
        EXPECT_EQ(buf[c.y * 320 + c.x], 8);
        // With the one expected pixel put back to 0, a blank buffer proves nothing else was
        // written.
        buf[c.y * 320 + c.x] = 0;
        EXPECT_EQ(buf, blank);
    }
}

// The 8 by 6 top-left corner of a block, one character per pixel ('.' for 0).
std::string corner(const std::vector<uint8_t>& buf) {
    std::string s;
    for (int y = 0; y < 6; ++y) {
        for (int x = 0; x < 8; ++x) s += buf[y * 320 + x] ? char('0' + buf[y * 320 + x]) : '.';
        s += '\n';
    }
    return s;
}

TEST(PixelOps, RunsAndDots) {
    std::vector<uint8_t> buf(64000, 0);
    // The arguments are x, y, length and colour: this covers columns 3 to 6 of row 1, and the next
    // call rows 2 to 4 of column 1.
    hline(buf.data(), 3, 1, 4, 1);
    vline(buf.data(), 1, 2, 3, 2);
    xor_dot(buf.data(), 4, 1, 7);  // 1 ^ 7 = 6
    xor_dot(buf.data(), 7, 5, 3);
    EXPECT_EQ(corner(buf),
              "........\n"
              "...1611.\n"
              ".2......\n"
              ".2......\n"
              ".2......\n"
              ".......3\n");
    EXPECT_EQ(get_dot(buf.data(), 4, 1), 6);
    EXPECT_EQ(get_dot(buf.data(), 1, 4), 2);
    EXPECT_EQ(get_dot(buf.data(), 319, 199), 0);
}

TEST(PixelOps, RectOutlineIsExclusiveOfItsFarEdges) {
    test::ensure_arena();
    ASSERT_TRUE(screens_init());
    std::vector<uint8_t> shown(64000, 0);
    // rect_outline takes no buffer and draws on display_screen, so its pixels are pointed at a
    // local block that corner() can read. This has to follow screens_init, which sets the pointer
    // itself.
    display_screen.pixels = shown.data();
    // Corners (1, 1) and (6, 5) draw columns 1 to 5 and rows 1 to 4.
    rect_outline(5, 1, 1, 6, 5);
    EXPECT_EQ(corner(shown),
              "........\n"
              ".55555..\n"
              ".5...5..\n"
              ".5...5..\n"
              ".55555..\n"
              "........\n");
    // A box over the top-left corner draws only what is on the display.
    std::fill(shown.begin(), shown.end(), 0);
    // The far edges fall on column 2 and row 3; the top and left edges lie at -2, off the display.
    rect_outline(3, -2, -2, 3, 4);
    EXPECT_EQ(corner(shown),
              "..3.....\n"
              "..3.....\n"
              "..3.....\n"
              "333.....\n"
              "........\n"
              "........\n");
}

}  // namespace
}  // namespace kx
