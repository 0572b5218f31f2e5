// A painting world with a cel: the picture is one background colour (also in the undo screen)
// and each test makes the cel it needs, whose pixels are numbered so that a misplaced or
// mirrored pixel shows.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <deque>

#include "base/messages.h"
#include "paint/cel/cel.h"
#include "paint/paint_fixture.h"

namespace kx::test {

// Cel pixel (x, y) of a w-wide cel: never the key colour or the background.
inline uint8_t cel_pixel(int x, int y, int w) {
    return uint8_t(40 + (x + y * w) % 180);
}

class CelTest : public PaintTest {
  protected:
    void SetUp() override {
        PaintTest::SetUp();
        settings.set(field::key_mode, 1);
        answers().clear();
        install_message_handlers({[](const Lines& lines) { message_log_lines().push_back(lines); },
                                  [](const Lines&) { return true; }, scripted_choice});
    }
    void TearDown() override {
        cel_release();
        PaintTest::TearDown();
    }

    // A w by h cel at (x, y) with numbered pixels and the picture's colour map; it becomes the
    // cel.
    static Cel* make_cel(int w, int h, int x, int y) {
        Cel* c = cel_create(uint16_t(w), uint16_t(h), int16_t(x), int16_t(y));
        EXPECT_NE(c, nullptr);
        *c->cmap = *display_screen.cmap;
        for (int r = 0; r < h; ++r)
            for (int col = 0; col < w; ++col) c->pixels[r * w + col] = cel_pixel(col, r, w);
        set_cel(c);
        return c;
    }

    // The answers the next choice menus give, in order; 0 (the last item) when none is left.
    static std::deque<int>& answers() {
        static std::deque<int> queue;
        return queue;
    }
    static std::vector<Lines>& message_log_lines() {
        static std::vector<Lines> log;
        return log;
    }
    static int scripted_choice(const std::string&, const Lines&) {
        if (answers().empty()) return 0;
        int a = answers().front();
        answers().pop_front();
        return a;
    }
};

}  // namespace kx::test
