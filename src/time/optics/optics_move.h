// The optics move: one stretch, spin, translation and path applied to 3-D points, the current
// one kept in the Settings record and the completed ones stacked under it in a chain that this
// module owns.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace kx {

struct Vec3 {
    int16_t x = 0, y = 0, z = 0;
    friend bool operator==(const Vec3&, const Vec3&) = default;
};

struct Ratio {
    int16_t num = 100, den = 100;
    friend bool operator==(const Ratio&, const Ratio&) = default;
};

struct OpticsMove {
    Vec3 spin_center{160, 100, 0};
    Vec3 axis{0, 0, 100};
    int16_t turn_y = 0;  // TWIRL: the x-z plane, 1024 a turn
    int16_t turn_x = 0;  // WHIRL: the y-z plane
    int16_t turn_z = 0;  // SPIN: the x-y plane
    int16_t tilt_a = 0;  // derived from the axis
    int16_t tilt_b = 0;
    Vec3 size_center{160, 100, 0};
    Ratio size_x, size_y, size_both;
    Vec3 move{0, 0, 0};
    friend bool operator==(const OpticsMove&, const OpticsMove&) = default;
};

// A record as stored: a 32-bit link slot, then 23 signed 16-bit words.
inline constexpr size_t kOpticsMoveBytes = 50;
static_assert(kOpticsMoveBytes == 4 + 23 * 2, "link slot and 23 words");

// The link slot is written as 0.
void encode_move(const OpticsMove& move, uint8_t* bytes);
// The link slot is ignored; a stretch denominator of 0 becomes 1.
OpticsMove decode_move(const uint8_t* bytes);

// The current move, stored in the Settings record.
OpticsMove current_move();
void set_current_move(const OpticsMove& move);

// The completed moves, oldest first.
const std::vector<OpticsMove>& move_chain();
void push_completed_move(const OpticsMove& move);
void clear_move_chain();

}  // namespace kx
