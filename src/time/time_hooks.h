// What time select needs from the program above it: after the time panel closes, the free space
// of the scratch drive is checked (and another drive offered when it runs short). Until
// installed nothing is done.
#pragma once

namespace kx {

struct TimeHooks {
    void (*check_scratch_space)() = nullptr;
};
void install_time_hooks(const TimeHooks& hooks);
const TimeHooks& time_hooks();

}  // namespace kx
