// The keyboard and mouse a windowed backend keeps between the program's polls: keys queued as
// they come, buttons pressed since the last poll so that a quick click is never lost, and the
// place where a button changed, which the next poll must see before the pointer moves on.
#pragma once

#include <cstddef>
#include <deque>

#include "platform/platform.h"

namespace kx {

struct DeviceStore {
    static constexpr size_t kKeyboardBufferSize = 32;

    std::deque<int> keyboard;
    int held_buttons = 0;
    int clicked_buttons = 0;  // pressed since the last poll
    // A button changed at this point and the next poll has not seen it yet; events after it
    // wait in their queue until then.
    bool button_changed = false;
    int button_x = 0, button_y = 0;
    int reported_buttons = 0;
    int x = kDisplayWidth / 2, y = kDisplayHeight / 2;
    int motion_x = kDisplayWidth / 2, motion_y = kDisplayHeight / 2;

    // A full keyboard buffer drops the key, as the hardware's does.
    void push_key(int code) {
        if (code > 0 && keyboard.size() < kKeyboardBufferSize) keyboard.push_back(code);
    }
    // The next key, 0 when none waits.
    int take_key() {
        if (keyboard.empty()) return 0;
        const int key = keyboard.front();
        keyboard.pop_front();
        return key;
    }
    // A button went down or up at (at_x, at_y), in whatever units the backend reads it in.
    void button(int bit, bool down, int at_x, int at_y) {
        if (down) {
            held_buttons |= bit;
            clicked_buttons |= bit;
        } else {
            held_buttons &= ~bit;
        }
        button_changed = true;
        button_x = at_x;
        button_y = at_y;
    }
    // Ends a poll once the pointer's place was read: the buttons it reports, and from then on
    // the events after the button change.
    void end_poll() {
        button_changed = false;
        reported_buttons = held_buttons | clicked_buttons;
        clicked_buttons = 0;
    }

    bool mouse_reset() {
        motion_x = x;
        motion_y = y;
        return true;
    }
    // Movement since the last call in mickeys, four to a display pixel.
    void mouse_motion(int* dx, int* dy) {
        *dx = (x - motion_x) * 4;
        *dy = (y - motion_y) * 4;
        motion_x = x;
        motion_y = y;
    }
    bool mouse_position(int* px, int* py) const {
        *px = x;
        *py = y;
        return true;
    }
};

}  // namespace kx
