// A five-frame flic of figures on the key colour, for the trace menu: frame i shows a filled
// 10 by 10 box of colour 50 + i at (20 i, 20) on colour 0, the key colour, and every frame a
// small mark of colour 9 at the bottom left that never moves. Their colour maps differ.
#pragma once

#include <gtest/gtest.h>

#include <vector>

#include "../../flic/frames/frames_fixture.h"
#include "base/settings.h"
#include "base/settings_defaults.h"
#include "paint/paint_fields.h"
#include "paint/trace/trace.h"

namespace kx::test {

inline constexpr uint8_t kKey = 0;
inline constexpr uint8_t kGuide1 = 138;
inline constexpr uint8_t kGuide2 = 192;
inline constexpr uint8_t kMark = 9;

inline void put_box(Picture& p, int x0, int y0, int w, int h, uint8_t colour) {
    for (int y = y0; y < y0 + h; ++y)
        for (int x = x0; x < x0 + w; ++x) p.pixels[size_t(y * 320 + x)] = colour;
}

inline Picture figure_frame(int i) {
    Picture p;
    for (int c = 0; c < 768; ++c) p.map.rgb[size_t(c)] = uint8_t((c * 7) % 64);
    p.map.rgb[300] = uint8_t(i);  // every frame's colour map differs in entry 100
    put_box(p, 20 * i, 20, 10, 10, uint8_t(50 + i));
    put_box(p, 0, 190, 4, 4, kMark);
    return p;
}

inline uint8_t at(const Picture& p, int x, int y) {
    return p.pixels[size_t(y * 320 + x)];
}

class TraceTest : public FramesTest {
  protected:
    void start_figures(int current) {
        ASSERT_NO_FATAL_FAILURE(temp_setup());
        fill_default_settings(settings);
        ASSERT_EQ(settings.get(field::key_color), kKey);
        ASSERT_EQ(settings.get(field::trace_color1), kGuide1);
        ASSERT_EQ(settings.get(field::trace_color2), kGuide2);
        expected.clear();
        for (int i = 0; i < 5; ++i) expected.push_back(figure_frame(i));
        ASSERT_NO_FATAL_FAILURE(load_flic_of(expected));
        temp_set_current_frame(current);
        ASSERT_TRUE(temp_goto(render_screen, current));
        copy_screen(render_screen, &undo_screen);
        set_frame_dirty(false);
        clear_message_log();
    }
    // Draws on the picture of the current frame as a tool would.
    static void draw(int x0, int y0, int w, int h, uint8_t colour) {
        Picture p = picture_from(render_screen);
        put_box(p, x0, y0, w, h, colour);
        show_picture(p, render_screen);
        note_picture_changed();
    }
    static Picture shown() { return picture_from(render_screen); }
};

}  // namespace kx::test
