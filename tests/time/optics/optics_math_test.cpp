/*
 * Checks the integer arithmetic that moves points: angles from a table arctangent, rotation of a
 * coordinate pair, the tilts that bring an axis onto z, stretching, projection and the offset
 * along a path. Angles count 1024 to the turn, and a strength of 0x4000 means the whole move. The
 * earlier tests pass plain values in; those on OpticsTest go through the shared settings, the
 * stored path and the move chain, and so need the fixture. Many expected values depend on
 * truncation toward zero, so a change of rounding makes them fail.
 */
#include "time/optics/optics_math.h"

#include <gtest/gtest.h>

#include "time/ease.h"
#include "time/optics/optics_fixture.h"
#include "time/optics/optics_path.h"

namespace kx {
namespace {

using test::OpticsTest;

// Mirrored vectors give mirrored angles: (64, 32) is 180 and (-64, 32) is 1024 - 180 = 844. (100,
// 1) gives the same 256 as (1, 0), its ratio being too small for the table to tell apart, and (0,
// 0) gives 0.
TEST(OpticsAngle, TableArctangentByQuadrant) {
    struct Case {
        int u, v, angle;
    };
    // 1024 to the turn, from +v towards +u; ratios below one index the table directly, steeper
    // ones take 128 less the entry of the inverse ratio before the quadrant is fixed.
    const Case cases[] = {
        {0, 1, 0},     {1, 0, 256},    {0, -1, 512},     {-1, 0, 768},
        {1, 1, 128},   {1, -1, 384},   {-1, -1, 640},    {-1, 1, 896},
        {64, 32, 180}, {32, 64, 76},   {-64, 32, 844},   {0, 16384, 0},
        {0, 0, 0},     {100, 10, 240}, {-10, 100, 1008}, {100, 1, 256},
    };
    for (const Case& c : cases) EXPECT_EQ(optics_angle(c.u, c.v), c.angle) << c.u << ", " << c.v;
}

TEST(OpticsAngle, RotatingByTheAngleLeftTurnsAVectorOntoTheSecondComponent) {
    // This is 0, so each vector is turned back by its own angle: (100, 0) has angle 256 and ends
    // at (0, 100). The shortest vector, (30, -90), is about 95 long, which leaves room for the
    // limit of 90.
    const int up = optics_angle(0, 1);
    for (auto [u, v] : {std::pair{100, 0}, {0, -100}, {-70, 70}, {30, -90}, {-100, -5}}) {
        int16_t p = int16_t(u), q = int16_t(v);
        rotate_pair(p, q, up - optics_angle(u, v));
        EXPECT_LE(std::abs(p), 2) << u << ", " << v;
        EXPECT_GT(q, 90) << u << ", " << v;
    }
}

TEST(OpticsAngle, TiltsBringEveryAxisOntoPositiveZ) {
    const Vec3 axes[] = {{0, 0, 100},  {100, 0, 0},       {0, 100, 0},
                         {0, 0, -100}, {-100, 0, 0},      {60, -60, 30},
                         {0, 0, 0},    {-300, 200, -100}, {500, 500, 500}};
    for (const Vec3& axis : axes) {
        OpticsMove m;
        m.axis = axis;
        compute_tilts(m);
        EXPECT_GE(m.tilt_a, -512);
        EXPECT_LE(m.tilt_a, 512);
        EXPECT_GE(m.tilt_b, -512);
        EXPECT_LE(m.tilt_b, 512);
        Vec3 a = axis;
        // The order matters: the first turn gathers the x and y parts in y, and the second then
        // swings y into z.
        rotate_pair(a.x, a.y, m.tilt_a);
        rotate_pair(a.y, a.z, m.tilt_b);
        const bool zero = axis == Vec3{};
        // The table's steps are a little under a degree: what is left over stays within them.
        const int slack = (std::abs(axis.x) + std::abs(axis.y) + std::abs(axis.z)) / 64 + 2;
        EXPECT_LE(std::abs(a.x), slack) << axis.x << " " << axis.y << " " << axis.z;
        EXPECT_LE(std::abs(a.y), slack) << axis.x << " " << axis.y << " " << axis.z;
        if (!zero) {
            EXPECT_GT(a.z, 0) << axis.x << " " << axis.y << " " << axis.z;
        }
    }
    OpticsMove straight;
    compute_tilts(straight);
    EXPECT_EQ(straight.tilt_a, 0);
    EXPECT_EQ(straight.tilt_b, 0);
}

TEST(OpticsMath, PairRotationTruncatesEachProduct) {
    int16_t p = 100, q = 0;
    rotate_pair(p, q, 256);
    EXPECT_EQ(p, 0);
    EXPECT_EQ(q, -100);
    // sin and cos of 128 are both 11585: 7 * 11585 / 16384 = 4.9 truncates to 4, twice.
    p = 7, q = 7;
    // The first becomes 4 + 4 = 8 and the second 4 - 4 = 0; adding before the division would give
    // 9.9, hence 9 instead of 8.
    rotate_pair(p, q, 128);
    EXPECT_EQ(p, 8);
    EXPECT_EQ(q, 0);
    EXPECT_EQ(optics_fmul(-3, 0x2000), -1);  // toward zero, not down
}

TEST(OpticsMath, TheDefaultMoveLeavesEveryPointWhereItWas) {
    const std::vector<OpticsMove> chain(2);
    const std::vector<Vec3> points{{0, 0, 0}, {319, 199, 0}, {-40, 250, 30}, {160, 100, -200}};
    for (int16_t s : {int16_t(0), int16_t(1), int16_t(0x1555), int16_t(0x4000)}) {
        std::vector<ScreenPoint> out(points.size());
        transform_with(OpticsMove{}, chain, {}, points.data(), out.data(), int(points.size()), s);
        for (size_t i = 0; i < points.size(); ++i) {
            const ScreenPoint flat = project_point(points[i]);
            EXPECT_EQ(out[i].x, flat.x) << i << " at " << s;
            EXPECT_EQ(out[i].y, flat.y) << i << " at " << s;
        }
        EXPECT_EQ(out[0].x, 0);
        EXPECT_EQ(out[1].y, 199);
    }
}

TEST(OpticsMath, PointsAtOrBehindTheEyeAreNotProjected) {
    EXPECT_FALSE(project_point({10, 10, -512}).visible);
    EXPECT_FALSE(project_point({10, 10, -30000}).visible);
    // The eye sits at z -512, so the depth is z + 512. Here that is 1, and a point one column
    // right of the centre goes to 160 + 1 * 512 / 1 = 672.
    const ScreenPoint near = project_point({161, 100, -511});
    EXPECT_TRUE(near.visible);
    EXPECT_EQ(near.x, 160 + 512);
}

TEST(OpticsMath, StretchAboutTheSizeCentre) {
    OpticsMove squash;  // the SQUASH preset: twice as wide, half as high, standing on row 199
    squash.size_x = {100, 50};
    squash.size_y = {50, 100};
    squash.size_center.y = 199;
    struct Case {
        Vec3 in;
        int16_t s;
        Vec3 out;
    };
    // In the first case x goes from 160 left of the centre to 320 left of it, -160, and y from 199
    // above the base row to 99 above it, the half truncated, so row 100. At 0x2000 the point has
    // gone half of that way.
    const Case cases[] = {
        {{0, 0, 0}, 0x4000, {-160, 100, 0}},
        {{319, 199, 0}, 0x4000, {478, 199, 0}},
        {{0, 0, 0}, 0x2000, {-80, 50, 0}},
        {{160, 100, 7}, 0x4000, {160, 150, 7}},
    };
    for (const Case& c : cases) EXPECT_EQ(move_point(c.in, squash, c.s, {}), c.out) << c.s;
}

TEST(OpticsPath, OffsetAlongTheSegments) {
    const std::vector<Vec3> line{{10, 10, 0}, {110, 10, 0}, {110, 60, 0}};
    struct Case {
        int16_t s;
        Vec3 offset;
    };
    // Segments take equal shares of the time whatever their length: 0x3000 is half way along the
    // second, though it is half as long as the first. Offsets count from the first point, so being
    // at (110, 35) gives (100, 25).
    const Case cases[] = {
        {0, {0, 0, 0}},         {0x1000, {50, 0, 0}},    // half of the first of two segments
        {0x2000, {100, 0, 0}},                           // the second segment's start
        {0x3000, {100, 25, 0}}, {0x4000, {100, 50, 0}},  // the last segment at its end
    };
    for (const Case& c : cases) EXPECT_EQ(path_offset(line, c.s), c.offset) << c.s;
    EXPECT_EQ(path_offset({{50, 60, 0}}, 0x2000), Vec3{});
    EXPECT_EQ(path_offset({}, 0x4000), Vec3{});
}

TEST_F(OpticsTest, ClosedPathComesBackToItsStart) {
    settings.set(field::path_type, 1);  // POLYGON: the points as drawn
    settings.set(field::path_closed, 1);
    Poly path;
    for (auto [x, y] : {std::pair{0, 0}, {90, 0}, {90, 90}}) poly_append(path, x, y);
    ASSERT_TRUE(set_optics_path(path));
    poly_free(path);
    const std::vector<Vec3> walk = optics_path_walk();
    // The start is added again as a fourth point, which makes three segments; half the time is one
    // and a half of them, the middle of the side from (90, 0) to (90, 90).
    ASSERT_EQ(walk.size(), 4u);
    EXPECT_EQ(path_offset(walk, 0x4000), Vec3{});
    EXPECT_EQ(path_offset(walk, 0x2000), (Vec3{90, 45, 0}));
}

TEST_F(OpticsTest, SplinePathIsWalkedAlongItsCurve) {
    Poly path;
    for (auto [x, y] : {std::pair{0, 0}, {100, 50}, {200, 0}}) poly_append(path, x, y);
    ASSERT_TRUE(set_optics_path(path));
    poly_free(path);
    // Type and closing take effect when the path is walked, so they can still change after it has
    // been stored.
    settings.set(field::path_type, 0);
    struct Case {
        int closed;
        size_t points;  // 16 steps a segment, a closed curve's start once more at its end
    };
    for (const Case c : {Case{0, 33}, Case{1, 49}}) {
        settings.set(field::path_closed, uint16_t(c.closed));
        const std::vector<Vec3> walk = optics_path_walk();
        ASSERT_EQ(walk.size(), c.points) << c.closed;
        EXPECT_EQ(walk.front(), Vec3{});
        EXPECT_EQ(walk[16], (Vec3{100, 50, 0})) << "the curve passes through the middle point";
    }
}

TEST_F(OpticsTest, PullBackAtFullStrengthPutsTheCornersOnAHalfSizePicture) {
    optics_preset(Preset::pull_back);
    const std::vector<ScreenPoint> expected{
        {80, 50, true}, {80, 150, true}, {240, 150, true}, {240, 50, true}};
    EXPECT_EQ(corners_at(0x4000), expected);
}

TEST_F(OpticsTest, SpinOverFourFramesWithCompleteTurnsByThirds) {
    optics_preset(Preset::spin);
    set_time_flag(field::complete, true);
    const int16_t turns[] = {0, 341, 682, 1024};
    for (int16_t i = 0; i < 4; ++i) {
        const int16_t s = ease_scale(i, 4);
        const std::vector<ScreenPoint> got = corners_at(s);
        OpticsMove turned;
        turned.turn_z = turns[i];
        set_current_move(turned);
        EXPECT_EQ(got, corners_at(0x4000)) << "frame " << i;
        // The comparison move has replaced the spin, so the preset is put back for the next frame.
        optics_preset(Preset::spin);
    }
}

TEST_F(OpticsTest, CompletedMovesApplyWholeAfterTheCurrentOne) {
    optics_preset(Preset::pull_back);
    optics_continue_move();
    OpticsMove right;
    right.move.x = 100;
    set_current_move(right);
    // At 0 only the completed pull back shows; at the end the shift is made first, then halved.
    EXPECT_EQ(corners_at(0)[0], (ScreenPoint{80, 50, true}));
    // Column 0 shifts to 100 and is then halved about 160: 160 - 60 / 2 = 130. The other order
    // would give 80 + 100 = 180.
    EXPECT_EQ(corners_at(0x4000)[0], (ScreenPoint{130, 50, true}));
}

TEST_F(OpticsTest, ContinueMoveCarriesAnOpenPathsDisplacement) {
    settings.set(field::path_type, 1);
    Poly path;
    for (auto [x, y] : {std::pair{10, 10}, {40, 30}, {70, 5}}) poly_append(path, x, y);
    ASSERT_TRUE(set_optics_path(path));
    poly_free(path);
    optics_continue_move();
    ASSERT_EQ(move_chain().size(), 1u);
    // Last point minus first, (70 - 10, 5 - 10); the middle point drops out. The path is then no
    // longer in use, though its file stays.
    EXPECT_EQ(move_chain()[0].move, (Vec3{60, -5, 0}));
    EXPECT_FALSE(optics_has_path());
    EXPECT_TRUE(file_exists(scratch_file(ScratchFile::optics_path)));
    EXPECT_EQ(current_move().move, Vec3{});
}

}  // namespace
}  // namespace kx
