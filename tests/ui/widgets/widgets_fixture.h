// A headless world for the buttons and panels: the view's patterned picture on the display,
// helpers that queue clicks and keys, and a log the test handlers write to.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "color/menu_colors.h"
#include "input/input.h"
#include "platform/headless/headless.h"
#include "ui/menus/pull_menu.h"
#include "ui/view/view_fixture.h"
#include "ui/widgets/button.h"
#include "ui/widgets/panel.h"

namespace kx::test {

// What the test handlers did, in order.
inline std::vector<std::string>& handler_log() {
    static std::vector<std::string> log;
    return log;
}
inline void log_call(const std::string& what) {
    handler_log().push_back(what);
}

// A handler that logs the button's label with a prefix: "left SAVE", "right SAVE".
inline void log_left(Button* b) {
    log_call(std::string("left ") + (b->label ? b->label : ""));
}
inline void log_right(Button* b) {
    log_call(std::string("right ") + (b->label ? b->label : ""));
}

inline uint8_t mc(int i) {
    return menu_color(i);
}

// A button that ends the dialog or panel loop it is in.
inline void close_button(Button*) {
    modal_close();
}

// A menu bar for the tests: a face of menu colour 2 over the bar's rows.
inline void see_test_bar(int x, int y, PullMenu* m) {
    for (int row = y; row < y + m->h; ++row) {
        for (int col = x; col < x + m->w; ++col) display_screen.pixels[row * 320 + col] = mc(2);
    }
}

class WidgetTest : public ViewTest {
  protected:
    void SetUp() override {
        ViewTest::SetUp();
        handler_log().clear();
    }

    // A press and release of the buttons at (x, y), queued for later polls.
    static void queue_click(int x, int y, int buttons) {
        headless::queue_move(x, y);
        headless::queue_buttons(buttons);
        headless::queue_buttons(0);
    }
    // Polls until the queued press is the current fresh press at (x, y).
    void press_now(int x, int y, int buttons) {
        pointer_at(x, y);
        headless::queue_buttons(buttons);
        poll_input();
    }
    // The key of the input state, as a poll that read it leaves it.
    static void key_now(uint16_t code) {
        input_state().key = code;
        input_state().key_hit = true;
    }

    static uint8_t at(int x, int y) { return display_screen.pixels[y * 320 + x]; }
};

}  // namespace kx::test
