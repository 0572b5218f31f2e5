// The headless backend: display and palette in memory, input from a queue of scripted
// changes, and a clock that advances one tick per retrace wait, so runs are deterministic.
#pragma once

#include <cstdint>

#include "platform/platform.h"

namespace kx::headless {

const Backend& backend();

// Start-up conditions a test or the runner can simulate.
struct Options {
    bool refuse_video_mode = false;     // set_video_mode(0x13) fails
    bool no_mouse = false;              // mouse_reset reports no mouse
    bool quit_at_end_of_script = true;  // an empty queue becomes request_quit()
};
void configure(const Options& options);
// Forgets queued changes, resets pointer (to the display centre), buttons, keys, clock and
// display; the options stay as configured.
void reset();

// Scripted changes. Each is what one later poll_devices() applies, one change per poll.
void queue_move(int x, int y);      // absolute display position
void queue_buttons(int buttons);    // kMouseLeft | kMouseRight bits now held
void queue_key(int key_code);       // 16-bit code: character low byte, scan code high byte
void queue_shift(int shift_state);  // keyboard shift state from now on
void queue_wait(int polls);         // that many polls with no change
int pending_changes();              // polls the queue still fills (a wait counts its polls)

// What is shown: the display memory and the palette as last loaded (6-bit components).
const uint8_t* display();
const uint8_t* palette();  // 768 bytes
uint32_t presents();       // how many retrace waits presented a changed display or palette

}  // namespace kx::headless
