// The program's menu tree: its items numbered in list order, and the disabled marks that follow
// the cel, the frames and the swap screen, on a small temporary flic.
#include "program/main_menu.h"

#include <gtest/gtest.h>

#include <set>
#include <utility>
#include <vector>

#include "base/settings.h"
#include "base/settings_defaults.h"
#include "flic/temp_fixture.h"
#include "platform/headless/headless.h"
#include "raster/screen.h"
#include "ui/menus/pull_menu.h"

namespace kx {
namespace {

class MainMenu : public testing::Test {
  protected:
    void SetUp() override {
        headless::configure(headless::Options{});
        headless::reset();
        ASSERT_NO_FATAL_FAILURE(test::temp_setup());
        fill_default_settings(settings);
    }
    // The cel and the swap screen are globals that outlive the fixture, so they are set to null
    // after freeing; otherwise the next test would start with dangling pointers that look like a
    // loaded cel and swap screen.
    void TearDown() override {
        screen_free(swap_screen);
        swap_screen = nullptr;
        screen_free(cel);
        cel = nullptr;
    }
};

using ItemSet = std::set<std::pair<int, int>>;

// Collects each marked item as a pair of menu and item number, so a whole state can be compared at
// once. The inner loop ends at the null that menu_item returns past a menu's last item.
ItemSet disabled_items() {
    ItemSet out;
    for (int m = 0; m < kMenuCount; ++m) {
        for (int i = 0; menu_item(m, i); ++i) {
            if (menu_item(m, i)->disabled) out.insert({m, i});
        }
    }
    return out;
}

TEST_F(MainMenu, TheTreeNumbersItsItemsInListOrder) {
    // One item count for each menu, in menu order. The first has 11, so its item 10 must exist and
    // its item 11 must be null.
    const std::vector<int> counts{11, 7, 6, 5, 11, 10, 6};
    for (int m = 0; m < kMenuCount; ++m) {
        EXPECT_NE(menu_item(m, counts[size_t(m)] - 1), nullptr) << m;
        EXPECT_EQ(menu_item(m, counts[size_t(m)]), nullptr) << m;
    }
    EXPECT_EQ(menu_item(kMenuCount, 0), nullptr);
    EXPECT_EQ(menu_item(-1, 0), nullptr);
    // The counts alone would not notice two items changing places, so a few texts are tied to
    // their numbers.
    EXPECT_STREQ(menu_item(kMenuFlic, 4)->text, "BACKWARDS...");
    EXPECT_STREQ(menu_item(kMenuFlic, 5)->text, "EFFECTS...");
    EXPECT_STREQ(menu_item(kMenuPic, 4)->text, "View");
    EXPECT_STREQ(menu_item(kMenuTrace, 8)->text, "SEGMENT FLIP [cr]");
}

TEST_F(MainMenu, DisabledMarksFollowTheCelTheFramesAndTheSwapScreen) {
    const ItemSet cel_items{{kMenuCel, 2}, {kMenuCel, 3}, {kMenuCel, 4}, {kMenuCel, 5},
                            {kMenuCel, 6}, {kMenuCel, 7}, {kMenuCel, 9}};
    const ItemSet trace_items{{kMenuTrace, 2}, {kMenuTrace, 6}, {kMenuTrace, 8}, {kMenuTrace, 9}};
    const ItemSet swap_items{{kMenuSwap, 1}, {kMenuSwap, 2}, {kMenuSwap, 3}, {kMenuSwap, 4}};

    // One frame, no cel and no swap screen: all three sets are disabled together.
    ASSERT_NO_FATAL_FAILURE(test::load_flic_of(test::pictures_of(1)));
    // This item is in none of the sets, so the comparison passes only if update_disabled also
    // clears marks, not just adds them.
    menu_item(kMenuKinetra, 0)->disabled = true;  // a stale mark goes
    update_disabled();
    ItemSet all = cel_items;
    all.insert(trace_items.begin(), trace_items.end());
    all.insert(swap_items.begin(), swap_items.end());
    EXPECT_EQ(disabled_items(), all);

    // The second frame and the cel arrive in the same step, so this shows the cel and trace items
    // enabled together, not which of the two frees each item.
    ASSERT_NO_FATAL_FAILURE(test::load_flic_of(test::pictures_of(2)));
    cel = screen_create(4, 4);
    update_disabled();
    EXPECT_EQ(disabled_items(), swap_items);

    // Having a swap screen is enough to enable the last four items; nothing is drawn on it first.
    swap_screen = screen_create_full();
    update_disabled();
    EXPECT_EQ(disabled_items(), ItemSet{});
}

}  // namespace
}  // namespace kx
