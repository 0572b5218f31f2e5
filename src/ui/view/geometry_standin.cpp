#include "ui/view/geometry_standin.h"

#include <array>
#include <cmath>
#include <cstdlib>

namespace kx {
namespace {

// The arctangent of i/64 for i = 0..64, in 512ths of a circle: an eighth of a circle rises
// from 0 to 64.
constexpr int kAtanEntries = 65;
const std::array<uint8_t, kAtanEntries>& atan_table() {
    static const std::array<uint8_t, kAtanEntries> table = [] {
        std::array<uint8_t, kAtanEntries> t{};
        for (int i = 0; i < kAtanEntries; ++i) {
            t[i] = uint8_t(std::lround(std::atan(i / 64.0) * 256.0 / 3.14159265358979323846));
        }
        return t;
    }();
    return table;
}

}  // namespace

int32_t isqrt_standin(int32_t n) {
    if (n <= 0) return 0;
    uint32_t value = uint32_t(n);
    uint32_t root = 0;
    uint32_t bit = 1u << 30;
    while (bit > value) bit >>= 2;
    while (bit != 0) {
        if (value >= root + bit) {
            value -= root + bit;
            root = (root >> 1) + bit;
        } else {
            root >>= 1;
        }
        bit >>= 2;
    }
    return int32_t(root);
}

int32_t distance_standin(int x0, int y0, int x1, int y1) {
    int32_t dx = x1 - x0;
    int32_t dy = y1 - y0;
    return isqrt_standin(dx * dx + dy * dy);
}

int compass_bearing_standin(int dx, int dy) {
    const auto& table = atan_table();
    int ax = std::abs(dx);
    int ay = std::abs(dy);
    // The acute angle from the horizontal axis, 0..128 in 512ths of a circle; the ratio of the
    // shorter to the longer side in 64ths indexes the table.
    int acute = ax >= ay ? (ax == 0 ? 0 : table[ay * 64 / ax]) : 128 - table[ax * 64 / ay];
    bool up = dy <= 0;
    int angle;  // counter-clockwise from the right, with up positive
    if (dx >= 0) {
        angle = up ? acute : 512 - acute;
    } else {
        angle = up ? 256 - acute : 256 + acute;
    }
    int bearing = (128 - angle) & 511;  // clockwise from straight up
    return bearing * 2;
}

}  // namespace kx
