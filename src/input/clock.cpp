// The program's clock. In the fast mode the installed clock counts jiffies of the speeded-up
// system timer (the platform's clock mode 0); the slower mode, and any time the fast clock is
// not installed, count the time-of-day ticks times 4 (the platform's clock mode 1). Switching
// between the two keeps the count going from where it was, so a wait never sees time jump.
#include "input/input.h"

namespace kx {
namespace {

int configured_mode = kClockFast;
bool installed = false;
int source = kClockSlow;  // the platform clock being counted
uint32_t offset = 0;      // added to the platform count so the jiffy count stays continuous

void count_from(int new_source) {
    uint32_t now = jiffies();
    source = new_source;
    // The difference wraps modulo 2^32, which is what the 32-bit count does anyway.
    offset = now - backend().ticks(source);
}

}  // namespace

void set_clock_mode(int mode) {
    configured_mode = mode == kClockSlow ? kClockSlow : kClockFast;
}
int clock_mode() {
    return configured_mode;
}
bool clock_installed() {
    return installed;
}

void install_clock() {
    if (installed) return;
    installed = true;
    count_from(configured_mode == kClockFast ? kClockFast : kClockSlow);
}

void remove_clock() {
    if (!installed) return;
    installed = false;
    count_from(kClockSlow);
}

uint32_t jiffies() {
    return backend().ticks(source) + offset;
}

bool jiffies_reached(uint32_t t) {
    // Deliberate: the count is compared as a circle rather than as a plain number, so that a
    // wait whose target lies across the wrap of the 32-bit count still ends on time.
    return int32_t(jiffies() - t) >= 0;
}

void idle() {
    host_idle();
    // Playback runs as fast as its recorded timing allows, so it does not wait for the display.
    if (!macro_playing()) backend().wait_retrace();
}

void wait_jiffies(uint32_t n) {
    uint32_t target = jiffies() + n;
    while (!jiffies_reached(target)) {
        idle();
        // Without the retrace wait, the backend's idle lets the time pass.
        if (macro_playing()) backend().idle();
    }
}

}  // namespace kx
