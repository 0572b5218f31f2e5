// Dialogs on the headless backend: the view world with its patterned picture, the dialogs
// installed as the message handlers, and every poll's display kept, so a test can look at a box
// while it waited and at the picture after it went.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "input/input.h"
#include "platform/headless/headless.h"
#include "platform/pc_keys.h"
#include "ui/dialogs/dialogs.h"
#include "ui/view/view_fixture.h"

namespace kx::test {

inline constexpr int kEnter = 0x1C0D;
inline constexpr int kEscape = 0x011B;
inline constexpr int kBackspace = 0x0E08;
inline constexpr int kDeleteKey = 0x0E7F;  // character 127, as Ctrl+Backspace types it

inline int key_of(char c) {
    return key_code_for_text(uint8_t(c), 0);
}

// The smallest rectangle holding every pixel that differs between two pictures, both ends
// included; x1 < x0 when none does.
struct Bounds {
    int x0 = 320, y0 = 200, x1 = -1, y1 = -1;
};
inline Bounds changed_bounds(const Shot& shot, const DisplayPixels& picture) {
    Bounds b;
    for (int i = 0; i < 64000; ++i) {
        if (shot.pixels[size_t(i)] == picture[size_t(i)] || shot.under_cursor(i)) continue;
        b.x0 = std::min(b.x0, i % 320);
        b.x1 = std::max(b.x1, i % 320);
        b.y0 = std::min(b.y0, i / 320);
        b.y1 = std::max(b.y1, i / 320);
    }
    return b;
}

class DialogTest : public ViewTest {
  protected:
    void SetUp() override {
        ViewTest::SetUp();
        install_dialog_handlers();
        record_polls();
    }
    // Puts the pointer at (x, y) before a dialog starts; the polls kept start after it.
    void pointer_at(int x, int y) {
        ViewTest::pointer_at(x, y);
        poll_snapshots().clear();
    }
    static void key(int code) { headless::queue_key(code); }
    static void type(const std::string& text) {
        for (char c : text) key(key_of(c));
    }
    static void click_at(int x, int y, int buttons = kMouseLeft) {
        headless::queue_move(x, y);
        click(buttons);
    }
    // Puts the pointer at (x, y) with the left button held, as a handler sees a fresh press.
    void press_at(int x, int y) {
        pointer_at(x, y);
        headless::queue_buttons(kMouseLeft);
        poll_input();
    }
    // The display as the first poll of the last dialog saw it.
    static const Shot& first_shot() { return poll_snapshots().front(); }
    uint8_t pixel(const Shot& shot, int x, int y) const { return shot.pixels[size_t(y * 320 + x)]; }
    bool picture_back() const { return display_pixels() == picture; }
};

}  // namespace kx::test
