#include "input/pointer_math.h"

#include <algorithm>

#include "base/settings.h"
#include "platform/platform.h"

namespace kx {

PointerMapping pointer_mapping_from(const Settings& s) {
    PointerMapping m;
    m.zoom_on = s.get(field::zoom_on) != 0;
    m.zoom_x = s.get_signed(field::zoom_x);
    m.zoom_y = s.get_signed(field::zoom_y);
    m.zoom_scale = s.get_signed(field::zoom_scale);
    m.grid_on = s.get(field::grid_on) != 0;
    m.grid_x = s.get_signed(field::grid_x);
    m.grid_y = s.get_signed(field::grid_y);
    m.grid_w = s.get_signed(field::grid_w);
    m.grid_h = s.get_signed(field::grid_h);
    return m;
}

// Deliberate: a scale below 1 read from a damaged settings record counts as 1 instead of
// dividing by zero.
int16_t zoom_scale_of(const PointerMapping& m) {
    return m.zoom_scale < 1 ? 1 : m.zoom_scale;
}

PicturePoint zoom_map(const PointerMapping& m, int16_t x, int16_t y) {
    int16_t scale = zoom_scale_of(m);
    return {int16_t(x / scale + m.zoom_x), int16_t(y / scale + m.zoom_y)};
}

int16_t grid_snap(int16_t value, int16_t origin, int16_t cell) {
    // Deliberate: a cell size below 1 from a damaged settings record counts as 1 instead of
    // dividing by zero.
    if (cell < 1) cell = 1;
    // Each step is a 16-bit word, as the coordinates are: the sums and the product wrap.
    // Integer division truncates toward zero, so points left of the origin round toward it.
    int16_t offset = int16_t(cell / 2 + value - origin);
    int16_t line = int16_t(offset / cell * cell);
    return int16_t(line + origin);
}

PicturePoint map_pointer(const PointerMapping& m, int16_t x, int16_t y) {
    PicturePoint p{x, y};
    if (m.zoom_on) p = zoom_map(m, x, y);
    if (m.grid_on) {
        p.x = std::clamp<int16_t>(grid_snap(p.x, m.grid_x, m.grid_w), 0, kDisplayWidth - 1);
        p.y = std::clamp<int16_t>(grid_snap(p.y, m.grid_y, m.grid_h), 0, kDisplayHeight - 1);
    }
    return p;
}

void history_fill(PointerHistory& h, int16_t x, int16_t y) {
    h.x.fill(x);
    h.y.fill(y);
    h.index = 0;
}

void history_push(PointerHistory& h, int16_t x, int16_t y) {
    h.x[h.index] = x;
    h.y[h.index] = y;
    h.index = uint8_t((h.index + 3) & 3);
}

PicturePoint history_at(const PointerHistory& h, int age) {
    // The index points at the slot the next push fills, one below the newest entry.
    int slot = (h.index + 1 + age) & 3;
    return {h.x[slot], h.y[slot]};
}

namespace {
int16_t weighted(int32_t p0, int32_t p1, int32_t p2, int32_t p3) {
    return int16_t((8 * p0 + 4 * p1 + 2 * p2 + p3 + 7) / 15);
}
}  // namespace

PicturePoint history_smoothed(const PointerHistory& h) {
    PicturePoint a = history_at(h, 0), b = history_at(h, 1), c = history_at(h, 2),
                 d = history_at(h, 3);
    return {weighted(a.x, b.x, c.x, d.x), weighted(a.y, b.y, c.y, d.y)};
}

TabletReport decode_tablet_report(const std::array<int, kTabletReportBytes>& b, int received) {
    TabletReport r;
    if (received < kTabletReportBytes || (b[0] & 0x80) == 0) return r;
    r.valid = true;
    r.buttons = uint16_t(b[0] & 3);
    // The coordinates are 16-bit words; the shift of X is arithmetic, the scaling of Y 32-bit.
    int16_t tx = int16_t(b[2] * 128 + b[1]);
    int16_t ty = int16_t(b[4] * 128 + b[3]);
    r.raw_x = int16_t((tx >> 2) - 30);
    r.raw_y = int16_t(int32_t(ty) * 220 / 1000 - 40);
    return r;
}

}  // namespace kx
