// The new-colour rule of every ink, one dot at a time on a small fixture picture.
#include <gtest/gtest.h>

#include "base/memory.h"
#include "paint/ink.h"
#include "paint_fixture.h"

namespace kx {
namespace {

using test::kBackground;
using test::kColor;
using test::kKey;

// Which other pictures exist for the case.
enum class World { plain, swap, cel, cel_key };

// Corners are inclusive and the defaults cover the whole 320 by 200 screen, so a case that names
// no bounds still hands grad_bounds a full rectangle.
struct Bounds {
    int x0 = 0, y0 = 0, x1 = 319, y1 = 199;
};

// One row of the table: the settings, the dot to paint, and the live pixel expected at that same
// dot afterwards. World and bounds come last with defaults so that rows can leave them out; a row
// that needs bounds must also spell out its world.
struct InkCase {
    const char* what;
    int ink;
    int strength;
    bool dither;
    int x, y;
    int expected;
    World world = World::plain;
    Bounds bounds = {};
};

// The fixture, on a background of colour 20 = (20, 0, 32); colour c is (c mod 64, 20 (c / 64),
// 32), and the current colour 100 is (36, 20, 32):
//   (10, 10) is 30 in the undo screen but 50 in the live picture;
//   (50, 50) is an isolated dot of 40; the box (30..39, 60..69) is 60;
//   row 80 holds the current colour from x 10 to 30 with a gap (background) at x 20;
//   (97, 10) = 77 and (103, 11) = 78 mark Split's sources, (59, 21) = 79 Jumble's;
//   (70, 20) = 159 and (72, 20) = 152 lie in the cluster 150..159;
//   (125, 120) = 81 and (123, 120) = 82 are where Pull and Smear read from;
//   (0, 0) = 1, (1, 0) = 2, (0, 1) = 3 sit in the corner.
class InkTypes : public test::PaintTest {
  protected:
    // Builds the picture from scratch, since the dot painted by the previous case is still in the
    // live picture. The fill has to come first, as it would wipe out the features.
    void place_features() {
        fill_picture(kBackground);
        put(10, 10, 30);
        // Written directly because put would change both screens; the undo screen keeps 30. Glaze
        // at strength 0 then expects 50 and Glass at strength 0 expects 30, which tells apart the
        // screens they read.
        display_screen.pixels[10 * 320 + 10] = 50;
        put(50, 50, 40);
        put_box(30, 60, 39, 69, 60);
        put_box(10, 80, 30, 80, kColor);
        // Must follow the box, which would otherwise cover the gap that Close is expected to fill.
        put(20, 80, kBackground);
        // With strength 3, Split at x 100 reads x 100 - 3 = 97 on an even row and x 100 + 3 = 103
        // on an odd one.
        put(97, 10, 77);
        put(103, 11, 78);
        put(59, 21, 79);
        put(70, 20, 159);
        put(72, 20, 152);
        put(125, 120, 81);
        put(123, 120, 82);
        put(0, 0, 1);
        put(1, 0, 2);
        put(0, 1, 3);
    }

    // A swap screen whose colour v looks like colour v + 1 of the picture.
    static void make_swap() {
        swap_screen = screen_create_full();
        ASSERT_NE(swap_screen, nullptr);
        for (int i = 0; i < 256; ++i) {
            // The shift by one tells a colour fit from a plain copy of the index: the pixels are
            // all 5, which here has the colour of picture entry 6, so Scrape must give 6. The mask
            // wraps entry 255 round to colour 0.
            Rgb c = test::test_rgb((i + 1) & 255);
            swap_screen->cmap->rgb[size_t(3 * i)] = c.r;
            swap_screen->cmap->rgb[size_t(3 * i + 1)] = c.g;
            swap_screen->cmap->rgb[size_t(3 * i + 2)] = c.b;
        }
        std::memset(swap_screen->pixels, 5, 64000);
    }

    // A 16 by 16 cel at (10, 10) with the picture's colours: pixel (cx, cy) is
    // 200 + (cx + cy) mod 16, except that with the key colour case pixel (0, 0) is the key.
    static void make_cel(bool key_at_origin) {
        cel = screen_create(16, 16);
        ASSERT_NE(cel, nullptr);
        // This corner anchors the tiling. Dot (42, 10) is 32 to the right, two whole widths, so it
        // reads pixel (0, 0) = 200; dot (9, 9) is one step up and left, so it wraps to pixel (15,
        // 15) = 200 + 30 mod 16 = 214.
        cel->x = 10;
        cel->y = 10;
        test::fill_test_cmap(*cel->cmap);
        for (int cy = 0; cy < 16; ++cy) {
            for (int cx = 0; cx < 16; ++cx)
                cel->pixels[cy * 16 + cx] = uint8_t(200 + (cx + cy) % 16);
        }
        // Replaces the 200 that dot (42, 10) would read, so Tile has to leave the background 20
        // there.
        if (key_at_origin) cel->pixels[0] = kKey;
    }

