// The poll and the wait loops built on it.
#include "input/input.h"

#include <algorithm>

#include "base/settings.h"
#include "input/input_internal.h"

namespace kx {
namespace {

InputState state;
bool tablet_is_device = false;
MacroHooks macro_hooks{};

constexpr int16_t kArrowStep = 4 * kPointerScale;  // the arrow keys move 4 pixels
constexpr int16_t kRawMaxX = kPointerScale * (kDisplayWidth - 1);
constexpr int16_t kRawMaxY = kPointerScale * (kDisplayHeight - 1);

// Keeps outside_wait clear for as long as one of the wait loops runs.
class InsideWait {
  public:
    InsideWait() : saved_(state.outside_wait) { state.outside_wait = false; }
    ~InsideWait() { state.outside_wait = saved_; }
    InsideWait(const InsideWait&) = delete;
    InsideWait& operator=(const InsideWait&) = delete;

  private:
    bool saved_;
};

void read_keyboard(InputState& s) {
    if (!backend().key_waiting()) return;
    s.key = uint16_t(backend().read_key());
    s.key_hit = true;
}

void read_mouse(InputState& s) {
    s.buttons = uint16_t(backend().mouse_buttons() & (kButtonLeft | kButtonRight));
    int px = 0, py = 0;
    if (backend().mouse_position(&px, &py)) {
        // A device that knows where the pointer is sets the accumulators outright.
        s.raw_x = int16_t(px * kPointerScale);
        s.raw_y = int16_t(py * kPointerScale);
        return;
    }
    int dx = 0, dy = 0;
    backend().mouse_motion(&dx, &dy);
    s.raw_x = int16_t(s.raw_x + dx);
    s.raw_y = int16_t(s.raw_y + dy);
}

// Without a pointing device the shift keys are the buttons and the arrows move the pointer.
void read_keyboard_only(InputState& s) {
    int shift = backend().shift_state();
    s.buttons = uint16_t(((shift & kShiftLeft) ? kButtonLeft : 0) |
                         ((shift & kShiftRight) ? kButtonRight : 0));
    if (!backend().key_waiting()) return;
    uint16_t key = uint16_t(backend().read_key());
    switch (key) {
        case kKeyUp:
            s.raw_y = int16_t(s.raw_y - kArrowStep);
            break;
        case kKeyDown:
            s.raw_y = int16_t(s.raw_y + kArrowStep);
            break;
        case kKeyLeft:
            s.raw_x = int16_t(s.raw_x - kArrowStep);
            break;
        case kKeyRight:
            s.raw_x = int16_t(s.raw_x + kArrowStep);
            break;
        default:
            s.key = key;
            s.key_hit = true;
            break;
    }
}

void read_devices(InputState& s) {
    backend().poll_devices();
    if (!s.input_ok) {
        read_keyboard_only(s);
        return;
    }
    if (tablet_is_device) {
        tablet_poll();
    } else {
        read_mouse(s);
    }
    read_keyboard(s);
}

void clamp_to_display(InputState& s) {
    s.raw_x = std::clamp<int16_t>(s.raw_x, 0, kRawMaxX);
    s.raw_y = std::clamp<int16_t>(s.raw_y, 0, kRawMaxY);
    s.screen_x = int16_t(s.raw_x / kPointerScale);
    s.screen_y = int16_t(s.raw_y / kPointerScale);
}

// A close request cancels whatever runs the way a right click would: the right button goes
// down on one poll and up on the next, so every fresh-press test sees it, and keys are dropped.
void cancel_for_quit(InputState& s) {
    s.buttons = (s.prev_buttons & kButtonRight) ? 0 : kButtonRight;
    s.key_hit = false;
}

// F3 remembers the pointer and clicks; F4 clicks at the remembered point.
void apply_point_keys(InputState& s) {
    s.point_key = 0;
    if (!s.key_hit) return;
    if (s.key == kKeyF3) {
        settings.set(field::f3_x, uint16_t(s.x));
        settings.set(field::f3_y, uint16_t(s.y));
    } else if (s.key == kKeyF4) {
        s.x = settings.get_signed(field::f3_x);
        s.y = settings.get_signed(field::f3_y);
    } else {
        return;
    }
    s.point_key = s.key;
    s.buttons |= kButtonLeft;
    s.key_hit = false;
}

void update_history(InputState& s) {
    history_push(s.history, s.x, s.y);
    if (!s.smoothing) return;
    PicturePoint smooth = history_smoothed(s.history);
    s.smooth_x = smooth.x;
    s.smooth_y = smooth.y;
}

void note_changes(InputState& s, const PointerMapping& mapping) {
    s.changed = false;
    if (s.screen_x != s.prev_x || s.screen_y != s.prev_y) {
        int16_t scale = zoom_scale_of(mapping);
        // While a tool runs under zoom, only a move to another magnified cell counts.
        bool same_cell = s.in_tool && s.screen_x / scale == s.prev_x / scale &&
                         s.screen_y / scale == s.prev_y / scale;
        if (!same_cell) {
            s.change_x = s.prev_x;
            s.change_y = s.prev_y;
            s.changed = true;
            if (s.cursor_on) input_detail::cursor_follow_pointer();
        }
    }
    if (s.buttons != s.prev_buttons) {
        s.change_x = s.screen_x;
        s.change_y = s.screen_y;
        s.changed = true;
    }
}

}  // namespace

InputState& input_state() {
    return state;
}

namespace input_detail {
void use_tablet_device(bool tablet) {
    tablet_is_device = tablet;
}
}  // namespace input_detail

void install_macro_hooks(const MacroHooks& hooks) {
    macro_hooks = hooks;
}
bool macro_playing() {
    return macro_hooks.playing && macro_hooks.playing();
}
void macro_sync() {
    if (macro_hooks.sync) macro_hooks.sync();
}

bool fresh_press(uint16_t button) {
    return (state.buttons & button) && !(state.prev_buttons & button);
}

void poll_input() {
    InputState& s = state;
    if (s.skip_poll) {
        s.skip_poll = false;
        return;
    }
    s.prev_x = s.screen_x;
    s.prev_y = s.screen_y;
    s.prev_buttons = s.buttons;
    s.key_hit = false;

    read_devices(s);
    clamp_to_display(s);
    if (macro_playing() && macro_hooks.play) {
        macro_hooks.play();
        // Deliberate: a position read from a damaged macro file is kept on the display, as every
        // other source of the position is, because tools write pixels at it unchecked.
        s.screen_x = std::clamp<int16_t>(s.screen_x, 0, kDisplayWidth - 1);
        s.screen_y = std::clamp<int16_t>(s.screen_y, 0, kDisplayHeight - 1);
    }
    if (quit_requested()) cancel_for_quit(s);

    s.x = s.screen_x;
    s.y = s.screen_y;
    apply_point_keys(s);
    PointerMapping mapping = pointer_mapping_from(settings);
    // Deliberate: the mapping starts from x, y rather than the display position, so that the
    // point F4 brings back (a display position, as F3 stored it) survives the zoom view.
    PicturePoint p = map_pointer(mapping, s.x, s.y);
    s.x = p.x;
    s.y = p.y;
    update_history(s);
    note_changes(s, mapping);

    if (macro_hooks.record) macro_hooks.record(s.click_wait);
}

void remap_pointer() {
    PicturePoint p = map_pointer(pointer_mapping_from(settings), state.screen_x, state.screen_y);
    state.x = p.x;
    state.y = p.y;
}

void reset_history() {
    history_fill(state.history, state.x, state.y);
}

bool init_mouse() {
    input_detail::use_tablet_device(false);
    state.input_ok = backend().mouse_reset();
    return state.input_ok;
}

void skip_next_poll() {
    state.skip_poll = true;
}
void cursor_hide_on_move() {
    state.cursor_on = false;
}
void cursor_show_on_move() {
    state.cursor_on = true;
}

void wait_input() {
    wait_input_or(nullptr);
}

void wait_input_or(bool (*stop)()) {
    InsideWait inside;
    bool drew = input_detail::cursor_show_once();
    for (;;) {
        poll_input();
        if (state.changed || state.key_hit || (stop && stop())) break;
        idle();
    }
    if (drew) cursor_erase();
}

void wait_click() {
    InsideWait inside;
    state.click_wait = true;
    bool drew = state.cursor_on && input_detail::cursor_show_once();
    for (;;) {
        poll_input();
        if (state.key_hit || fresh_press(kButtonLeft) || fresh_press(kButtonRight)) break;
        idle();
    }
    state.click_wait = false;
    if (drew) cursor_erase();
}

void wait_release() {
    InsideWait inside;
    bool drew = input_detail::cursor_show_once();
    while (state.buttons & kButtonLeft) {
        idle();
        poll_input();
    }
    if (drew) cursor_erase();
}

void poll_times(int n, bool stop_on_change) {
    InsideWait inside;
    bool drew = input_detail::cursor_show_once();
    for (int i = 0; i < n; ++i) {
        idle();
        poll_input();
        if (state.key_hit || (stop_on_change && state.changed)) break;
    }
    if (drew) cursor_erase();
}

void poll_with_cursor() {
    bool drew = input_detail::cursor_show_once();
    poll_input();
    if (drew) cursor_erase();
}

int wait_until(uint32_t t) {
    InsideWait inside;
    int result;
    for (;;) {
        poll_input();
        if (fresh_press(kButtonRight) || state.key_hit) {
            result = 0;
            break;
        }
        if (jiffies_reached(t)) {
            result = 1;
            break;
        }
        backend().wait_retrace();
    }
    if (macro_hooks.sync) macro_hooks.sync();
    return result;
}

}  // namespace kx
