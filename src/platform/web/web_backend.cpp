// The web backend. The program draws into a 64000-byte display and loads a 256-entry palette; at
// each retrace wait, if either changed since the last present, the rows that changed are turned
// into the canvas's RGBA through a 256-entry lookup and put on the canvas, which the page scales
// by a whole factor. Then the thread sleeps until the next 70 Hz tick: the sleep returns to the
// browser, which draws the page and queues the pointer and key events the next poll takes in.
#include "platform/web/web_backend.h"

#include <emscripten.h>

#include <array>
#include <cmath>
#include <vector>

#include "platform/device_store.h"
#include "platform/display_store.h"
#include "platform/pc_clock.h"
#include "platform/pc_keys.h"

// The page's side, in library_kinetra.js.
extern "C" {
// Puts `rows` rows of RGBA pixels, starting at display row `first`, on the canvas.
void kx_web_present(const uint8_t* rgba, int first, int rows);
// The oldest pointer button or key event not yet taken, as kEventFields numbers; 0 when none.
int kx_web_next_event(int* fields);
// Where the pointer is now, in display pixels.
void kx_web_pointer(int* xy);
// The shift keys held now, as the keyboard service's bits.
int kx_web_shift_state();
}

namespace kx::web {
namespace {

constexpr int kEventFields = 5;
enum EventKind { kButtonDown = 1, kButtonUp = 2, kKey = 3 };
// The modifier bits of a key event.
constexpr int kWithShift = 1, kWithCtrl = 2, kWithAlt = 4, kWithNumLock = 8;

struct State {
    int video_mode = kModeText;
    DisplayStore display;
    std::array<uint32_t, 256> lookup{};  // the palette as the canvas's RGBA
    std::array<uint32_t, kDisplayBytes> rgba{};
    std::vector<uint32_t> widened_row;
    bool must_present = true;  // the canvas holds nothing of the display yet

    double epoch_ms = emscripten_get_now();

    DeviceStore devices;  // the pointer's places come in display pixels
};

State state;

// ---- Presenting ----------------------------------------------------------------------------

// The canvas takes its pixels as bytes R, G, B, A, which is 0xAABBGGRR read as a little-endian
// word: the window lookup with red and blue exchanged.
std::array<uint32_t, 256> canvas_lookup(const std::array<uint8_t, 768>& palette) {
    std::array<uint32_t, 256> lookup = true_colour_lookup(palette);
    for (uint32_t& colour : lookup) {
        colour = (colour & 0xFF00FF00u) | (colour >> 16 & 0xFFu) | (colour & 0xFFu) << 16;
    }
    return lookup;
}

// Puts only the rows that changed since the last present on the canvas (when only the cursor
// moved, only its rows); all of them when the palette changed.
void present_if_changed() {
    if (state.video_mode != kModeVga256) return;
    RowRuns runs;
    int n;
    if (state.must_present || state.display.palette_changed()) {
        state.lookup = canvas_lookup(state.display.loaded_palette);
        runs[0] = RowRun{0, kDisplayHeight};
        n = 1;
    } else {
        n = state.display.changed_rows(runs);
        if (n == 0) return;
    }
    constexpr PictureLayout kWholeCanvas{0, 0, kDisplayWidth, kDisplayHeight};
    const WindowFrame frame{reinterpret_cast<uint8_t*>(state.rgba.data()), kDisplayWidth,
                            kDisplayHeight, kDisplayWidth * 4};
    for (int i = 0; i < n; ++i) {
        draw_display_rows(state.lookup, state.display.memory.data(), runs[i], kWholeCanvas, frame,
                          state.widened_row);
        kx_web_present(
            reinterpret_cast<const uint8_t*>(&state.rgba[size_t(runs[i].first) * kDisplayWidth]),
            runs[i].first, runs[i].count);
    }
    state.display.mark_rows_shown(runs, n);
    state.must_present = false;
}

// ---- Events --------------------------------------------------------------------------------

// A key with its typed character: the character gives the code where the key table leaves it
// to the text, as for letters, digits and punctuation.
void handle_key(const int* fields) {
    KeyPress press;
    press.usage = fields[1];
    press.letter = fields[2];
    press.shift = fields[3] & kWithShift;
    press.ctrl = fields[3] & kWithCtrl;
    press.alt = fields[3] & kWithAlt;
    press.num_lock = fields[3] & kWithNumLock;
    int code = key_code_for_press(press);
    if (code == kKeyFromText)
        code = fields[4] ? key_code_for_text(uint8_t(fields[4]), press.usage) : 0;
    state.devices.push_key(code);
}

void handle_button(const int* fields) {
    state.devices.button(fields[1], fields[0] == kButtonDown, fields[2], fields[3]);
}

// Takes the queued events up to the first button change, which the next poll must see first.
void handle_pending_events() {
    int fields[kEventFields];
    while (!state.devices.button_changed && kx_web_next_event(fields)) {
        if (fields[0] == kKey)
            handle_key(fields);
        else
            handle_button(fields);
    }
}

// ---- Time ----------------------------------------------------------------------------------

double seconds_since_start() {
    return (emscripten_get_now() - state.epoch_ms) / 1000;
}

// Hands the thread to the browser until `deadline` (seconds since start), and at least until
// the browser has had its turn, which is what keeps the page alive.
void sleep_until(double deadline) {
    const double ms = std::ceil((deadline - seconds_since_start()) * 1000);
    emscripten_sleep(unsigned(ms > 0 ? ms : 0));
}

void sleep_to_next_retrace() {
    sleep_until(next_retrace_after(seconds_since_start()));
}

// ---- Backend entries -----------------------------------------------------------------------

int get_video_mode() {
    return state.video_mode;
}

bool set_video_mode(int mode) {
    if (mode != kModeVga256 && mode != kModeText) return false;
    state.video_mode = mode;
    state.must_present = true;
    present_if_changed();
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
    handle_pending_events();
    present_if_changed();
    sleep_to_next_retrace();
}

uint32_t ticks(int clock_mode) {
    return pc_clock_ticks(seconds_since_start(), clock_mode);
}

bool mouse_reset() {
    return state.devices.mouse_reset();
}

int mouse_buttons() {
    return state.devices.reported_buttons;
}

void mouse_motion(int* dx, int* dy) {
    state.devices.mouse_motion(dx, dy);
}

bool mouse_position(int* x, int* y) {
    return state.devices.mouse_position(x, y);
}

bool key_waiting() {
    handle_pending_events();
    return !state.devices.keyboard.empty();
}

int read_key() {
    present_if_changed();
    while (state.devices.keyboard.empty() && !quit_requested()) {
        sleep_to_next_retrace();
        handle_pending_events();
    }
    return state.devices.take_key();
}

int shift_state() {
    return kx_web_shift_state();
}

void poll_devices() {
    handle_pending_events();
    DeviceStore& devices = state.devices;
    if (devices.button_changed) {
        devices.x = devices.button_x;
        devices.y = devices.button_y;
    } else {
        int xy[2];
        kx_web_pointer(xy);
        devices.x = xy[0];
        devices.y = xy[1];
    }
    devices.end_poll();
}

void idle() {
    handle_pending_events();
    present_if_changed();
    sleep_to_next_retrace();
}

const Backend kBackend = {
    "web",          true,         get_video_mode, set_video_mode, display_memory, set_palette,
    get_palette,    wait_retrace, ticks,          mouse_reset,    mouse_buttons,  mouse_motion,
    mouse_position, key_waiting,  read_key,       shift_state,    poll_devices,   idle,
};

}  // namespace

const Backend& backend() {
    return kBackend;
}

}  // namespace kx::web
