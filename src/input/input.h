// The polled input: the mouse, the serial tablet or the bare keyboard turned into one pointer
// with two buttons and a key, kept in the single InputState record the program reads. Nothing
// is queued; every wait below is a loop of polls paced by the display's retrace. This module
// also draws the software cursor and keeps the program's clock, counted in jiffies.
//
// Closing the program: once the platform reports quit_requested() (the window was closed, a
// termination signal came, a script ran out), every poll replaces the buttons with a right
// button that goes down on one poll and up on the next, and reports no keys. Each rubber band,
// dialog and modal loop therefore ends as it would on a right click, without storing a
// half-finished interaction. The main loop tests quit_requested() after wait_input() and then
// runs the save steps of a confirmed quit.
#pragma once

#include <array>
#include <cstdint>

#include "input/pointer_math.h"
#include "platform/platform.h"

namespace kx {

// Button bits of InputState::buttons.
inline constexpr uint16_t kButtonLeft = 0x01;
inline constexpr uint16_t kButtonRight = 0x02;
inline constexpr uint16_t kButtonSync = 0x04;  // set only by macro playback
inline constexpr uint16_t kButtonMenu = 0x80;  // set only by macro playback

// Key codes the poll itself acts on (character low byte, scan code high byte).
inline constexpr uint16_t kKeyUp = 0x4800;
inline constexpr uint16_t kKeyLeft = 0x4B00;
inline constexpr uint16_t kKeyRight = 0x4D00;
inline constexpr uint16_t kKeyDown = 0x5000;
inline constexpr uint16_t kKeyF3 = 0x3D00;
inline constexpr uint16_t kKeyF4 = 0x3E00;

// Pointer accumulators count quarter pixels.
inline constexpr int16_t kPointerScale = 4;

// Input devices as the configuration numbers them.
inline constexpr int kDeviceMouse = 0;
inline constexpr int kDeviceTablet = 1;

inline constexpr int kCursorSize = 16;
inline constexpr int kCursorHot = 8;  // the hot spot is at column 8, row 8 of every image
// A 16 by 16 one-bit image: 2 bytes per row, leftmost pixel in the top bit of the first byte.
using CursorImage = std::array<uint8_t, 2 * kCursorSize>;

struct InputState {
    uint16_t key = 0;  // character in the low byte, scan code in the high byte
    bool key_hit = false;
    uint16_t point_key = 0;  // F3 or F4 when this poll turned it into a click, else 0
    uint16_t buttons = 0;
    uint16_t prev_buttons = 0;
    int16_t screen_x = 0, screen_y = 0;  // pointer on the display
    int16_t prev_x = 0, prev_y = 0;      // screen position of the poll before
    int16_t x = 0, y = 0;                // picture position: through zoom and grid
    int16_t change_x = 0, change_y = 0;  // where the pointer was when `changed` was last set
    bool changed = false;
    int16_t raw_x = 0, raw_y = 0;  // quarter-pixel accumulators
    bool smoothing = false;
    int16_t smooth_x = 0, smooth_y = 0;
    PointerHistory history;
    int16_t anchor_x = 0, anchor_y = 0;    // start of a drag, for the status display and lists
    bool in_tool = false;                  // a drawing tool runs with zoom on
    const uint8_t* brush_image = nullptr;  // a CursorImage drawn with the cursor, or null
    bool cursor_on = true;                 // the poll moves the drawn cursor with the pointer
    bool outside_wait = true;              // cleared while one of the wait loops runs
    bool click_wait = false;               // set while wait_click runs
    bool skip_poll = false;                // the next poll returns at once
    bool input_ok = false;                 // a mouse answered or a tablet is configured
    bool tablet_active = false;            // the tablet was initialised
    std::array<uint8_t, kCursorSize * kCursorSize> cursor_save_area{};
    int16_t cursor_save_x = 0, cursor_save_y = 0;  // top-left corner of the saved block
};

// The one record.
InputState& input_state();

// ---- Polling and waiting -----------------------------------------------------------------

void poll_input();
void wait_input();    // until the pointer moves, a button changes or a key comes
void wait_input_or(bool (*stop)());  // as wait_input, ending too once stop() is true
void wait_click();    // until a key or a fresh left or right press
void wait_release();  // while the left button is held
void poll_times(int n, bool stop_on_change);
inline void poll_until_change(int n) {
    poll_times(n, true);
}
inline void poll_n(int n) {
    poll_times(n, false);
}
void poll_with_cursor();  // one poll with the cursor drawn
void skip_next_poll();
void cursor_hide_on_move();
void cursor_show_on_move();
// While frames are shown the cursor is not drawn; the setting it had comes back at the end of
// the scope.
class CursorHidden {
  public:
    CursorHidden() : was_on_(input_state().cursor_on) { cursor_hide_on_move(); }
    ~CursorHidden() { input_state().cursor_on = was_on_; }
    CursorHidden(const CursorHidden&) = delete;
    CursorHidden& operator=(const CursorHidden&) = delete;

  private:
    bool was_on_;
};
// Maps the current display position through zoom and grid again (after in_tool changes).
void remap_pointer();
void reset_history();

// A fresh press: the button is down in this poll and was up in the one before.
bool fresh_press(uint16_t button);

// ---- Devices ------------------------------------------------------------------------------

// Resets the mouse; true when it answered. Without one the keyboard drives the pointer: left
// shift is the left button, right shift the right one, the arrow keys move 4 pixels.
bool init_mouse();
// Opens the serial port and resets the tablet on it; false when the port cannot be opened.
bool init_tablet(int port);
void tablet_poll();
void tablet_stop();  // sends the stop byte when the tablet is active

// ---- Cursor -------------------------------------------------------------------------------

void cursor_save();
void cursor_draw();
void cursor_erase();
bool cursor_shown();

extern const CursorImage kInnerCursor;  // drawn in menu colour 0
extern const CursorImage kOuterCursor;  // drawn in menu colour 3

// The zoom view, which sits above this module, lends the cursor two services while a tool runs
// with zoom on: drawing one picture pixel magnified on the display (skipping rows under the
// menus), and reading the true picture pixel so that the cursor can be taken off again.
struct CursorZoomView {
    void (*put)(int x, int y, uint8_t colour);
    uint8_t (*get)(int x, int y);
};
void set_cursor_zoom_view(const CursorZoomView& view);

// ---- Clock ----------------------------------------------------------------------------------

inline constexpr int kClockFast = 0;  // the speeded-up system timer, 70.34 jiffies a second
inline constexpr int kClockSlow = 1;  // the time-of-day ticks times 4, about 72.8 a second

void set_clock_mode(int clock_mode);  // the configured mode; takes effect at install_clock
int clock_mode();
void install_clock();
void remove_clock();
bool clock_installed();
uint32_t jiffies();
// Reached: the clock has come to t (treating the 32-bit count as a circle).
bool jiffies_reached(uint32_t t);
void idle();
void wait_jiffies(uint32_t n);
int wait_until(uint32_t t);  // 1 when the time came, 0 on a right press or a key

// ---- Macro hooks ----------------------------------------------------------------------------

// The macro recorder and player sit in three places of the poll. Until they install their
// functions, none of them runs and nothing is playing.
struct MacroHooks {
    bool (*playing)();
    void (*play)();                   // in each poll, after the devices were read
    void (*record)(bool click_wait);  // at the end of each poll
    void (*sync)();                   // at the end of each timed wait
};
void install_macro_hooks(const MacroHooks& hooks);
bool macro_playing();
// Runs the synchronisation hook, for timed waits built outside this module.
void macro_sync();

}  // namespace kx
