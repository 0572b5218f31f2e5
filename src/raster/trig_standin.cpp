// Stand-in: see trig_standin.h.
#include "raster/trig_standin.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <cstdlib>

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

// The arctangent of i/64 for i = 0..64, in 512ths of a circle: an eighth of a circle rises
// from 0 to 64.
const std::array<uint8_t, 65>& atan_table() {
    static const std::array<uint8_t, 65> table = [] {
        std::array<uint8_t, 65> t{};
        for (int i = 0; i <= 64; ++i) t[i] = uint8_t(std::lround(std::atan(i / 64.0) * 256.0 / kPi));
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

int cos_standin(int angle) { return sin_standin(angle + 256); }

int direction_standin(int dx, int dy) {
    const auto& table = atan_table();
    int ax = std::abs(dx);
    int ay = std::abs(dy);
    // The acute angle from the horizontal axis, 0..128 in 512ths of a circle; the ratio of the
    // shorter to the longer side in 64ths indexes the table.
    int acute = ax >= ay ? (ax == 0 ? 0 : table[ay * 64 / ax]) : 128 - table[ax * 64 / ay];
    bool up = dy <= 0;
    int from_right;  // counter-clockwise from the right, with up positive, in 512ths
    if (dx >= 0) {
        from_right = up ? acute : 512 - acute;
    } else {
        from_right = up ? 256 - acute : 256 + acute;
    }
    return ((from_right + 128) & 511) * 2;  // 0 down, 128 right in 512ths, doubled
}

}  // namespace kx
