// The headless backend. Input comes from a queue of scripted changes, one applied per
// poll_devices(); the clock advances one tick per retrace wait and per idle call, so a run
// with the same script always sees the same times.
#include "platform/headless/headless.h"

#include <algorithm>
#include <deque>

#include "platform/display_store.h"

namespace kx::headless {
namespace {

enum class ChangeKind { move, buttons, key, shift, wait };

struct Change {
    ChangeKind kind;
    int a = 0;
    int b = 0;  // the y of a move; the polls left of a wait
};

constexpr int kStartX = kDisplayWidth / 2;
constexpr int kStartY = kDisplayHeight / 2;

struct State {
    Options options;
    int video_mode = kModeText;
    DisplayStore display;
    uint32_t present_count = 0;
    uint32_t tick = 0;

    std::deque<Change> queue;
    int x = kStartX, y = kStartY;
    int reported_x = kStartX, reported_y = kStartY;  // where mouse_motion last reported from
    int held_buttons = 0;
    int shift = 0;
    std::deque<int> keyboard;  // keys typed and not yet read
    uint32_t busy_polls = 0;  // polls that found something queued
};

State state;

void apply(const Change& change) {
    switch (change.kind) {
        case ChangeKind::move:
            state.x = std::clamp(change.a, 0, kDisplayWidth - 1);
            state.y = std::clamp(change.b, 0, kDisplayHeight - 1);
            break;
        case ChangeKind::buttons:
            state.held_buttons = change.a & (kMouseLeft | kMouseRight);
            break;
        case ChangeKind::key:
            state.keyboard.push_back(change.a & 0xFFFF);
            break;
        case ChangeKind::shift:
            state.shift = change.a;
            break;
        case ChangeKind::wait:
            break;
    }
}

void poll_devices() {
    if (state.queue.empty()) {
        if (state.options.quit_at_end_of_script) request_quit();
        return;
    }
    ++state.busy_polls;
    Change& front = state.queue.front();
    if (front.kind == ChangeKind::wait && --front.b > 0) return;
    Change change = front;
    state.queue.pop_front();
    apply(change);
}

int get_video_mode() {
    return state.video_mode;
}

bool set_video_mode(int mode) {
    if (mode == kModeVga256 && state.options.refuse_video_mode) return false;
    state.video_mode = mode;
    return true;
}

uint8_t* display_memory() {
    return state.display.memory.data();
}

void set_palette(int start, int count, const uint8_t* rgb) {
    state.display.set_palette(start, count, rgb);
}

void get_palette(uint8_t* rgb768) {
    state.display.get_palette(rgb768);
}

void wait_retrace() {
    if (state.display.changed()) {
        state.display.mark_shown();
        ++state.present_count;
    }
    ++state.tick;
}

uint32_t ticks(int) {
    return state.tick;
}

bool mouse_reset() {
    state.reported_x = state.x;
    state.reported_y = state.y;
    return !state.options.no_mouse;
}

int mouse_buttons() {
    return state.options.no_mouse ? 0 : state.held_buttons;
}

void mouse_motion(int* dx, int* dy) {
    // Four counter units to a display pixel, as the mouse driver counts.
    *dx = state.options.no_mouse ? 0 : (state.x - state.reported_x) * 4;
    *dy = state.options.no_mouse ? 0 : (state.y - state.reported_y) * 4;
    state.reported_x = state.x;
    state.reported_y = state.y;
}

bool mouse_position(int* x, int* y) {
    if (state.options.no_mouse) return false;
    *x = state.x;
    *y = state.y;
    return true;
}

bool key_waiting() {
    return !state.keyboard.empty();
}

int read_key() {
    // Waiting for a key means running the script on until one is typed; a script that ends
    // without one gives 0 rather than waiting forever. The polls go through the installed
    // backend, so a runner that feeds the queue as it empties keeps feeding meanwhile.
    while (state.keyboard.empty() && !quit_requested()) {
        uint32_t busy_before = state.busy_polls;
        kx::backend().poll_devices();
        if (state.busy_polls == busy_before) break;
    }
    if (state.keyboard.empty()) return 0;
    int key = state.keyboard.front();
    state.keyboard.pop_front();
    return key;
}

int shift_state() {
    return state.shift;
}

void idle() {
    ++state.tick;
}

const Backend kBackend = {
    "headless",     false,        get_video_mode, set_video_mode, display_memory, set_palette,
    get_palette,    wait_retrace, ticks,          mouse_reset,    mouse_buttons,  mouse_motion,
    mouse_position, key_waiting,  read_key,       shift_state,    poll_devices,   idle,
};

}  // namespace

const Backend& backend() {
    return kBackend;
}

void configure(const Options& options) {
    state.options = options;
}

void reset() {
    Options kept = state.options;
    state = State{};
    state.options = kept;
}

void queue_move(int x, int y) {
    state.queue.push_back({ChangeKind::move, x, y});
}
void queue_buttons(int buttons) {
    state.queue.push_back({ChangeKind::buttons, buttons});
}
void queue_key(int key_code) {
    state.queue.push_back({ChangeKind::key, key_code});
}
void queue_shift(int shift) {
    state.queue.push_back({ChangeKind::shift, shift});
}

void queue_wait(int polls) {
    if (polls > 0) state.queue.push_back({ChangeKind::wait, 0, polls});
}

int pending_changes() {
    int polls = 0;
    for (const Change& change : state.queue)
        polls += change.kind == ChangeKind::wait ? change.b : 1;
    return polls;
}

const uint8_t* display() {
    return state.display.memory.data();
}
const uint8_t* palette() {
    return state.display.loaded_palette.data();
}
uint32_t presents() {
    return state.present_count;
}

}  // namespace kx::headless
