// Auto-repeat for arrow and step buttons: the action runs at once, then again and again, ever
// faster, while the left button stays down.
#include "input/input.h"
#include "ui/widgets/panel.h"

namespace kx {
namespace {

constexpr uint32_t kFirstWait = 40;  // jiffies before the first repeat
constexpr uint32_t kFastWait = 10;   // for the next ten
constexpr int kFastWaits = 10;
constexpr uint32_t kFastestWait = 5;  // for every later one

uint32_t wait_before_repeat(int repeats_done) {
    if (repeats_done == 0) return kFirstWait;
    return repeats_done <= kFastWaits ? kFastWait : kFastestWait;
}

bool left_down() {
    return (input_state().buttons & kButtonLeft) != 0;
}

// Polls for n jiffies; false as soon as the left button is found up. Any other change ends the
// wait early with the button still held, so the action follows a moving pointer at once.
bool held_through(uint32_t n) {
    const InputState& in = input_state();
    const uint32_t target = jiffies() + n;
    bool held = true;
    while (!jiffies_reached(target)) {
        poll_until_change(1);
        if (!left_down()) {
            held = false;
            break;
        }
        if (in.changed || in.key_hit) break;
    }
    macro_sync();
    return held;
}

}  // namespace

void repeat_while_held(void (*action)()) {
    action();
    if (!left_down()) return;  // reached by a key equivalent: nothing is held
    int repeats = 0;
    while (held_through(wait_before_repeat(repeats))) {
        action();
        if (repeats <= kFastWaits) ++repeats;
    }
}

}  // namespace kx
