// A fresh view on the headless backend: the standing screens, default settings with the status
// line off, a patterned picture on the display and in the undo screen, and a mouse whose script
// turns into a close request (a right press) when it runs out, so no band can wait for ever.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <functional>
#include <vector>

#include "frame/settings.h"
#include "frame/settings_defaults.h"
#include "input/input.h"
#include "platform/headless/headless.h"
#include "raster/screen.h"
#include "support/test_env.h"
#include "ui/view/overlay.h"

namespace kx::test {

inline uint8_t pattern_pixel(int x, int y) { return uint8_t((x * 7 + y * 13) & 0x7F); }

using Picture = std::vector<uint8_t>;

inline Picture display_pixels() {
    return Picture(display_screen.pixels, display_screen.pixels + 64000);
}

// Every poll's end, the display as it stood then: what a band had drawn while it waited.
inline std::vector<Picture>& poll_snapshots() {
    static std::vector<Picture> snapshots;
    return snapshots;
}

class ViewTest : public testing::Test {
protected:
    void SetUp() override {
        ensure_arena();
        headless::configure(headless::Options{});
        headless::reset();
        ASSERT_TRUE(screens_init());
        fill_default_settings(settings);
        settings.set(field::show_coords, 0);
        settings.set(field::ccolor, 200);
        input_state() = InputState{};
        init_mouse();
        for (int y = 0; y < 200; ++y) {
            for (int x = 0; x < 320; ++x) display_screen.pixels[y * 320 + x] = pattern_pixel(x, y);
        }
        std::memcpy(undo_screen.pixels, display_screen.pixels, 64000);
        picture = display_pixels();
        set_drawn_menus({});
        rebuild_overlay();
    }

    // Puts the pointer at (x, y) before a band starts.
    void pointer_at(int x, int y) {
        headless::queue_move(x, y);
        poll_input();
    }
    static void click(int buttons) {
        headless::queue_buttons(buttons);
        headless::queue_buttons(0);
    }
    static void record_polls() {
        poll_snapshots().clear();
        install_macro_hooks({nullptr, nullptr, [](bool) { poll_snapshots().push_back(display_pixels()); },
                             nullptr});
    }

    Picture picture;  // the display as set up
};

}  // namespace kx::test
