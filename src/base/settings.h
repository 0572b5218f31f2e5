// The Settings record: the user's working state, 1076 bytes, stored in the temporary flic and in
// settings files exactly as laid out here. Each module names the fields it owns as typed offsets
// (a Field8/Field16/Field32 constant) next to its own code; this header names the shared ones.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

#include "base/byte_order.h"

namespace kx {

inline constexpr size_t kSettingsBytes = 1076;

struct Field8 { size_t offset; };
struct Field16 { size_t offset; };
struct Field32 { size_t offset; };
struct FieldText { size_t offset; size_t capacity; };  // NUL-terminated, capacity with the NUL

struct Settings {
    std::array<uint8_t, kSettingsBytes> bytes{};

    uint8_t get(Field8 f) const { return bytes[f.offset]; }
    uint16_t get(Field16 f) const { return get16le(&bytes[f.offset]); }
    uint32_t get(Field32 f) const { return get32le(&bytes[f.offset]); }
    int16_t get_signed(Field16 f) const { return int16_t(get(f)); }
    std::string get(FieldText f) const;

    void set(Field8 f, uint8_t v) { bytes[f.offset] = v; }
    void set(Field16 f, uint16_t v) { put16le(&bytes[f.offset], v); }
    void set(Field32 f, uint32_t v) { put32le(&bytes[f.offset], v); }
    void set(FieldText f, const std::string& text);  // truncated to capacity - 1
};

// The one global record.
extern Settings settings;

namespace field {
inline constexpr Field32 record_size{0};
inline constexpr Field16 type_word{4};
inline constexpr Field16 current_frame{6};
inline constexpr Field16 ccolor{8};
inline constexpr Field16 key_mode{10};
inline constexpr Field16 tool{12};
inline constexpr Field16 brush_size{14};
inline constexpr Field16 last_brush_size{16};
inline constexpr Field16 panel_y{26};
inline constexpr Field16 ink{36};
inline constexpr FieldText current_dir{72, 71};
inline constexpr FieldText file_name{143, 81};
inline constexpr FieldText font_name{230, 22};
inline constexpr Field16 f3_x{290};
inline constexpr Field16 f3_y{292};
inline constexpr Field16 time_select{294};
inline constexpr Field16 snapshot_frame{446};
inline constexpr Field16 cycle_draw{974};
inline constexpr Field16 zoom_times4{998};  // 0 "Times 2", 1 "Times 4"
// Zoom window and grid, read by the input layer's mapping and owned by the zoom view.
inline constexpr Field16 zoom_x{46};
inline constexpr Field16 zoom_y{48};
inline constexpr Field16 zoom_w{50};
inline constexpr Field16 zoom_h{52};
inline constexpr Field16 zoom_scale{54};
inline constexpr Field16 zoom_on{56};
inline constexpr Field16 grid_x{260};
inline constexpr Field16 grid_y{262};
inline constexpr Field16 grid_w{264};
inline constexpr Field16 grid_h{266};
inline constexpr Field8 grid_on{268};
inline constexpr Field16 show_coords{1032};
}  // namespace field

}  // namespace kx