    // Runs after every case, including those that made no picture. The pointers must go back to
    // null, or the next call would free the same screen again and a plain case would still find a
    // swap screen or cel.
    static void drop_pictures() {
        screen_free(swap_screen);
        swap_screen = nullptr;
        screen_free(cel);
        cel = nullptr;
    }
};

TEST_F(InkTypes, EachInkGivesItsNewColour) {
    // The cluster is 150 to 159. Glow therefore takes 152 to 153 and 159 back to 150, while 20
    // lies outside it and stays.
    test::set_cluster(150, 10);
    settings.set(field::rgrad_x, 160);
    settings.set(field::rgrad_y, 100);
    // Ten colours over a radius of 10 make one colour per pixel outward: distance 5 gives 155, and
    // distance 10 begins the cluster again at 150.
    settings.set(field::rgrad_radius, 10);
    // A hundred rows for ten colours, so the first row gives 150 and the last 159; row 55 falls
    // between the first two colours, where dither makes the difference.
    const Bounds vgrad{0, 50, 319, 149};
    const Bounds hgrad{100, 0, 199, 199};
    // Blue is 32 in every picture colour, so red and green alone decide a fit: Grey's (18, 18, 18)
    // is nearest to red 18 with green 20, index 64 + 18 = 82. Add gives 159 + 100 = 259, which
    // wraps to 3. Spark in the corner reads the dot itself for the missing left and upper
    // neighbours: 1 + 1 + 2 + 3 = 7.
    const InkCase cases[] = {
        {"Opaque paints the current colour", kInkOpaque, 50, false, 10, 10, kColor},
        {"V Grad top row of the bounds", kInkVGrad, 50, false, 5, 50, 150, World::plain, vgrad},
        {"V Grad bottom row of the bounds", kInkVGrad, 50, false, 5, 149, 159, World::plain, vgrad},
        {"V Grad rounds without dither", kInkVGrad, 50, false, 1, 55, 150, World::plain, vgrad},
        {"V Grad dithered: fraction 115 beats threshold 64", kInkVGrad, 50, true, 1, 55, 151,
         World::plain, vgrad},
        {"V Grad dithered: fraction 115 loses to threshold 137", kInkVGrad, 50, true, 0, 55, 150,
         World::plain, vgrad},
        {"H Grad left column", kInkHGrad, 50, false, 100, 5, 150, World::plain, hgrad},
        {"H Grad right column", kInkHGrad, 50, false, 199, 5, 159, World::plain, hgrad},
        {"L Grad dot uses the bounds last set", kInkLGrad, 50, false, 150, 5, 155, World::plain,
         hgrad},
        {"Glaze strength 0 keeps the live pixel", kInkGlaze, 0, false, 10, 10, 50},
        {"Glaze strength 100 is the current colour", kInkGlaze, 100, false, 10, 10, kColor},
        {"Soften blurs an isolated dot", kInkSoften, 50, false, 50, 50, 25},
        {"Soften on a flat area", kInkSoften, 50, false, 100, 100, kBackground},
        {"Glass strength 0 keeps the undo pixel", kInkGlass, 0, false, 10, 10, 30},
        {"Glass strength 40 mixes (32, 8, 32)", kInkGlass, 40, false, 10, 10, 32},
        {"Glass strength 100 is the current colour", kInkGlass, 100, false, 10, 10, kColor},
        {"Glass dithered, strength 100", kInkGlass, 100, true, 10, 10, kColor},
        {"Scrape without a swap screen", kInkScrape, 50, false, 10, 10, kColor},
        {"Scrape fits the swap screen's colour", kInkScrape, 50, false, 10, 10, 6, World::swap},
        {"Scrape dithered fits it too", kInkScrape, 50, true, 10, 10, 6, World::swap},
        {"Xor with the undo pixel", kInkXor, 50, false, 10, 10, 30 ^ kColor},
        {"Jumble strength 0 stays put", kInkJumble, 0, false, 60, 20, kBackground},
        {"Jumble strength 2 from seed 0 reads (-1, +1)", kInkJumble, 2, false, 60, 20, 79},
        {"Add wraps modulo 256", kInkAdd, 50, false, 70, 20, (159 + kColor) & 255},
        {"Glow steps a cluster colour", kInkGlow, 50, false, 72, 20, 153},
        {"Glow wraps the cluster's last colour", kInkGlow, 50, false, 70, 20, 150},
        {"Glow leaves other colours", kInkGlow, 50, false, 100, 100, kBackground},
        {"Tile without a cel", kInkTile, 50, false, 42, 10, kColor},
        {"Tile repeats the cel to the right", kInkTile, 50, false, 42, 10, 200, World::cel},
        {"Tile repeats the cel up and left", kInkTile, 50, false, 9, 9, 214, World::cel},
        {"Tile skips the key colour", kInkTile, 50, false, 42, 10, kBackground, World::cel_key},
        {"Spark sums four neighbours", kInkSpark, 50, false, 50, 50, 4 * kBackground},
        {"Spark clamps neighbours in the corner", kInkSpark, 50, false, 0, 0, 2 + 1 + 1 + 3},
        {"Split strength 0 stays put", kInkSplit, 0, false, 100, 10, kBackground},
        {"Split even row reads to the left", kInkSplit, 3, false, 100, 10, 77},
        {"Split odd row reads to the right", kInkSplit, 3, false, 100, 11, 78},
        {"Split source off the left edge", kInkSplit, 3, false, 1, 10, kKey},
        {"Split source off the right edge", kInkSplit, 3, false, 318, 11, kKey},
        {"Unzag keeps a straight edge", kInkUnzag, 50, false, 35, 60, 60},
        {"Unzag softens a corner", kInkUnzag, 50, false, 30, 60, 43},
        {"Hollow empties the inside of a box", kInkHollow, 50, false, 35, 65, kKey},
        {"Hollow keeps the box's border", kInkHollow, 50, false, 30, 65, 60},
        {"Hollow keeps a pixel at the screen's edge", kInkHollow, 50, false, 0, 100, kBackground},
        {"Bright strength 0", kInkBright, 0, false, 100, 100, kBackground},
        {"Bright strength 100 gives (44, 4, 63)", kInkBright, 100, false, 100, 100, 44},
        {"Grey strength 0", kInkGrey, 0, false, 100, 100, kBackground},
        {"Grey strength 100 gives (18, 18, 18)", kInkGrey, 100, false, 100, 100, 64 + 18},
        {"Sweep removes an isolated dot", kInkSweep, 50, false, 50, 50, kBackground},
        {"Sweep keeps the inside of a box", kInkSweep, 50, false, 35, 65, 60},
        {"Sweep keeps the top row", kInkSweep, 50, false, 100, 0, kBackground},
        {"Close fills a one-pixel gap in a line", kInkClose, 50, false, 20, 80, kColor},
        {"Close leaves a pixel with no such neighbours", kInkClose, 50, false, 100, 100,
         kBackground},
        {"Dark strength 0", kInkDark, 0, false, 10, 10, 30},
        {"Dark strength 50 gives (15, 0, 16)", kInkDark, 50, false, 10, 10, 15},
        {"Dark strength 100 is black's nearest", kInkDark, 100, false, 10, 10, 0},
        {"Emboss strength 0", kInkEmboss, 0, false, 50, 50, 40},
        {"Emboss strength 100 lights an upper-left edge", kInkEmboss, 100, false, 50, 50, 60},
        {"Emboss truncates a shadow toward zero", kInkEmboss, 100, false, 51, 51, 1},
        {"Pull reads the live picture along the motion", kInkPull, 50, false, 120, 120, 81},
        {"Smear reads half the motion from the undo screen", kInkSmear, 50, false, 120, 120, 82},
        {"R Grad at the centre", kInkRGrad, 50, false, 160, 100, 150},
        {"R Grad halfway out", kInkRGrad, 50, false, 165, 100, 155},
        {"R Grad at the radius starts again", kInkRGrad, 50, false, 170, 100, 150},
    };
    for (const InkCase& c : cases) {
        SCOPED_TRACE(c.what);
        place_features();
        // Jumble draws its offset from the random sequence, so restarting it keeps a case
        // independent of its place in the table.
        set_rand_seed(0);
        use_ink(c.ink, c.strength, c.dither);
        if (c.world == World::swap) make_swap();
        if (c.world == World::cel || c.world == World::cel_key) make_cel(c.world == World::cel_key);
        // The pointer last moved 5 pixels to the left.
        input_state().prev_x = 5;
        // The motion is 0 - 5 = -5. Pull at x 120 reads 5 to the right, x 125 = 81; Smear takes
        // half of it, rounded to 3, and reads x 123 = 82.
        input_state().screen_x = 0;
        // Set for each case before the operation begins, so that no gradient inherits the bounds
        // of an earlier row.
        grad_bounds(c.bounds.x0, c.bounds.y0, c.bounds.x1, c.bounds.y1);
        ASSERT_TRUE(ink_begin());
        ink_dot(c.x, c.y);
        // The operation ends before drop_pictures frees the swap screen or cel it was begun with.
        ink_end();
        EXPECT_EQ(live(c.x, c.y), c.expected);
        drop_pictures();
    }
}

}  // namespace
}  // namespace kx
