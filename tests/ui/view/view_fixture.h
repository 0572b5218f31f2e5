// A fresh view on the headless backend: the standing screens, default settings with the status
// line off, a patterned picture on the display and in the undo screen, and a mouse whose script
// turns into a close request (a right press) when it runs out, so no band can wait for ever.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <functional>
#include <vector>

#include "base/settings.h"
#include "base/settings_defaults.h"
#include "input/input.h"
#include "platform/headless/headless.h"
#include "raster/screen.h"
#include "support/test_env.h"
#include "ui/view/overlay.h"

namespace kx::test {

inline uint8_t pattern_pixel(int x, int y) { return uint8_t((x * 7 + y * 13) & 0x7F); }

// The 64000 pixels of a screen, without its colour map.
using DisplayPixels = std::vector<uint8_t>;

inline DisplayPixels display_pixels() {
    return DisplayPixels(display_screen.pixels, display_screen.pixels + 64000);
}

// Every poll's end, the display as it stood then (what a band had drawn while it waited) and
// where the cursor was drawn over it.
struct Shot {
    DisplayPixels pixels;
    int cursor_x, cursor_y;  // top-left of the cursor's 16 by 16 block
    bool under_cursor(int i) const {
        int x = i % 320 - cursor_x, y = i / 320 - cursor_y;
        return x >= 0 && x < 16 && y >= 0 && y < 16;
    }
    // Equal to the expected picture outside the cursor's block.
    bool shows(const DisplayPixels& expected) const {
        for (int i = 0; i < 64000; ++i) {
            if (pixels[i] != expected[i] && !under_cursor(i)) return false;
        }
        return true;
    }
};
inline std::vector<Shot>& poll_snapshots() {
    static std::vector<Shot> snapshots;
    return snapshots;
}
inline void take_snapshot() {
    const InputState& in = input_state();
    poll_snapshots().push_back(Shot{display_pixels(), in.screen_x - 8, in.screen_y - 8});
}

// What every view and painting test starts from: the standing screens, default settings with
// the status line off and the given current colour, a still input state with a mouse, and no
// menus over the picture.
inline void start_view_world(uint8_t current_colour) {
    ensure_arena();
    headless::configure(headless::Options{});
    headless::reset();
    ASSERT_TRUE(screens_init());
    fill_default_settings(settings);
    settings.set(field::show_coords, 0);
    settings.set(field::ccolor, current_colour);
    input_state() = InputState{};
    init_mouse();
    set_drawn_menus({});
    rebuild_overlay();
}

class ViewTest : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(start_view_world(200));
        for (int y = 0; y < 200; ++y) {
            for (int x = 0; x < 320; ++x) display_screen.pixels[y * 320 + x] = pattern_pixel(x, y);
        }
        std::memcpy(undo_screen.pixels, display_screen.pixels, 64000);
        picture = display_pixels();
    }

    // Puts the pointer at (x, y) before a band starts, after what an earlier band left queued.
    void pointer_at(int x, int y) {
        while (headless::pending_changes() > 0) poll_input();
        headless::queue_move(x, y);
        poll_input();
    }
    static void click(int buttons) {
        headless::queue_buttons(buttons);
        headless::queue_buttons(0);
    }
    static void record_polls() {
        poll_snapshots().clear();
        install_macro_hooks({nullptr, nullptr, [](bool) { take_snapshot(); }, nullptr});
    }

    DisplayPixels picture;  // the display as set up
};

}  // namespace kx::test
