/*
 * Checks drawing, moving and removing the mouse cursor by comparing display memory with a copy
 * taken before each test. The usual path is a queued move, a poll that takes in the position, then
 * cursor_save, cursor_draw and cursor_erase, after which the display must equal the copy again. A
 * poll can also move a cursor that is already drawn, and the wait functions go through the whole
 * cycle themselves. The zoom tests swap direct display writes for two callbacks over picture-sized
 * arrays, so the same checks run on picture pixels.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "color/menu_colors.h"
#include "input_fixture.h"

namespace kx {
namespace {

// The display filled with a pattern of colours 0 to 49, none of which the cursor uses.
class CursorTest : public test::InputTest {
  protected:
    void SetUp() override {
        InputTest::SetUp();
        uint8_t* display = backend().display_memory();
        for (int i = 0; i < kDisplayBytes; ++i) display[i] = uint8_t((i % 320 + i / 320 * 3) % 50);
        picture.assign(display, display + kDisplayBytes);
        settings.set(field::ccolor, 77);
    }

    uint8_t at(int x, int y) const { return backend().display_memory()[y * kDisplayWidth + x]; }
    uint8_t original(int x, int y) const { return picture[y * kDisplayWidth + x]; }
    int pixels_changed() const {
        int n = 0;
        for (int i = 0; i < kDisplayBytes; ++i) n += backend().display_memory()[i] != picture[i];
        return n;
    }
    // The queued move takes effect only in the poll, so both steps are needed before the cursor is
    // drawn.
    void point_at(int x, int y) {
        headless::queue_move(x, y);
        poll_input();
    }

    std::vector<uint8_t> picture;
};

constexpr uint8_t kInner = 251;  // the default menu colours 0 and 3
constexpr uint8_t kOuter = 254;

CursorImage brush_with(std::initializer_list<std::pair<int, int>> bits) {
    CursorImage image{};
    // Each row is two bytes with the leftmost pixel in the top bit: {8, 6} sets 0x80 in byte 13,
    // and {15, 15} sets 0x01 in byte 31.
    for (auto [column, row] : bits) image[row * 2 + column / 8] |= uint8_t(0x80 >> (column % 8));
    return image;
}

struct Expected {
    int x, y;
    uint8_t colour;
};

TEST_F(CursorTest, DrawPaintsBrushThenBothCrossesAroundTheHotSpotAndEraseRestores) {
    // The hot spot is column 8, row 8, so with the pointer at (100, 100) bit {0, 0} lands on (92,
    // 92) and {15, 15} on (107, 107). Bit {8, 6} lands on (100, 98), where the inner cross covers
    // it. Only a pointer to the array is passed on, so it must outlive the drawing.
    CursorImage brush = brush_with({{0, 0}, {8, 6}, {8, 8}, {15, 15}});
    in.brush_image = brush.data();
    point_at(100, 100);
    cursor_save();
    cursor_draw();
    EXPECT_TRUE(cursor_shown());
    const Expected expected[] = {
        {100, 98, kInner},  {98, 100, kInner},  {102, 100, kInner}, {100, 102, kInner},
        {100, 96, kOuter},  {100, 97, kOuter},  {96, 100, kOuter},  {97, 100, kOuter},
        {103, 100, kOuter}, {104, 100, kOuter}, {100, 103, kOuter}, {100, 104, kOuter},
        {92, 92, 77},       {100, 100, 77},     {107, 107, 77},
    };
    for (const Expected& e : expected) {
        EXPECT_EQ(at(e.x, e.y), e.colour) << "at " << e.x << "," << e.y;
    }
    // The inner cross hides the brush bit under it; nothing else is touched.
    EXPECT_EQ(pixels_changed(), int(std::size(expected)));

    cursor_erase();
    EXPECT_FALSE(cursor_shown());
    EXPECT_EQ(pixels_changed(), 0);
}

TEST_F(CursorTest, WithoutABrushTheCentreIsNeverDrawn) {
    point_at(50, 60);
    cursor_save();
    cursor_draw();
    EXPECT_EQ(at(50, 60), original(50, 60));
    // Four inner pixels at distance 2 and eight outer ones at distances 3 and 4.
    EXPECT_EQ(pixels_changed(), 12);
    cursor_erase();
    EXPECT_EQ(pixels_changed(), 0);
}

TEST_F(CursorTest, TheColourModuleChoosesTheCrossColours) {
    set_menu_colors({200, 201, 202, 203, 204});
    point_at(50, 60);
    cursor_save();
    cursor_draw();
    EXPECT_EQ(at(50, 58), 200);
    EXPECT_EQ(at(50, 56), 203);
    cursor_erase();
    EXPECT_EQ(pixels_changed(), 0);
}

TEST_F(CursorTest, AtTheEdgesTheCursorIsClippedAndStillComesOffCleanly) {
    CursorImage full{};
    full.fill(0xFF);
    in.brush_image = full.data();
    struct Edge {
        int x, y;
        int visible;  // pixels of the 16 by 16 block on the display
    };
    // The block runs from 8 pixels before the pointer to 7 after it. At (315, 3) columns 307 to
    // 319 and rows 0 to 10 remain, which is 13 * 11. The crosses reach only 4 pixels out, so they
    // lie inside the filled brush and add nothing to the count.
    const Edge edges[] = {{0, 0, 8 * 8}, {319, 199, 9 * 9}, {5, 195, 13 * 13}, {315, 3, 13 * 11}};
    for (const Edge& e : edges) {
        point_at(e.x, e.y);
        cursor_save();
        cursor_draw();
        EXPECT_EQ(pixels_changed(), e.visible) << "at " << e.x << "," << e.y;
        cursor_erase();
        EXPECT_EQ(pixels_changed(), 0) << "at " << e.x << "," << e.y;
    }
}

TEST_F(CursorTest, APollMovesADrawnCursorWithThePointerUnlessTurnedOff) {
    point_at(100, 100);
    cursor_save();
    cursor_draw();
    point_at(150, 60);
    EXPECT_EQ(at(100, 98), original(100, 98));
    EXPECT_EQ(at(150, 58), kInner);
    // Exactly 12 means the old cursor is gone; one left behind would make it 24.
    EXPECT_EQ(pixels_changed(), 12);

    cursor_hide_on_move();
    point_at(20, 20);
    EXPECT_EQ(at(150, 58), kInner);  // left where it was
    EXPECT_EQ(at(20, 18), original(20, 18));
    // The pointer is at (20, 20) by now, so the erase has to work from the place of the last draw,
    // (150, 60).
    cursor_erase();
    EXPECT_EQ(pixels_changed(), 0);
}

TEST_F(CursorTest, AnErasedCursorIsNotErasedAgain) {
    point_at(100, 100);
    cursor_save();
    cursor_draw();
    cursor_erase();
    // The pattern's colour here is 44, so a second restore would replace the 9 with 44.
    backend().display_memory()[98 * kDisplayWidth + 100] = 9;  // the program draws there
    cursor_erase();
    EXPECT_EQ(at(100, 98), 9);
}

TEST_F(CursorTest, APollWithoutADrawnCursorLeavesTheDisplayAlone) {
    point_at(100, 100);
    point_at(10, 10);
    EXPECT_EQ(pixels_changed(), 0);
}

// For each wait: the cursor is on the display at the pointer during every poll, and the
// display is the picture again when it returns.
struct WaitCase {
    const char* what;
    std::function<void()> queue;
    std::function<void()> wait;
    bool cursor_seen;
};

std::vector<bool> drawn_during_polls;

// Looks at the top pixel of the inner cross, two rows above the pointer. The wait cases keep the
// pointer at row 40 or lower down, so that row is on the display.
void note_cursor(bool) {
    const InputState& s = input_state();
    bool inner_there =
        backend().display_memory()[(s.screen_y - 2) * kDisplayWidth + s.screen_x] == kInner;
    drawn_during_polls.push_back(cursor_shown() && inner_there);
}

TEST_F(CursorTest, EveryWaitShowsTheCursorAndLeavesThePictureUnchanged) {
    const WaitCase cases[] = {
        {"wait_input",
         [] {
             headless::queue_wait(3);
             headless::queue_move(40, 40);
         },
         [] { wait_input(); }, true},
        {"wait_click",
         [] {
             headless::queue_move(40, 40);
             headless::queue_buttons(kMouseLeft);
         },
         [] { wait_click(); }, true},
        {"wait_click, cursor off",
         [] {
             cursor_hide_on_move();
             headless::queue_move(40, 40);
             headless::queue_buttons(kMouseRight);
         },
         [] { wait_click(); }, false},
        {"wait_release",
         [] {
             headless::queue_buttons(kMouseLeft);
             poll_input();
             headless::queue_wait(2);
             headless::queue_buttons(0);
         },
         [] { wait_release(); }, true},
        {"poll_n", [] { headless::queue_move(60, 60); }, [] { poll_n(4); }, true},
        {"poll_with_cursor", [] { headless::queue_move(60, 60); }, [] { poll_with_cursor(); },
         true},
    };
    for (const WaitCase& c : cases) {
        SCOPED_TRACE(c.what);
        point_at(100, 100);
        // Undoes the cursor_hide_on_move of an earlier case. It comes before queue so that a case
        // can still turn the cursor off.
        cursor_show_on_move();
        c.queue();
        drawn_during_polls.clear();
        install_macro_hooks({nullptr, nullptr, note_cursor, nullptr});
        c.wait();
        install_macro_hooks({});
        // With no poll recorded, the loop below would pass without checking anything.
        ASSERT_FALSE(drawn_during_polls.empty());
        for (bool drawn : drawn_during_polls) EXPECT_EQ(drawn, c.cursor_seen);
        EXPECT_FALSE(cursor_shown());
        EXPECT_EQ(pixels_changed(), 0);
    }
}

// ---- Under the zoom view -------------------------------------------------------------------

// A zoom view that keeps the magnified display as one value per picture pixel.
std::vector<uint8_t> true_picture(kDisplayBytes);
// What the zoom shows, cursor included. true_picture never receives cursor pixels, so an erase can
// read the right colours back from it.
std::vector<uint8_t> magnified(kDisplayBytes);
std::vector<std::pair<int, int>> puts;

void zoom_put(int x, int y, uint8_t colour) {
    // A failed ASSERT_TRUE returns from the function, so a put outside the picture never reaches
    // the array write.
    ASSERT_TRUE(x >= 0 && x < kDisplayWidth && y >= 0 && y < kDisplayHeight) << x << "," << y;
    magnified[y * kDisplayWidth + x] = colour;
    puts.push_back({x, y});
}
uint8_t zoom_get(int x, int y) {
    return true_picture[y * kDisplayWidth + x];
}

class ZoomedCursorTest : public CursorTest {
  protected:
    void SetUp() override {
        CursorTest::SetUp();
        for (int i = 0; i < kDisplayBytes; ++i) true_picture[i] = uint8_t(i % 40);
        magnified = true_picture;
        puts.clear();
        set_cursor_zoom_view({zoom_put, zoom_get});
        settings.set(field::zoom_on, 1);
        in.in_tool = true;
    }
    uint8_t shown(int x, int y) const { return magnified[y * kDisplayWidth + x]; }
};

TEST_F(ZoomedCursorTest, TheCursorIsDrawnAsMagnifiedPicturePixelsAndTakenOffFromThePicture) {
    CursorImage brush = brush_with({{8, 8}});
    in.brush_image = brush.data();
    point_at(101, 100);  // picture (80 + 101 div 2, 50 + 100 div 2) = (130, 100)
    cursor_save();
    cursor_draw();
    EXPECT_EQ(shown(130, 98), kInner);
    EXPECT_EQ(shown(128, 100), kInner);
    EXPECT_EQ(shown(130, 96), kOuter);
    EXPECT_EQ(shown(134, 100), kOuter);
    EXPECT_EQ(shown(130, 100), 77);
    EXPECT_EQ(pixels_changed(), 0);  // nothing straight onto the display

    in.in_tool = false;  // the tool ended; the cursor still comes off the way it went on
    // The brush pixel must come off even with this pointer cleared, so the erase can't depend on
    // the current tool state.
    in.brush_image = nullptr;
    puts.clear();
    cursor_erase();
    EXPECT_EQ(magnified, true_picture);
    ASSERT_EQ(puts.size(), 8u + 4u + 1u);
    EXPECT_EQ(puts.front(), std::make_pair(130, 96));  // outer cross first ...
    EXPECT_EQ(puts[8], std::make_pair(130, 98));       // ... then the inner one ...
    EXPECT_EQ(puts.back(), std::make_pair(130, 100));  // ... and the brush last
    EXPECT_EQ(pixels_changed(), 0);
}

TEST_F(ZoomedCursorTest, PixelsOffThePictureAreSkipped) {
    settings.set(field::zoom_scale, 4);
    settings.set(field::zoom_x, 240);
    settings.set(field::zoom_y, 150);
    // At scale 4 this is 240 + 319 div 4 = 319 and 150 + 199 div 4 = 199, the last pixel of the
    // picture. Three arm pixels remain on the left and three above.
    point_at(319, 199);  // picture (319, 199)
    cursor_save();
    cursor_draw();
    EXPECT_EQ(puts.size(), 6u);  // the crosses' halves above and left of the hot spot
    cursor_erase();
    EXPECT_EQ(magnified, true_picture);
}

TEST_F(ZoomedCursorTest, ARedrawOnlyFollowsMovesToAnotherCell) {
    point_at(100, 100);
    cursor_save();
    cursor_draw();
    puts.clear();
    // Both (100, 100) and (101, 101) give picture (130, 100), while (104, 100) below gives (132,
    // 100).
    point_at(101, 101);  // same 2 by 2 cell
    EXPECT_TRUE(puts.empty());
    point_at(104, 100);
    EXPECT_FALSE(puts.empty());
    EXPECT_EQ(shown(132, 98), kInner);
    // The new cursor touches only row 100 and column 132, so this pixel shows whether the old one
    // was taken off.
    EXPECT_EQ(shown(130, 98), true_picture[98 * kDisplayWidth + 130]);
    cursor_erase();
    EXPECT_EQ(magnified, true_picture);
}

}  // namespace
}  // namespace kx
