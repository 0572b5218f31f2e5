// The PC's clocks as a backend with a real clock counts them from the seconds since it started:
// the retrace at 70 Hz, the fast jiffy clock the program installs and the system's own
// time-of-day count.
#pragma once

#include <cmath>
#include <cstdint>

namespace kx {

inline constexpr double kRetraceHz = 70.0;

// The count ticks(clock_mode) reports `seconds` after start.
inline uint32_t pc_clock_ticks(double seconds, int clock_mode) {
    constexpr double kTimerInputHz = 1193182.0;
    constexpr double kFastClockDivisor = 16962.0;  // the jiffy rate the program installs
    constexpr double kTimeOfDayDivisor = 65536.0;  // the system's own time-of-day rate
    if (clock_mode == 1) {
        // The time-of-day count moves in steps of 4, one step per system tick.
        return uint32_t(std::floor(seconds * kTimerInputHz / kTimeOfDayDivisor)) * 4;
    }
    return uint32_t(std::floor(seconds * kTimerInputHz / kFastClockDivisor));
}

// The time of the first retrace after `seconds`.
inline double next_retrace_after(double seconds) {
    return (std::floor(seconds * kRetraceHz) + 1) / kRetraceHz;
}

}  // namespace kx
