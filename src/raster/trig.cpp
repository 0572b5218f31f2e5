// The sine and arctangent tables and their readers.
#include "raster/trig.h"

#include <array>
#include <cmath>
#include <cstdlib>

namespace kx {
namespace {

constexpr double kPi = 3.14159265358979323846;

const std::array<int16_t, kSineTableEntries>& quarter_wave() {
    static const std::array<int16_t, kSineTableEntries> table = [] {
        std::array<int16_t, kSineTableEntries> t{};
        for (int i = 0; i < kSineTableEntries; ++i)
            t[size_t(i)] = int16_t(std::lround(kSineOne * std::sin(i * kPi / 512)));
        return t;
    }();
    return table;
}

// The arctangent of i/64 for i = 0..64, in 512ths of a circle: an eighth of a circle rises
// from 0 to 64.
const std::array<uint8_t, 65>& atan_table() {
    static const std::array<uint8_t, 65> table = [] {
        std::array<uint8_t, 65> t{};
        for (int i = 0; i <= 64; ++i)
            t[size_t(i)] = uint8_t(std::lround(std::atan(i / 64.0) * 256.0 / kPi));
        return t;
    }();
    return table;
}

}  // namespace

int16_t sine_table_entry(int i) {
    return quarter_wave()[size_t(i)];
}

int table_sin(int angle) {
    const auto& wave = quarter_wave();
    const int a = angle & (kAngleUnits - 1);
    if (a <= 256) return wave[size_t(a)];
    if (a <= 512) return wave[size_t(512 - a)];
    if (a <= 768) return -wave[size_t(a - 512)];
    return -wave[size_t(1024 - a)];
}

int table_cos(int angle) {
    return table_sin(angle + 256);
}

int table_direction(int dx, int dy) {
    const auto& table = atan_table();
    const int ax = std::abs(dx);
    const int ay = std::abs(dy);
    // The acute angle from the horizontal axis, 0..128 in 512ths of a circle; the ratio of the
    // shorter to the longer side in 64ths indexes the table. The zero vector gets 0.
    const int acute =
        ax >= ay ? (ax == 0 ? 0 : table[size_t(ay * 64 / ax)]) : 128 - table[size_t(ax * 64 / ay)];
    const bool up = dy <= 0;
    int from_right;  // counter-clockwise from the right, with up positive, in 512ths
    if (dx >= 0)
        from_right = up ? acute : 512 - acute;
    else
        from_right = up ? 256 - acute : 256 + acute;
    return ((from_right + 128) & 511) * 2;  // 0 down, 128 right in 512ths, doubled
}

}  // namespace kx
