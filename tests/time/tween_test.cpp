// Tweening: the ring between two shapes, a run of frames drawn through time select whose last
// frame is exactly the end shape, and the "Tweening options" menu's file handling.
#include "time/tween.h"

#include <gtest/gtest.h>

#include <deque>
#include <utility>
#include <vector>

#include "base/file_services.h"
#include "base/messages.h"
#include "base/program_state.h"
#include "base/settings_defaults.h"
#include "input/input.h"
#include "paint/ink.h"
#include "paint/paint_fields.h"
#include "paint/polygon.h"
#include "platform/headless/headless.h"
#include "raster/fills.h"
#include "raster/steppers.h"
#include "render_fixture.h"
#include "time/ease.h"
#include "ui/view/overlay.h"

namespace kx {
namespace {

using Ring = std::vector<std::pair<int, int>>;
using test::Picture;

constexpr uint8_t kShapeColour = 250;

Poly ring_of(const Ring& points) {
    Poly poly;
    for (const auto& [x, y] : points) poly_append(poly, x, y);
    poly.closed = 1;
    return poly;
}

Ring ring_points(const Poly& poly) {
    Ring ring;
    const PolyPoint* p = poly.points;
    for (int i = 0; i < poly.count; ++i, p = p->next) ring.push_back({p->x, p->y});
    return ring;
}

// The picture with the filled shape on it, drawn straight by the fill without the ink engine.
Picture with_filled(Picture picture, const Poly& shape) {
    auto put = [&](int x, int y) {
        if (x >= 0 && x < 320 && y >= 0 && y < 200)
            picture.pixels[size_t(y * 320 + x)] = kShapeColour;
    };
    fill_poly(shape, put, [&](const Poly& poly, OutlineBrush) {
        const PolyPoint* p = poly.points;
        for (int i = 0; i < poly.count; ++i, p = p->next)
            line_points(p->x, p->y, p->next->x, p->next->y, put);
    });
    return picture;
}

// Answers the choice menus with the items queued, then with "Exit menu".
std::deque<int>& choices() {
    static std::deque<int> queued;
    return queued;
}

class Tween : public testing::Test {
  protected:
    void SetUp() override {
        headless::configure(headless::Options{});
        headless::reset();
        fill_default_settings(settings);
        pictures = test::render_setup(5);
        input_state() = InputState{};
        init_mouse();
        set_drawn_menus({});
        rebuild_overlay();
        settings.set(field::ccolor, kShapeColour);
        settings.set(field::ink, kInkOpaque);
        settings.set(field::filled, 1);
        settings.set(field::closed, 1);
        settings.set(field::brush_size, 0);
        MessageHandlers h = text_message_handlers();
        h.continue_box = [](const Lines&) {};
        h.choice_menu = [](const std::string&, const Lines&) {
            if (choices().empty()) return 0;
            const int item = choices().front();
            choices().pop_front();
            return item;
        };
        install_message_handlers(h);
    }
    void TearDown() override {
        poly_free(start);
        poly_free(end);
        poly_free(between);
    }
    static void save_scratch(ScratchFile file, const Ring& points) {
        Poly poly = ring_of(points);
        ASSERT_TRUE(poly_save(scratch_file(file), poly));
        poly_free(poly);
    }
    // The time panel's "to all" and "render", as a user clicks them.
    static void render_to_all_frames() {
        for (auto [x, y] : {std::pair{4 + 79 * 3 + 37, 163 + 20 + 4}, std::pair{41, 167}}) {
            headless::queue_move(x, y);
            headless::queue_buttons(kMouseLeft);
            headless::queue_buttons(0);
        }
    }

