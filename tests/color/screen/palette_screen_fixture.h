// The palette screen over a striped picture on the headless backend: a colour map whose entries
// all differ, the default settings, boxes answered without showing them, and helpers that queue
// the user's clicks and drags before the screen runs (it leaves on the "q" queued last).
#pragma once

#include <gtest/gtest.h>

#include <vector>

#include "base/messages.h"
#include "base/program_state.h"
#include "base/settings.h"
#include "color/color_fixture.h"
#include "color/screen/palette_screen.h"
#include "platform/headless/headless.h"
#include "raster/screen.h"
#include "ui/view/view_fixture.h"

namespace kx::test {

class PaletteScreenTest : public testing::Test {
  protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(start_view_world(5));
        scratch_files_fill(2);
        *display_screen.cmap = spread_map();
        for (int i = 0; i < 64000; ++i) display_screen.pixels[i] = uint8_t(i % 320);
        save_undo();
        show_palette();
        install_message_handlers({ignore_box, answer_yes, no_choice});
        clear_message_log();
    }

    static ColorMap& map() { return *display_screen.cmap; }
    static std::vector<uint8_t> shown_palette() {
        return std::vector<uint8_t>(headless::palette(), headless::palette() + 768);
    }
    static void click_at(int x, int y, int button = kMouseLeft) {
        headless::queue_move(x, y);
        headless::queue_buttons(button);
        headless::queue_buttons(0);
    }
    // A press at (x0, y), the pointer moved to x1 with the button held, then let go.
    static void drag(int x0, int x1, int y) {
        headless::queue_move(x0, y);
        headless::queue_buttons(kMouseLeft);
        headless::queue_move(x1, y);
        headless::queue_buttons(0);
    }
    // Runs the screen on what was queued, then "q".
    static void run_screen() {
        headless::queue_key('q');
        palette_screen();
    }
    // Every poll's display from now on.
    static void record_polls() {
        poll_snapshots().clear();
        install_macro_hooks({nullptr, nullptr, [](bool) { take_snapshot(); }, nullptr});
    }
};

}  // namespace kx::test
