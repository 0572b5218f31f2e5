// The view world with the program's menu bar drawn across the top as the menu bracket draws it,
// and the places of the boxes and items on the display, written out from the menu table.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "base/memory.h"
#include "color/menu_colors.h"
#include "input/input.h"
#include "platform/headless/headless.h"
#include "raster/screen.h"
#include "program/main_menu.h"
#include "ui/menus/pull_menu.h"
#include "ui/text/menu_font.h"
#include "ui/view/overlay.h"
#include "ui/view/view_fixture.h"

namespace kx::test {

// Where a box lies on the display: its title's column and the box's rectangle.
struct BoxPlace {
    int title_x;
    int x, y, w, h;
};
inline constexpr int kBoxTop = 7;  // boxes hang from the bar's bottom line
inline BoxPlace box_place(int menu) {
    switch (menu) {
        case kMenuKinetra:
            return {0, 0, kBoxTop, 89, 91};
        case kMenuFlic:
            return {66, 59, kBoxTop, 77, 59};
        case kMenuPic:
            return {114, 101, kBoxTop, 71, 51};
        case kMenuSwap:
            return {240, 221, kBoxTop, 77, 43};
        case kMenuCel:
            return {156, 137, kBoxTop, 71, 91};
        case kMenuTrace:
            return {192, 167, kBoxTop, 107, 83};
        default:
            return {282, 243, kBoxTop, 77, 51};
    }
}

// An item's rectangle on the display: one pixel in from the box's left edge, 9 rows high.
struct ItemPlace {
    int x, y, w, h;
    int centre_x() const { return x + 10; }
    int centre_y() const { return y + 4; }
};
inline ItemPlace item_place(int menu, int row) {
    BoxPlace box = box_place(menu);
    return {box.x + 1, box.y + row, box.w - 2, 9};
}

inline std::string capitals(std::string text) {
    for (char& c : text) {
        if (c >= 'a' && c <= 'z') c = char(c - 'a' + 'A');
    }
    return text;
}

class MenuTest : public ViewTest {
  protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(ViewTest::SetUp());
        bar_block = menu_open(menu_bar(), 0, 0);
        ASSERT_NE(bar_block, nullptr);
        set_drawn_menus({bar_block, 0, 8, nullptr, 0, 0});
        rebuild_overlay();
        shown = display_pixels();
        blocks = mem_allocated_blocks();
    }

    // Puts the pointer at (x, y) before an interaction, after whatever the last one left.
    void point_at(int x, int y) {
        input_state().skip_poll = false;
        pointer_at(x, y);
    }
    // The pointer on a title, on the bar's top row, where the cursor stays clear of the boxes.
    void point_at_title(int menu) { point_at(box_place(menu).title_x + 4, 0); }
    static void move_to_item(int menu, int row) {
        ItemPlace item = item_place(menu, row);
        headless::queue_move(item.centre_x(), item.centre_y());
    }
    // The interaction left the display and the allocator as they were.
    void expect_all_put_back() const {
        EXPECT_EQ(display_pixels(), shown);
        EXPECT_EQ(mem_allocated_blocks(), blocks);
    }

    uint8_t* bar_block = nullptr;
    DisplayPixels shown;  // the picture with the bar over it
    uint32_t blocks = 0;
};

}  // namespace kx::test