    std::vector<Picture> pictures;
    Poly start, end, between;
};

TEST_F(Tween, ShorterEndRingIsWalkedAgainFromItsFirstPoint) {
    start = ring_of({{0, 0}, {10, 0}, {20, 0}, {30, 0}, {40, 0}});
    end = ring_of({{0, -3}, {100, 50}, {-50, 7}});
    ASSERT_TRUE(tween_between(start, end, kWholeOp, true, &between));
    EXPECT_EQ(ring_points(between), (Ring{{0, -3}, {100, 50}, {-50, 7}, {0, -3}, {100, 50}}));
    ASSERT_TRUE(tween_between(start, end, 0x2000, false, &between));
    // Half way, each step truncated toward zero: -1.5 is -1, 3.5 is 3.
    EXPECT_EQ(ring_points(between), (Ring{{0, -1}, {55, 25}, {-15, 3}, {15, -1}, {70, 25}}));
    EXPECT_EQ(between.closed, 0);
    EXPECT_EQ(between.count, 5);
}

TEST_F(Tween, FiveFramesFromStartToExactlyTheEndShape) {
    save_scratch(ScratchFile::poly, {{1, 1}, {2, 2}});
    const std::vector<uint8_t> last_drawn = test::read_dos_file(scratch_file(ScratchFile::poly));
    save_scratch(ScratchFile::tween_poly1, {{100, 40}, {150, 40}, {150, 90}, {100, 90}});
    save_scratch(ScratchFile::tween_poly2, {{200, 100}, {260, 110}, {230, 170}});
    render_to_all_frames();
    choices() = {6};  // "Do Tween"
    tween_menu(false);

    start = ring_of({{100, 40}, {150, 40}, {150, 90}, {100, 90}});
    end = ring_of({{200, 100}, {260, 110}, {230, 170}, {200, 100}});
    const std::vector<Picture> stored = test::stored_pictures();
    ASSERT_EQ(stored.size(), 5u);
    EXPECT_EQ(stored[0], with_filled(pictures[0], start));
    EXPECT_EQ(stored[4], with_filled(pictures[4], end));
    for (int k = 1; k < 4; ++k) {
        ASSERT_TRUE(tween_between(start, end, ease_scale(int16_t(k), 5), true, &between));
        EXPECT_EQ(stored[size_t(k)], with_filled(pictures[size_t(k)], between)) << k;
        EXPECT_NE(stored[size_t(k)], with_filled(pictures[size_t(k)], end)) << k;
    }
    // Drawing the frames never replaced the last polygon the user drew.
    EXPECT_EQ(test::read_dos_file(scratch_file(ScratchFile::poly)), last_drawn);
    EXPECT_FALSE(tween_shapes().start.points);
    EXPECT_EQ(settings.get(field::time_select), 0);
}

TEST_F(Tween, WithOnlyTheLastPolygonEveryFrameGetsThatShape) {
    save_scratch(ScratchFile::poly, {{30, 30}, {90, 40}, {60, 100}});
    render_to_all_frames();
    choices() = {6};
    tween_menu(false);
    EXPECT_TRUE(file_exists(scratch_file(ScratchFile::tween_poly1)));
    EXPECT_TRUE(file_exists(scratch_file(ScratchFile::tween_poly2)));
    start = ring_of({{30, 30}, {90, 40}, {60, 100}});
    const std::vector<Picture> stored = test::stored_pictures();
    for (size_t k = 0; k < stored.size(); ++k)
        EXPECT_EQ(stored[k], with_filled(pictures[k], start)) << k;
}

TEST_F(Tween, AnEndShapeOfNoPointsDrawsNothing) {
    save_scratch(ScratchFile::poly, {{30, 30}, {90, 40}, {60, 100}});
    save_scratch(ScratchFile::tween_poly1, {{30, 30}, {90, 40}, {60, 100}});
    const uint8_t no_points[8] = {0, 0, 0, 0, 0, 0, 1, 0x99};
    ASSERT_TRUE(file_replace_with(scratch_file(ScratchFile::tween_poly2), no_points, 8));
    render_to_all_frames();
    choices() = {6};
    clear_message_log();
    tween_menu(false);
    // The log holds the menu twice, before and after "Do Tween", and nothing between.
    ASSERT_EQ(message_log().size(), 2u);
    EXPECT_EQ(test::stored_pictures(), pictures);
}

TEST_F(Tween, MenuItemsCopyTheShapeFiles) {
    save_scratch(ScratchFile::poly, {{30, 30}, {90, 40}, {60, 100}});
    const auto bytes = [](ScratchFile f) { return test::read_dos_file(scratch_file(f)); };
    // "Set end position" copies the last polygon; its point editor ends at once on the close
    // request the empty script gives, and writes the shape back unchanged.
    choices() = {3};
    tween_menu(false);
    EXPECT_EQ(bytes(ScratchFile::tween_poly2), bytes(ScratchFile::poly));
    EXPECT_FALSE(file_exists(scratch_file(ScratchFile::tween_poly1)));
    save_scratch(ScratchFile::tween_poly2, {{5, 5}, {6, 6}});
    choices() = {5};  // "End to start"
    tween_menu(false);
    EXPECT_EQ(bytes(ScratchFile::tween_poly1), bytes(ScratchFile::tween_poly2));
}

TEST_F(Tween, NoMenuWithoutALastPolygon) {
    choices() = {6};
    tween_menu(false);
    EXPECT_EQ(choices().size(), 1u) << "the menu never asked";
}

}  // namespace
}  // namespace kx
