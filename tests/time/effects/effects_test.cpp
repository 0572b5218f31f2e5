#include <string>
#include <vector>

#include "effects_fixture.h"
#include "time/effects/effect_fields.h"
#include "time/time_op.h"

namespace kx::test {
namespace {

// Stripes four rows high, alternately grey 10 and grey 30.
uint8_t stripes(int, int y) {
    return (y / 4) % 2 ? 30 : 10;
}

// The picture after Shrink x2 of the stripes: rows of two, the right half and the bottom half
// in the key colour.
uint8_t shrunk_stripes(int x, int y) {
    if (x >= 160 || y >= 100) return kKey;
    return (y / 2) % 2 ? 30 : 10;
}

// Expand x2 of that from the origin: each source pixel s with its right, lower and diagonal
// neighbours r, d, g gives s, (s + r) / 2, (s + d) / 2, (s + g) / 2 (grey levels fit exactly).
uint8_t expanded_shrunk_stripes(int x, int y) {
    const int i = x / 2, j = y / 2;
    const int s = shrunk_stripes(i, j);
    const int n = shrunk_stripes(i + (x & 1), j + (y & 1));
    return uint8_t((s + n) / 2);
}

struct EffectCase {
    const char* name;
    PixelRule before;
    std::function<void()> run;
    PixelRule after;
};

TEST_F(EffectsTest, EachEffectOnAFixturePicture) {
    const std::vector<EffectCase> cases = {
        {"greys only: (63, 0, 0) is level 21, (63, 6, 0) level 23",
         [](int x, int) { return uint8_t(x < 160 ? 64 : 70); }, [] { greys_op(0, 1, 0); },
         [](int x, int) { return uint8_t(x < 160 ? 21 : 23); }},
        // In every 4 by 4 block the top two rows are 10 10 11 11, the others 10: each row's
        // rounded mean (11, 11, 10, 10) summed and rounded gives 11, where the mean of all
        // sixteen would give 10.
        {"pixelate 4 by 4 rounds each row's mean",
         [](int x, int y) { return uint8_t(y % 4 < 2 && x % 4 >= 2 ? 11 : 10); },
         [] {
             set_pixelate_unit(4, 4);
             pixelate_op(0, 1, 0);
         },
         [](int, int) { return uint8_t(11); }},
        {"pixelate 320 by 200 fills the picture with its average",
         [](int, int y) { return uint8_t(y < 100 ? 10 : 30); },
         [] {
             set_pixelate_unit(320, 200);
             pixelate_op(0, 1, 0);
         },
         [](int, int) { return uint8_t(20); }},
        // Blocks of 7 cut at the edges: the last column of blocks is 5 wide, the last row 4 high.
        {"pixelate 7 by 7 averages the cut blocks over what they hold",
         [](int x, int y) { return uint8_t(x >= 315 || y >= 196 ? 40 : 20); },
         [] {
             set_pixelate_unit(7, 7);
             pixelate_op(0, 1, 0);
         },
         [](int x, int y) { return uint8_t(x >= 315 || y >= 196 ? 40 : 20); }},
        {"shrink x2", stripes, [] { shrink_op(0, 1, 0); }, shrunk_stripes},
        {"shrink x2 twice leaves a quarter in the top-left 80 by 50", stripes,
         [] {
             shrink_op(0, 1, 0);
             shrink_op(0, 1, 0);
         },
         [](int x, int y) { return x < 80 && y < 50 ? uint8_t(y % 2 ? 30 : 10) : kKey; }},
        {"shrink then expand", stripes,
         [] {
             settings.set(field::zoom_x, 0);
             settings.set(field::zoom_y, 0);
             shrink_op(0, 1, 0);
             expand_op(0, 1, 0);
         },
         expanded_shrunk_stripes},
        {"expand x2 from an origin beyond 159, 99 takes it as 159, 99",
         [](int x, int y) { return uint8_t(x >= 159 && y >= 99 ? 40 : 20); },
         [] {
             settings.set(field::zoom_x, 300);
             settings.set(field::zoom_y, 150);
             expand_op(0, 1, 0);
         },
         [](int, int) { return uint8_t(40); }},
        {"expand x2 from an origin left of and above the picture takes it as 0, 0",
         [](int x, int) { return uint8_t(x == 0 ? 40 : 20); },
         [] {
             settings.set(field::zoom_x, uint16_t(-5));
             settings.set(field::zoom_y, uint16_t(-3));
             expand_op(0, 1, 0);
         },
         [](int x, int) {
             return uint8_t(x == 0 ? 40 : x == 1 ? 30 : 20);
         }},
        {"crop keeps the box and clears around it through Opaque",
         [](int, int) { return uint8_t(30); },
         [] {
             settings.set(field::ink, kInkGlass);
             set_crop_box(29, 39, 10, 20);
             crop_op(0, 1, 0);
         },
         [](int x, int y) {
             return x >= 10 && x <= 29 && y >= 20 && y <= 39 ? uint8_t(30) : kKey;
         }},
        {"engrave: white is 1, black 0", [](int x, int) { return uint8_t(x < 100 ? 63 : 0); },
         [] { engrave_op(0, 1, 0); }, [](int x, int) { return uint8_t(x < 100 ? 1 : 0); }},
        {"lace: white is 1, black 0", [](int x, int) { return uint8_t(x < 100 ? 63 : 0); },
         [] { lace_op(0, 1, 0); }, [](int x, int) { return uint8_t(x < 100 ? 1 : 0); }},
    };
    for (const EffectCase& c : cases) {
        SCOPED_TRACE(c.name);
        fill_grey_cmap(*render_screen->cmap);
        settings.set(field::ink, kInkOpaque);
        settings.set(field::ccolor, kCurrent);
        paint(c.before);
        c.run();
        EXPECT_EQ(first_difference(c.after), "");
    }
}

TEST_F(EffectsTest, GreysOnlyMakesTheGreyRampAndRedAbove) {
    paint([](int, int) { return uint8_t(64); });
    greys_op(0, 1, 0);
    const ColorMap& map = *render_screen->cmap;
    for (int i : {0, 21, 63, 64, 255}) {
        SCOPED_TRACE(i);
        const int grey = i < 64 ? i : -1;
        EXPECT_EQ(map.rgb[size_t(3 * i)], grey >= 0 ? grey : 63);
        EXPECT_EQ(map.rgb[size_t(3 * i + 1)], grey >= 0 ? grey : 0);
        EXPECT_EQ(map.rgb[size_t(3 * i + 2)], grey >= 0 ? grey : 0);
    }
}

TEST_F(EffectsTest, CropPutsInkAndColourBack) {
    settings.set(field::ink, kInkGlass);
    set_crop_box(10, 10, 20, 20);
    crop_op(0, 1, 0);
    EXPECT_EQ(settings.get(field::ink), kInkGlass);
    EXPECT_EQ(settings.get(field::ccolor), kCurrent);
}

// Engrave and Lace leave only black and white, more white for a lighter grey: Lace in the
// share of the grey's brightness, Engrave (which keeps only part of the error for the row
// below) brighter; both start a row at grey 32 (sum 96, just over half) with 1 0 1 0 1 0.
TEST_F(EffectsTest, EngraveAndLaceDitherGreysByTheirBrightness) {
    struct DitherCase {
        const char* name;
        TimeOp op;
        bool in_share;
    };
    for (const DitherCase& c :
         {DitherCase{"engrave", engrave_op, false}, DitherCase{"lace", lace_op, true}}) {
        double last_share = 0;
        for (int grey : {16, 32, 48}) {
            SCOPED_TRACE(std::string(c.name) + " grey " + std::to_string(grey));
            fill_grey_cmap(*render_screen->cmap);
            paint([grey](int, int) { return uint8_t(grey); });
            c.op(0, 1, 0);
            int ones = 0;
            for (int i = 0; i < 64000; ++i) {
                ASSERT_LE(render_screen->pixels[i], 1);
                ones += render_screen->pixels[i];
            }
            const double share = ones / 64000.0;
            if (c.in_share) {
                EXPECT_NEAR(share, grey / 63.0, 0.03);
            }
            EXPECT_GT(share, last_share);
            last_share = share;
            if (grey == 32) {
                for (int x = 0; x < 6; ++x) EXPECT_EQ(pixel(x, 0), x % 2 ? 0 : 1) << x;
            }
            const ColorMap& map = *render_screen->cmap;
            for (int k = 0; k < 3; ++k) {
                EXPECT_EQ(map.rgb[size_t(k)], 0);
                EXPECT_EQ(map.rgb[size_t(3 + k)], 63);
            }
        }
    }
}

TEST_F(EffectsTest, FrameNumbersSitAtTheTopRightAndNeverWrap) {
    paint([](int, int) { return uint8_t(20); });
    frame_number_op(41, 100, 0);  // "  42"
    const uint8_t colour = settings.get(field::trace_color1);
    int drawn = 0;
    for (int y = 0; y < 200; ++y) {
        for (int x = 0; x < 320; ++x) {
            const bool digits = x >= 308 && y >= 1 && y <= 6;
            if (digits && pixel(x, y) == colour) ++drawn;
            if (!digits) {
                EXPECT_EQ(pixel(x, y), 20) << x << ", " << y;
            }
        }
    }
    EXPECT_GT(drawn, 6);
}

}  // namespace
}  // namespace kx::test
