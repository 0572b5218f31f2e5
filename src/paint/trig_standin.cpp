// Stand-in: see trig_standin.h.
#include "paint/trig_standin.h"

#include <array>
#include <cmath>

namespace kx {
namespace {

constexpr double kPi = 3.14159265358979323846;

// A quarter wave of 257 entries, 16384 sin(i pi / 512).
const std::array<int16_t, 257>& quarter_wave() {
    static const std::array<int16_t, 257> table = [] {
        std::array<int16_t, 257> t{};
        for (int i = 0; i <= 256; ++i)
            t[i] = int16_t(std::lround(16384.0 * std::sin(i * kPi / 512)));
        return t;
    }();
    return table;
}

}  // namespace

int sin_standin(int angle) {
    const auto& wave = quarter_wave();
    int a = angle & 1023;
    if (a <= 256) return wave[a];
    if (a <= 512) return wave[512 - a];
    if (a <= 768) return -wave[a - 512];
    return -wave[1024 - a];
}

int cos_standin(int angle) {
    return sin_standin(angle + 256);
}

int direction_standin(int dx, int dy) {
    if (dx == 0 && dy == 0) return 0;
    // atan2 measured from the downward axis toward the right.
    double turns = std::atan2(double(dx), double(dy)) / (2 * kPi);
    return int(std::lround(turns * 1024)) & 1023;
}

}  // namespace kx
