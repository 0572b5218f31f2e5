// The control panel shown over a one-colour picture on the headless backend, with helpers that
// press the mouse on a place of the display and run a drawing tool on a scripted drag.
#pragma once

#include <gtest/gtest.h>

#include <cstring>

#include "base/settings.h"
#include "color/menu_colors.h"
#include "input/input.h"
#include "paint/ink.h"
#include "paint/tools.h"
#include "platform/headless/headless.h"
#include "raster/screen.h"
#include "ui/panels/control_panel.h"
#include "ui/view/view_fixture.h"
#include "ui/widgets/menus_shown.h"
#include "ui/widgets/panel.h"

namespace kx::test {

inline constexpr uint8_t kPicture = 20;   // the picture's one colour
inline constexpr uint8_t kCurrent = 200;  // the current colour

class PanelTest : public testing::Test {
  protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(start_view_world(kCurrent));
        std::memset(display_screen.pixels, kPicture, 64000);
        std::memcpy(undo_screen.pixels, display_screen.pixels, 64000);
        install_control_panel();
        settings_apply_panel();
        set_program_menus(nullptr, control_panel());
        set_current_panel(control_panel());
        show_menus();
    }
    void TearDown() override {
        while (menus_shown_depth() > 0) hide_menus();
    }

    static void settings_apply_panel() {
        apply_tool_slots();
        apply_ink_slots();
        apply_panel_y();
    }

    static uint8_t pixel(int x, int y) { return display_screen.pixels[y * 320 + x]; }

    // A fresh press of the button at (x, y), dispatched to the control panel.
    static void press(int x, int y, int button = kMouseLeft) {
        headless::queue_move(x, y);
        headless::queue_buttons(button);
        poll_input();
        poll_input();
        panel_click(control_panel());
        headless::queue_buttons(0);
        poll_input();
    }

    // The current tool on a drag from (x0, y0) to (x1, y1) on the picture, the menus off; a
    // key afterwards sends the tool back.
    static void stroke(int x0, int y0, int x1, int y1) {
        while (menus_shown_depth() > 0) hide_menus();
        headless::queue_move(x0, y0);
        headless::queue_buttons(kMouseLeft);
        poll_input();
        poll_input();
        headless::queue_move(x1, y1);
        headless::queue_buttons(0);
        headless::queue_key('a');
        run_tool(settings.get(field::tool));
    }
};

}  // namespace kx::test
