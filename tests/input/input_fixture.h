// A fresh input state on the headless backend: a mouse present, zoom and grid at their defaults
// and off, and a script that does not turn into a close request when it runs out.
#pragma once

#include <gtest/gtest.h>

#include "base/settings.h"
#include "input/input.h"
#include "platform/headless/headless.h"

namespace kx::test {

inline void use_default_zoom_and_grid() {
    settings = Settings{};
    settings.set(field::zoom_x, 80);
    settings.set(field::zoom_y, 50);
    settings.set(field::zoom_w, 160);
    settings.set(field::zoom_h, 100);
    settings.set(field::zoom_scale, 2);
    settings.set(field::grid_w, 8);
    settings.set(field::grid_h, 8);
}

class InputTest : public testing::Test {
  protected:
    void SetUp() override { start(headless::Options{.quit_at_end_of_script = false}); }

    void start(const headless::Options& options) {
        headless::configure(options);
        headless::reset();
        input_state() = InputState{};
        use_default_zoom_and_grid();
        init_mouse();
        // Takes in where the backend's pointer starts, so that tests begin from a still state.
        poll_input();
    }

    // Applies every queued change, one poll each.
    void poll_all() {
        while (headless::pending_changes() > 0) poll_input();
    }

    InputState& in = input_state();
};

}  // namespace kx::test
