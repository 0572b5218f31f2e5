// Pasting a cel: the three ways it lands (plain copy, blend, per-pixel ink), the key colour, the
// below mode in each way, the mask and the colour fit of a cel from another palette.
#include "paint/cel/cel_paste.h"

#include <gtest/gtest.h>

#include "paint/cel/cel_fields.h"
#include "paint/cel/cel_fixture.h"

namespace kx {
namespace {

using test::cel_pixel;
using test::kBackground;
using test::kKey;

class CelPaste : public test::CelTest {
  protected:
    // A 4 by 2 cel at (10, 10) whose first pixel is the key colour.
    Cel* keyed_cel() {
        // The cel's pixels are numbered 40 to 47 until the first is overwritten, so one pixel
        // tests the key colour and the other seven show by their values that they landed in place.
        Cel* c = make_cel(4, 2, 10, 10);
        c->pixels[0] = kKey;
        return c;
    }
};

struct WayCase {
    const char* name;
    int ink;
    bool mask_use;  // with an empty mask: Opaque then goes through the ink per pixel
};
// Order matters: the suite below names its tests by entries 0 and 1 and calls any other "blend". A
// fourth entry needs its own name there, since gtest refuses two tests with the same name.
const WayCase kWays[] = {
    {"plain copy", kInkOpaque, false},
    {"per-pixel ink", kInkOpaque, true},
    {"blend", kInkGlass, false},
};

class PasteWays : public CelPaste, public testing::WithParamInterface<WayCase> {
  protected:
    void SetUp() override {
        CelPaste::SetUp();
        const WayCase& w = GetParam();
        // At strength 100 Glass gives the cel's own colour, so one set of expected values serves
        // all three ways.
        use_ink(w.ink, 100);
        if (w.mask_use) {
            make_mask();
            settings.set(field::mask_use, 1);
        }
    }
};

TEST_P(PasteWays, KeyPixelsAreTransparentOnlyWithClearKeyColor) {
    Cel* c = keyed_cel();
    paste_cel(c);
    EXPECT_EQ(live(10, 10), kBackground) << "the key pixel is transparent";
    EXPECT_EQ(live(11, 10), cel_pixel(1, 0, 4));
    EXPECT_EQ(live(13, 11), cel_pixel(3, 1, 4));

    settings.set(field::key_mode, 0);
    paste_cel(c);
    EXPECT_EQ(live(10, 10), kKey) << "without Clear Key Color the key pixel lands too";
}

TEST_P(PasteWays, BelowLandsOnlyOnTheKeyColour) {
    Cel* c = keyed_cel();
    // These two holes should receive the cel's 41 and 46; the other six pixels under the cel are
    // background and must stay so.
    put(11, 10, kKey);
    put(12, 11, kKey);
    set_paste_below(true);
    paste_cel(c);
    set_paste_below(false);
    for (int y = 10; y < 12; ++y) {
        for (int x = 10; x < 14; ++x) {
            const bool was_key = (x == 11 && y == 10) || (x == 12 && y == 11);
            EXPECT_EQ(live(x, y), was_key ? cel_pixel(x - 10, y - 10, 4) : kBackground)
                << x << "," << y;
        }
    }
}

TEST_P(PasteWays, ACelPartlyOffTheScreenLandsOnlyOnIt) {
    // Only columns 318..319 and rows 198..199 exist, so four of the twelve pixels land. Cel pixel
    // (2, 0) would fall at x 320, which in memory is (0, 199), the place checked for wrapping.
    Cel* c = make_cel(4, 3, 318, 198);
    paste_cel(c);
    EXPECT_EQ(live(318, 198), cel_pixel(0, 0, 4));
    EXPECT_EQ(live(319, 199), cel_pixel(1, 1, 4));
    EXPECT_EQ(live(0, 199), kBackground) << "nothing wraps round to the next row";
}

INSTANTIATE_TEST_SUITE_P(Ways, PasteWays, testing::ValuesIn(kWays),
                         [](const testing::TestParamInfo<WayCase>& info) {
                             // This compares pointers, not text; it works because the parameters
                             // are copies that still point at the same literals as kWays.
                             return std::string(info.param.name == kWays[0].name   ? "copy"
                                                : info.param.name == kWays[1].name ? "ink"
                                                                                   : "blend");
                         });

TEST_F(CelPaste, GlassBlendsTheCelColourOverThePictureAsItWas) {
    Cel* c = make_cel(1, 1, 5, 5);
    c->pixels[0] = 50;  // rgb (50, 0, 32) over the background's (20, 0, 32)
    use_ink(kInkGlass, 50);
    paste_cel(c);
    EXPECT_EQ(live(5, 5), 35) << "half way between red 20 and red 50";
}

TEST_F(CelPaste, AMaskBeingCreatedRecordsThePastedPixels) {
    make_mask();
    settings.set(field::mask_create, 1);
    use_ink(kInkOpaque);
    paste_cel(make_cel(3, 2, 100, 50));
    // The loops reach one pixel beyond the cel's 100..102 by 50..51 on each side, so a recorded
    // area that is too large fails as well.
    for (int y = 49; y <= 52; ++y) {
        for (int x = 99; x <= 103; ++x) {
            EXPECT_EQ(mask_bit(x, y), x >= 100 && x < 103 && y >= 50 && y < 52) << x << "," << y;
        }
    }
}

TEST_F(CelPaste, ACelOfAnotherPaletteIsFittedWithOpaqueInkAndNeverOntoTheKeyColour) {
    Cel* c = make_cel(3, 1, 0, 0);
    // The cel's entry 60 has the picture's colour 61, and its entry 61 the key colour's rgb.
    for (int k = 0; k < 3; ++k)
        c->cmap->rgb[size_t(3 * 60 + k)] = display_screen.cmap->rgb[size_t(3 * 61 + k)];
    // Pixel 61 now matches the key colour exactly, so a plain nearest-colour search would choose
    // the key and punch a hole in the pasted picture.
    for (int k = 0; k < 3; ++k)
        c->cmap->rgb[size_t(3 * 61 + k)] = display_screen.cmap->rgb[size_t(3 * kKey + k)];
    c->pixels[0] = 60;
    c->pixels[1] = 61;
    c->pixels[2] = kKey;
    use_ink(kInkOpaque);
    paste_cel(c);
    EXPECT_EQ(live(0, 0), 61);
    EXPECT_NE(live(1, 0), kKey) << "an ordinary colour never becomes transparent";
    EXPECT_NE(live(1, 0), kBackground);
    EXPECT_EQ(live(2, 0), kBackground) << "the key pixel stays transparent";
    EXPECT_EQ(c->pixels[0], 60) << "the cel itself keeps its colours";

    // The second paste covers the first, so pixel (0, 0) turns from the fitted 61 to the raw 60.
    settings.set(field::auto_fit, 0);
    paste_cel(c);
    EXPECT_EQ(live(0, 0), 60) << "without Auto Fit the indices land as they are";
}

}  // namespace
}  // namespace kx
