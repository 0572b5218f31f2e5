// Easing arithmetic in 16-bit fixed point: 0x4000 is the whole operation.
#include "time/ease.h"

#include <algorithm>

#include "raster/scale.h"
#include "raster/trig.h"
#include "time/time_fields.h"
#include "time/time_op.h"

namespace kx {

int16_t ease_both(int16_t p, int16_t m) {
    return int16_t(table_sin(rscale(513, p, m) - 256) / 2 + 0x2000);
}

int16_t ease_in(int16_t p, int16_t m) {
    const int16_t half = int16_t(m / 2);
    if (p < half) return rscale(ease_both(p, m), 7, 9);
    // Deliberate: the straight part is divided by m * 9 in 32 bits, which wraps in 16 bits
    // from 3641 frames on and would give a wrong or even negative slope.
    int32_t product = int32_t(0x4000) * (int32_t(p - half) * 11);
    const int32_t divisor = int32_t(m) * 9;
    product += product >= 0 ? divisor / 2 : -divisor / 2;
    return int16_t(rscale(ease_both(half, m), 7, 9) + product / divisor);
}

namespace {

int16_t eased(int16_t p, int16_t m) {
    const bool in = time_flag(field::in_slow);
    const bool out = time_flag(field::out_slow);
    if (in && out) return ease_both(p, m);
    if (in) return ease_in(p, m);
    if (out) return int16_t(kWholeOp - ease_in(int16_t(m - p), m));
    return rscale(kWholeOp, p, m);
}

}  // namespace

int16_t ease_scale(int16_t position, int16_t count) {
    if (count <= 1) return kWholeOp;
    int16_t p = position;
    int16_t m;
    if (time_flag(field::ping_pong)) {
        m = int16_t((count + 1) / 2);
        if (p > m) p = int16_t(2 * m - p);
    } else {
        m = int16_t(count - (time_flag(field::complete) ? 1 : 0));
        if (time_flag(field::reverse)) p = int16_t(m - p);
    }
    if (!time_flag(field::tween)) return kWholeOp;
    // Deliberate: In Slow and Out Slow overshoot the ends by a few steps (16422 at the end of
    // In Slow, -38 at the start of Out Slow); the fraction is kept within 0..0x4000.
    return std::clamp<int16_t>(eased(p, m), 0, kWholeOp);
}

}  // namespace kx
