// Shared set-up for rendering time-select runs over a small temporary flic: an op that leaves
// its position and scale in the picture and its colour map, and the pictures it should give.
#pragma once

#include <gtest/gtest.h>

#include <vector>

#include "flic/temp_fixture.h"
#include "time/time_fields.h"
#include "time/time_op.h"

namespace kx::test {

struct OpCall {
    int position, count, scale;
    bool operator==(const OpCall&) const = default;
};
inline std::vector<OpCall> op_calls;

// Marks the bottom row with the position and colour 1's red with the scale, as a palette
// operation would.
inline void mark_picture(Picture& p, int position, int scale) {
    for (int x = 0; x < 320; ++x) p.pixels[199 * 320 + x] = uint8_t(200 + position);
    p.map.rgb[3] = uint8_t(scale * 63 / 0x4000);
}

inline void marking_op(int16_t position, int16_t count, int16_t scale) {
    op_calls.push_back({position, count, scale});
    Picture p = picture_from(render_screen);
    mark_picture(p, position, scale);
    show_picture(p, render_screen);
}

inline void linear_easing() {
    set_time_flag(field::tween, true);
    set_time_flag(field::complete, true);
    for (Field16 f : {field::ping_pong, field::reverse, field::in_slow, field::out_slow})
        set_time_flag(f, false);
}

// A loaded flic of `frames` distinct pictures, shown at frame 0, with linear easing.
inline std::vector<Picture> render_setup(int frames) {
    temp_setup();
    op_calls.clear();
    std::vector<Picture> pictures = pictures_of(frames);
    load_flic_of(pictures);
    temp_set_current_frame(0);
    EXPECT_TRUE(temp_goto(&undo_screen, 0));
    copy_screen(&undo_screen, render_screen);
    linear_easing();
    return pictures;
}

}  // namespace kx::test
