/*
 * Draws moved elements onto a frame of four flat colours and samples single pixels to see where
 * the picture, a polygon or a cel has landed. Setup paints the same quarters on the frame and the
 * undo screen. A rendering test then chooses a move, and an element where needed, calls
 * optics_apply and checks points inside and outside the expected edges. Polygons and tween shapes
 * come from scratch files, so these are written before the element is used.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "files/parking.h"
#include "files/side_formats.h"
#include "paint/cel/cel.h"
#include "raster/screen.h"
#include "time/optics/optics_fixture.h"

namespace kx {
namespace {

// Differs from the quarter colours 10, 11, 20 and 21, so a drawn shape can be told from the frame.
constexpr uint8_t kShape = 42;

// Four flat quarters: 10 left, 20 right, one more on the top half.
uint8_t quarter(int x, int y) {
    return uint8_t((x < 160 ? 10 : 20) + (y < 100 ? 1 : 0));
}

class OpticsRender : public test::OpticsTest {
  protected:
    void SetUp() override {
        // The base has to run first: it fills in the default settings, which would otherwise
        // overwrite those chosen below.
        OpticsTest::SetUp();
        paint_quarters();
        settings.set(field::ccolor, kShape);
        settings.set(field::filled, 1);
        settings.set(field::brush_size, 0);
    }
    static void paint_quarters() {
        for (int y = 0; y < 200; ++y)
            for (int x = 0; x < 320; ++x) render_screen->pixels[y * 320 + x] = quarter(x, y);
        std::memcpy(undo_screen.pixels, render_screen->pixels, 64000);
    }
    static uint8_t at(int x, int y) { return render_screen->pixels[y * 320 + x]; }
    static void save_poly(ScratchFile file, std::initializer_list<std::pair<int, int>> points) {
        Poly poly;
        for (auto [x, y] : points) poly_append(poly, x, y);
        poly.closed = 1;
        ASSERT_TRUE(poly_save(scratch_file(file), poly));
        poly_free(poly);
    }
};

TEST_F(OpticsRender, PullBackDrawsThePictureAtHalfSizeOnColourZero) {
    optics_preset(Preset::pull_back);
    optics_apply(0, 1, 0x4000);
    struct Case {
        int x, y;
        uint8_t colour;
    };
    // The picture covers 80 to 240 by 50 to 150. (239, 51) comes from about (318, 2) at the top
    // right, so it is 21; the first five points lie outside and show 0.
    const Case cases[] = {
        {0, 0, 0},    {79, 100, 0},  {241, 100, 0}, {160, 49, 0},  {160, 151, 0},
        {81, 51, 11}, {150, 90, 11}, {239, 51, 21}, {81, 149, 10}, {239, 149, 20},
    };
    for (const Case& c : cases) EXPECT_EQ(at(c.x, c.y), c.colour) << c.x << ", " << c.y;
}

TEST_F(OpticsRender, InkOtherThanOpaqueSeesAnEmptyPictureAndTheUndoScreenComesBack) {
    const std::vector<uint8_t> undo(undo_screen.pixels, undo_screen.pixels + 64000);
    // Xor makes leftovers visible: with the old 11 still underneath at (150, 90), 11 xor 11 would
    // leave 0 there.
    settings.set(field::ink, kInkXor);
    optics_preset(Preset::pull_back);
    optics_apply(0, 1, 0x4000);
    EXPECT_EQ(std::vector<uint8_t>(undo_screen.pixels, undo_screen.pixels + 64000), undo);
    // Put through Xor over colour 0, each pixel keeps its own colour.
    EXPECT_EQ(at(150, 90), 11);
    EXPECT_EQ(at(239, 149), 20);
    EXPECT_EQ(at(10, 10), 0);
}

TEST_F(OpticsRender, AnElementBehindTheEyeLeavesTheFrameAsItWas) {
    OpticsMove m;
    // Full strength takes the element to z -600, beyond the eye at -512; half strength takes it to
    // -300, still in front.
    m.move.z = -600;
    set_current_move(m);
    const std::vector<uint8_t> before(render_screen->pixels, render_screen->pixels + 64000);
    optics_apply(0, 1, 0x4000);
    EXPECT_EQ(std::vector<uint8_t>(render_screen->pixels, render_screen->pixels + 64000), before);
    // Half way the element is still in front of the eye and is drawn.
    optics_apply(0, 1, 0x2000);
    EXPECT_NE(std::vector<uint8_t>(render_screen->pixels, render_screen->pixels + 64000), before);
}

TEST_F(OpticsRender, PolygonElementIsFilledAtItsProjectedPlace) {
    save_poly(ScratchFile::poly, {{100, 50}, {100, 150}, {200, 150}, {200, 50}});
    settings.set(field::element, uint16_t(Element::polygon));
    optics_preset(Preset::pull_back);
    optics_apply(0, 1, 0x4000);
    // Halved about (160, 100), the square covers 130 to 180 by 75 to 125. (105, 55) lay inside the
    // unmoved square and must show the frame.
    EXPECT_EQ(at(155, 100), kShape);
    EXPECT_EQ(at(131, 76), kShape);
    EXPECT_EQ(at(179, 124), kShape);
    EXPECT_EQ(at(128, 100), quarter(128, 100));
    EXPECT_EQ(at(105, 55), quarter(105, 55));
}

// A 20 by 10 cel at (150, 95), pulled back: it lands on 155..164 by 98..102 and the rest of
// the frame stays; a cel parked to make room moves the same and stays parked.
TEST_F(OpticsRender, CelElementMovesTheCelInMemoryOrParked) {
    for (bool parked : {false, true}) {
        // Repainted because the first round has drawn a cel on the frame.
        paint_quarters();
        Cel* c = cel_create(20, 10, 150, 95);
        ASSERT_NE(c, nullptr);
        std::memset(c->pixels, 33, 200);
        *c->cmap = *render_screen->cmap;
        set_cel(c);
        if (parked) {
            ASSERT_TRUE(park_cel());
        }
        settings.set(field::element, uint16_t(Element::cel));
        optics_preset(Preset::pull_back);
        ASSERT_EQ(optics_element(), Element::cel) << parked;
        optics_apply(0, 1, 0x4000);
        for (auto [x, y] : {std::pair{155, 98}, {160, 100}, {164, 102}}) {
            EXPECT_EQ(at(x, y), 33) << parked << " " << x << ", " << y;
        }
        for (auto [x, y] : {std::pair{154, 100}, {165, 100}, {160, 97}, {150, 95}, {10, 10}}) {
            EXPECT_EQ(at(x, y), quarter(x, y)) << parked << " " << x << ", " << y;
        }
        // Drawing must not change where the cel is kept: parked means none in memory and a file on
        // disk.
        EXPECT_EQ(cel == nullptr, parked);
        EXPECT_EQ(file_exists(scratch_file(ScratchFile::cel)) != 0, parked);
        if (parked) unpark_cel();
        cel_release();
    }
}

TEST_F(OpticsRender, ElementFallsBackToTheFlicWhenItsSourceIsMissing) {
    for (Element e : {Element::cel, Element::polygon, Element::spline}) {
        settings.set(field::element, uint16_t(e));
        EXPECT_EQ(optics_element(), Element::flic) << int(e);
    }
}

TEST_F(OpticsRender, TweenShapesTakeTheirCountFromTheFirstAndWalkTheSecondAgain) {
    // Gives the polygon element its own source file; these two points do not appear in the result,
    // which comes from the tween shapes.
    save_poly(ScratchFile::poly, {{0, 0}, {1, 1}});
    save_poly(ScratchFile::tween_poly1, {{0, 0}, {100, 0}, {100, 100}, {0, 100}});
    save_poly(ScratchFile::tween_poly2, {{20, 20}, {60, 20}, {40, 60}});
    settings.set(field::element, uint16_t(Element::polygon));
    std::vector<Vec3> points;
    bool closed = false;
    ASSERT_TRUE(element_points(0x2000, &points, &closed));
    // Half way between paired points. The second shape has three, so the fourth pair takes its
    // first again: (0, 100) with (20, 20) gives (10, 60).
    const std::vector<Vec3> expected{{10, 10, 0}, {80, 10, 0}, {70, 80, 0}, {10, 60, 0}};
    EXPECT_EQ(points, expected);
    EXPECT_TRUE(closed);
    // The middle of the first tween shape, not of the blend, whose box centres on (45, 45).
    EXPECT_EQ(default_center(), (Vec3{50, 50, 0}));
}

}  // namespace
}  // namespace kx
