// The arithmetic of the pointer, kept apart from the devices so that it can be checked alone:
// mapping a display position through the zoom view and the grid, the four-point history and its
// smoothed position, and the decoding of a tablet report.
#pragma once

#include <array>
#include <cstdint>

namespace kx {

struct Settings;

// The zoom and grid settings the mapping reads, copied out of Settings.
struct PointerMapping {
    bool zoom_on = false;
    int16_t zoom_x = 0;
    int16_t zoom_y = 0;
    int16_t zoom_scale = 2;
    bool grid_on = false;
    int16_t grid_x = 0;
    int16_t grid_y = 0;
    int16_t grid_w = 8;
    int16_t grid_h = 8;
};
PointerMapping pointer_mapping_from(const Settings& settings);

// The magnification the zoom settings give, never below 1.
int16_t zoom_scale_of(const PointerMapping& mapping);

struct PicturePoint {
    int16_t x;
    int16_t y;
};

// A display position seen through the zoom view: the picture pixel under it while zoom is on.
PicturePoint zoom_map(const PointerMapping& mapping, int16_t x, int16_t y);
// Rounds one coordinate to the nearest grid line of the given origin and cell size.
int16_t grid_snap(int16_t value, int16_t origin, int16_t cell);
// Zoom first, then the grid (whose result is kept on the picture).
PicturePoint map_pointer(const PointerMapping& mapping, int16_t x, int16_t y);

// The last four picture positions; the newest sits at `index`, which moves down by one per push.
struct PointerHistory {
    std::array<int16_t, 4> x{};
    std::array<int16_t, 4> y{};
    uint8_t index = 0;
};
void history_fill(PointerHistory& history, int16_t x, int16_t y);
void history_push(PointerHistory& history, int16_t x, int16_t y);
// Position `age` pushes back: 0 is the newest, 3 the oldest.
PicturePoint history_at(const PointerHistory& history, int age);
// The weighted average 8:4:2:1 of the four positions, newest heaviest, rounded up by 7/15.
PicturePoint history_smoothed(const PointerHistory& history);

// A tablet answers a position request with five bytes: a status byte with bit 7 set and the
// buttons in bits 0 and 1, then X and Y as two 7-bit halves each, low half first.
inline constexpr int kTabletReportBytes = 5;
struct TabletReport {
    bool valid = false;  // all five bytes came and the status byte has bit 7
    uint16_t buttons = 0;
    int16_t raw_x = 0;  // quarter pixels, before the accumulators are clamped
    int16_t raw_y = 0;
};
TabletReport decode_tablet_report(const std::array<int, kTabletReportBytes>& bytes, int received);

}  // namespace kx
