// A world for the optics: a small loaded flic shown at frame 0 with linear easing, the
// scratch directory, default settings, and message boxes that are logged and dismissed.
#pragma once

#include <gtest/gtest.h>

#include <ostream>

#include "base/file_services.h"
#include "base/messages.h"
#include "base/program_state.h"
#include "base/settings.h"
#include "base/settings_defaults.h"
#include "input/input.h"
#include "paint/ink.h"
#include "paint/paint_fields.h"
#include "paint/polygon.h"
#include "platform/headless/headless.h"
#include "support/test_env.h"
#include "time/optics/optics.h"
#include "time/optics/optics_fields.h"
#include "time/render_fixture.h"
#include "ui/view/overlay.h"

namespace kx::test {

class OpticsTest : public testing::Test {
  protected:
    void SetUp() override {
        headless::configure(headless::Options{});
        headless::reset();
        use_fresh_program_home();
        fill_default_settings(settings);
        pictures = render_setup(4);
        input_state() = InputState{};
        init_mouse();
        set_drawn_menus({});
        rebuild_overlay();
        settings.set(field::ink, kInkOpaque);
        MessageHandlers h = text_message_handlers();
        h.continue_box = [](const Lines&) {};
        install_message_handlers(h);
        clear_message_log();
    }
    void TearDown() override { clear_move_chain(); }

    // The element's corners moved at fraction s.
    static std::vector<ScreenPoint> corners_at(int16_t s) {
        std::vector<Vec3> points;
        bool closed = false;
        EXPECT_TRUE(element_points(s, &points, &closed));
        std::vector<ScreenPoint> out(points.size());
        transform_points(points.data(), out.data(), int(points.size()), s);
        return out;
    }

    std::vector<Picture> pictures;
};

inline std::ostream& operator<<(std::ostream& o, const ScreenPoint& p) {
    return o << "(" << p.x << ", " << p.y << (p.visible ? "" : " hidden") << ")";
}

}  // namespace kx::test
