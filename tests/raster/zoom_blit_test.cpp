// The 2x and 4x magnifying copies of the zoom view.
#include <gtest/gtest.h>

#include <vector>

#include "raster/blit.h"

namespace kx {
namespace {

// A full picture, exactly 64000 bytes, so a read past its end is caught by the sanitizer.
std::vector<uint8_t> make_picture() {
    std::vector<uint8_t> src(64000);
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 320; ++x) src[y * 320 + x] = uint8_t(x * 3 + y * 17 + 1);
    return src;
}

using Zoom = void (*)(int, int, int, int, const uint8_t*, int, int, int, uint8_t*, int);

struct ZoomCase {
    const char* name;
    Zoom zoom;
    int factor;
    int width, height, dy;
    std::vector<int> source_rows;  // the source row each destination row shows, from sy
};

TEST(ZoomBlit, RepeatsSourceRowsFromThePhaseOfDy) {
    const ZoomCase cases[] = {
        {"2x even dy", zoom2_blit, 2, 16, 4, 0, {0, 0, 1, 1}},
        {"2x even dy, odd height", zoom2_blit, 2, 16, 3, 2, {0, 0, 1}},
        {"2x odd dy", zoom2_blit, 2, 16, 4, 1, {0, 1, 1, 2}},
        {"2x odd dy, one row", zoom2_blit, 2, 8, 1, 5, {0}},
        {"4x dy mod 4 = 0", zoom4_blit, 4, 8, 6, 0, {0, 0, 0, 0, 1, 1}},
        {"4x dy mod 4 = 1", zoom4_blit, 4, 8, 6, 1, {0, 0, 0, 1, 1, 1}},
        {"4x dy mod 4 = 2", zoom4_blit, 4, 16, 9, 2, {0, 0, 1, 1, 1, 1, 2, 2, 2}},
        {"4x dy mod 4 = 3", zoom4_blit, 4, 8, 2, 3, {0, 1}},
        {"4x short of the first row's repeats", zoom4_blit, 4, 8, 2, 1, {0, 0}},
    };
    const std::vector<uint8_t> src = make_picture();
    const int sx = 40, sy = 30, dx = 3;
    for (const ZoomCase& c : cases) {
        SCOPED_TRACE(c.name);
        const int row_bytes = c.width * c.factor;  // widths here are whole groups of 8
        // The destination starts at dst + dy·dst_row_bytes + dx; the rows then follow with no
        // gap whatever dst_row_bytes says.
        const int dst_row_bytes = 7;
        const int start = c.dy * dst_row_bytes + dx;
        std::vector<uint8_t> dst(start + row_bytes * c.height + 64, 0);
        c.zoom(c.width, c.height, sx, sy, src.data(), 320, dx, c.dy, dst.data(), dst_row_bytes);
        for (int r = 0; r < c.height; ++r) {
            for (int i = 0; i < row_bytes; ++i) {
                const int column = sx + i / c.factor;
                const uint8_t expected = src[(sy + c.source_rows[r]) * 320 + column];
                ASSERT_EQ(dst[start + r * row_bytes + i], expected) << "row " << r << " byte " << i;
            }
        }
        for (size_t i = 0; i < size_t(start); ++i) ASSERT_EQ(dst[i], 0) << i;
        for (size_t i = start + row_bytes * c.height; i < dst.size(); ++i) ASSERT_EQ(dst[i], 0) << i;
    }
}

TEST(ZoomBlit, ReadsWholeGroupsOfEightButNotPastTheSourceRow) {
    const std::vector<uint8_t> src = make_picture();
    // Width 5 reads one group: columns 100..107, magnified into 16 bytes.
    std::vector<uint8_t> dst(16);
    zoom2_blit(5, 1, 100, 10, src.data(), 320, 0, 0, dst.data(), 320);
    for (int i = 0; i < 16; ++i) EXPECT_EQ(dst[i], src[10 * 320 + 100 + i / 2]) << i;

    // At the right end of the last row the group's missing columns repeat column 319.
    std::vector<uint8_t> end(32);
    zoom4_blit(4, 1, 316, 199, src.data(), 320, 0, 0, end.data(), 320);
    for (int i = 0; i < 32; ++i) {
        const int column = std::min(316 + i / 4, 319);
        EXPECT_EQ(end[i], src[199 * 320 + column]) << i;
    }
}

}  // namespace
}  // namespace kx
