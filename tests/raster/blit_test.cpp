// Rectangle copies: destination clipping, key colours and one-bit sources.
#include <gtest/gtest.h>

#include <vector>

#include "raster/blit.h"

namespace kx {
namespace {

constexpr int kSrcStride = 400;  // wider than the display, so strides cannot be confused
// More rows than the 200 of the display, so the source differs from the destination in height as
// well as in stride.
constexpr int kSrcRows = 210;
// Zero can stand for "not written" because source_value yields only 1 to 251.
constexpr uint8_t kUntouched = 0;

// Every source pixel differs from its horizontal and vertical neighbours and is never 0.
uint8_t source_value(int x, int y) { return uint8_t((x + 31 * y) % 251 + 1); }

// Pixels are laid out row after row with kSrcStride, the stride the clipping test also hands to
// blit; the two must agree or each row after the first would be read shifted.
std::vector<uint8_t> make_source() {
    std::vector<uint8_t> src(kSrcStride * kSrcRows);
    for (int y = 0; y < kSrcRows; ++y)
        for (int x = 0; x < kSrcStride; ++x) src[y * kSrcStride + x] = source_value(x, y);
    return src;
}

// For a rectangle that is wholly clipped away, out_w and out_h are 0, so no pixel counts as
// written and the remaining output fields do not matter.
struct ClipCase {
    const char* name;
    int width, height, sx, sy, dx, dy;
    // What must be written: destination rectangle and the source pixel of its top-left.
    int out_x, out_y, out_w, out_h, from_x, from_y;
};

// What is cut off at the left or top moves the source start by the same amount. With both corners
// cut, a 6 by 6 block at (-2, -3) loses two columns and three rows: 4 by 3 pixels remain, read
// from (10 + 2, 10 + 3). Cuts at the right or bottom only shrink the size. The 400 wide case reads
// source columns 5 to 324, past the width of the display.
const ClipCase kClipCases[] = {
    {"inside", 4, 3, 7, 9, 100, 50, 100, 50, 4, 3, 7, 9},
    {"left edge cut", 10, 1, 20, 3, -5, 7, 0, 7, 5, 1, 25, 3},
    {"right edge cut", 10, 2, 20, 3, 315, 0, 315, 0, 5, 2, 20, 3},
    {"top edge cut", 2, 5, 1, 10, 30, -3, 30, 0, 2, 2, 1, 13},
    {"bottom edge cut", 2, 5, 1, 10, 30, 198, 30, 198, 2, 2, 1, 10},
    {"wider than the display", 400, 1, 0, 0, -5, 4, 0, 4, 320, 1, 5, 0},
    {"both corners cut", 6, 6, 10, 10, -2, -3, 0, 0, 4, 3, 12, 13},
    {"right of column 319", 5, 5, 0, 0, 320, 10, 0, 0, 0, 0, 0, 0},
    {"below row 199", 5, 5, 0, 0, 10, 200, 0, 0, 0, 0, 0, 0},
    {"left of column 0", 10, 5, 0, 0, -10, 10, 0, 0, 0, 0, 0, 0},
    {"above row 0", 5, 3, 0, 0, 10, -3, 0, 0, 0, 0, 0, 0},
    {"zero width", 0, 5, 0, 0, 10, 10, 0, 0, 0, 0, 0, 0},
    {"negative height", 5, -1, 0, 0, 10, 10, 0, 0, 0, 0, 0, 0},
};

TEST(Blit, ClipsTheDestinationAndMovesTheSourceWithIt) {
    const std::vector<uint8_t> src = make_source();
    for (const ClipCase& c : kClipCases) {
        SCOPED_TRACE(c.name);
        std::vector<uint8_t> dst(64000, kUntouched);
        blit(c.width, c.height, c.sx, c.sy, src.data(), kSrcStride, c.dx, c.dy, dst.data(), 320);
        // The whole display is compared, not just the rectangle, so that a pixel written outside
        // it or wrapped into the next row is noticed.
        for (int y = 0; y < 200; ++y) {
            for (int x = 0; x < 320; ++x) {
                const bool written = x >= c.out_x && x < c.out_x + c.out_w && y >= c.out_y &&
                                     y < c.out_y + c.out_h;
                const uint8_t expected =
                    written ? source_value(c.from_x + x - c.out_x, c.from_y + y - c.out_y)
                            : kUntouched;
                // A wrong clip would spoil thousands of pixels, so the first mismatch ends the
                // test instead of reporting each one.
                ASSERT_EQ(dst[y * 320 + x], expected) << "at " << x << "," << y;
            }
        }
    }
}

TEST(Blit, OtherCopiesClipTheSameWay) {
    // A copy with dx = -5 and width 10 writes columns 0..4 from source columns sx + 5..sx + 9.
    const uint8_t src[10] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
    // With every bit set the one-bit copies draw their first colour throughout, and only the
    // clipping decides the result.
    const uint8_t bits[2] = {0xFF, 0xFF};
    std::vector<uint8_t> under(64000, 77);
    using Copy = void (*)(const uint8_t*, uint8_t*, const uint8_t*, const uint8_t*);
    // The lambdas capture nothing, so they convert to one plain function pointer type. Each takes
    // all four buffers and leaves unnamed those its copy does not need.
    struct Case {
        const char* name;
        Copy copy;
        uint8_t expected[6];  // destination columns 0..5 of row 0, starting all 200
    };
    const Case cases[] = {
        {"blit_key", [](const uint8_t* s, uint8_t* d, const uint8_t*, const uint8_t*) {
             // Key 7 is the value in source column 6, which lands in column 6 - 5 = 1; that column
             // keeps its 200.
             blit_key(10, 1, 0, 0, s, 10, -5, 0, d, 320, 7);
         }, {6, 200, 8, 9, 10, 200}},
        {"blit_key_under", [](const uint8_t* s, uint8_t* d, const uint8_t*, const uint8_t* u) {
             // The same key pixel in column 1 now takes 77 from the under block.
             blit_key_under(10, 1, 0, 0, s, 10, -5, 0, d, 320, 7, u);
         }, {6, 77, 8, 9, 10, 200}},
        {"blit_below", [](const uint8_t* s, uint8_t* d, const uint8_t*, const uint8_t*) {
             // The key is compared with the destination here. It equals the starting 200, so all
             // five visible columns are replaced, the 7 included.
             blit_below(10, 1, 0, 0, s, 10, -5, 0, d, 320, 200);
         }, {6, 7, 8, 9, 10, 200}},
        {"blit_bits", [](const uint8_t*, uint8_t* d, const uint8_t* b, const uint8_t*) {
             blit_bits(10, 1, 0, 0, b, 2, -5, 0, d, 320, 9);
         }, {9, 9, 9, 9, 9, 200}},
        {"blit_bits2", [](const uint8_t*, uint8_t* d, const uint8_t* b, const uint8_t*) {
             // The off colour 4 must not appear, because no source bit is clear.
             blit_bits2(10, 1, 0, 0, b, 2, -5, 0, d, 320, 9, 4);
         }, {9, 9, 9, 9, 9, 200}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<uint8_t> dst(64000, 200);
        c.copy(src, dst.data(), bits, under.data());
        // Column 5 is the first one to the right of the rectangle, since -5 + 10 = 5, and has to
        // keep its 200.
        for (int x = 0; x < 6; ++x) EXPECT_EQ(dst[x], c.expected[x]) << "column " << x;
    }
}

TEST(Blit, KeyColourCopies) {
    // A 4 by 1 rectangle put at (100, 50): the under block is read at the same place.
    const uint8_t src[4] = {5, 0, 7, 0};
    std::vector<uint8_t> under(64000, 0);
    // The values 90 to 93 tell which column of the under block a pixel came from.
    for (int x = 0; x < 4; ++x) under[50 * 320 + 100 + x] = uint8_t(90 + x);
    // The first letter of the case name selects the copy: k, u, or anything else for blit_below.
    // Renaming a case can therefore change what it tests.
    auto run = [&](const char* op, uint8_t* d) {
        if (op[0] == 'k') blit_key(4, 1, 0, 0, src, 4, 100, 50, d, 320, 0);
        else if (op[0] == 'u') blit_key_under(4, 1, 0, 0, src, 4, 100, 50, d, 320, 0, under.data());
        else blit_below(4, 1, 0, 0, src, 4, 100, 50, d, 320, 2);
    };
    // The source is 5, 0, 7, 0. The first two copies treat its zeros as the key, while blit_below
    // uses key 2 on the destination: the 6 stays, and the source 0 in the last column is written
    // like any other value.
    const struct {
        const char* op;
        uint8_t before[4];
        uint8_t after[4];
    } cases[] = {
        {"key: key pixels leave the destination", {1, 2, 3, 4}, {5, 2, 7, 4}},
        {"under: key pixels show the under block", {1, 2, 3, 4}, {5, 91, 7, 93}},
        {"below: only destination pixels equal to the key change", {2, 6, 2, 2}, {5, 6, 7, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.op);
        std::vector<uint8_t> dst(64000, 0);
        for (int x = 0; x < 4; ++x) dst[50 * 320 + 100 + x] = c.before[x];
        run(c.op, dst.data());
        for (int x = 0; x < 4; ++x) EXPECT_EQ(dst[50 * 320 + 100 + x], c.after[x]) << x;
    }
}

TEST(Blit, AllKeySourceLeavesTheDestinationUnchanged) {
    std::vector<uint8_t> src(64000, 13);
    std::vector<uint8_t> dst(64000);
    // Multiplying by 7 and wrapping at 256 runs through all byte values, so nearly every pixel
    // would show a wrongly copied 13.
    for (size_t i = 0; i < dst.size(); ++i) dst[i] = uint8_t(i * 7);
    const std::vector<uint8_t> before = dst;
    blit_key(320, 200, 0, 0, src.data(), 320, 0, 0, dst.data(), 320, 13);
    EXPECT_EQ(dst, before);
}

TEST(Blit, OneBitSourcesStartAtTheBitOfSx) {
    // Two rows of two bytes; with sx = 3 the first pixel is bit 0x10 of the first byte and the
    // sixth is bit 0x80 of the second.
    const uint8_t bits[4] = {0b00010000, 0b10000001,  //
                             0b11101111, 0b01111111};
    struct Case {
        const char* name;
        int sx, dx;
        uint8_t row0[6], row1[6];  // destination columns 0..5, starting all 2
    };
    // With sx 3 the first row reads bits 3 to 8, which are 1, 0, 0, 0, 0, 1, hence 9 at both ends.
    // With dx -2 two columns are cut, so reading starts at bit 5 and only four columns are drawn;
    // columns 4 and 5 keep their 2.
    const Case set_only[] = {
        {"sx 3", 3, 0, {9, 2, 2, 2, 2, 9}, {2, 9, 9, 9, 9, 2}},
        {"sx 0", 0, 0, {2, 2, 2, 9, 2, 2}, {9, 9, 9, 2, 9, 9}},
        {"left edge cut moves sx to 5", 3, -2, {2, 2, 2, 9, 2, 2}, {9, 9, 9, 2, 2, 2}},
    };
    for (const Case& c : set_only) {
        SCOPED_TRACE(c.name);
        std::vector<uint8_t> dst(64000, 2);
        blit_bits(6, 2, c.sx, 0, bits, 2, c.dx, 0, dst.data(), 320, 9);
        for (int x = 0; x < 6; ++x) {
            EXPECT_EQ(dst[x], c.row0[x]) << "row 0 column " << x;
            EXPECT_EQ(dst[320 + x], c.row1[x]) << "row 1 column " << x;
        }
        // blit_bits2 writes the off colour wherever blit_bits left the destination.
        std::vector<uint8_t> both(64000, 2);
        // A second buffer that starts out the same is used, so that the pixels blit_bits set
        // cannot hide ones that blit_bits2 misses.
        blit_bits2(6, 2, c.sx, 0, bits, 2, c.dx, 0, both.data(), 320, 9, 4);
        for (int x = 0; x < 6; ++x) {
            // Only the visible width receives the off colour: with dx -2 it is 6 - 2 = 4, and the
            // columns beyond it keep their starting 2.
            const int width = c.dx < 0 ? 6 + c.dx : 6;
            const uint8_t off = x < width ? 4 : 2;
            EXPECT_EQ(both[x], c.row0[x] == 9 ? 9 : off) << "row 0 column " << x;
            EXPECT_EQ(both[320 + x], c.row1[x] == 9 ? 9 : off) << "row 1 column " << x;
        }
    }
}

}  // namespace
}  // namespace kx
