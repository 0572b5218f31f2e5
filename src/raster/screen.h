// Screens: every picture the program holds, and the standing screens that live for the run.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/platform.h"
#include "raster/bulk.h"

namespace kx {

struct ColorMap {
    std::array<uint8_t, 768> rgb{};  // entry i is rgb[3i..3i+2], each 0..63
};

// Whether each of `count` colour components is at most 63.
inline bool components_in_range(const uint8_t* rgb, size_t count) {
    uint8_t high_bits = 0;
    for (size_t i = 0; i < count; ++i) high_bits |= rgb[i];
    return high_bits < 64;
}

// A component of 0..63 as 0..255, so that 63 is full brightness: how the display shows it.
inline uint8_t widen_component(uint8_t six_bits) {
    return uint8_t((six_bits << 2) | (six_bits >> 4));
}

struct Screen {
    int16_t x = 0;
    int16_t y = 0;
    uint16_t width = 0;
    uint16_t height = 0;
    int16_t row_bytes = 0;
    uint8_t* pixels = nullptr;
    ColorMap* cmap = nullptr;
    uint16_t spare = 0;
};

// A full 320 by 200 screen with pixels and colour map of its own, kept outside the program's
// allocator: the tools' and importers' pictures, which no operation's memory budget counts.
struct HeldPicture {
    std::vector<uint8_t> pixels = std::vector<uint8_t>(size_t(kDisplayWidth) * kDisplayHeight, 0);
    ColorMap map;
    Screen screen;
    HeldPicture() {
        screen.width = kDisplayWidth;
        screen.height = kDisplayHeight;
        screen.row_bytes = kDisplayWidth;
        screen.pixels = pixels.data();
        screen.cmap = &map;
    }
    HeldPicture(const HeldPicture&) = delete;
    HeldPicture& operator=(const HeldPicture&) = delete;
};

// Standing screens.
extern Screen display_screen;  // pixels are the display memory; cmap the current palette
extern Screen undo_screen;     // the picture before the current operation; reference frame
extern Screen* render_screen;  // where painting goes: display_screen, or the zoom buffer
extern Screen* swap_screen;    // null until made
extern Screen* cel;            // null until made

// Points display_screen at the backend's display memory and gives undo_screen its store.
// Returns false when the undo store cannot be allocated.
bool screens_init();

// A created screen is one block from the allocator: the record, its colour map, the pixels
// (starting on a 16-byte boundary, row_bytes = width) and at least 256 spare bytes after them.
// Pixels and colour map are not cleared. Null when memory is short; nothing is reported.
Screen* screen_create(uint16_t width, uint16_t height);
Screen* screen_create_full();
// The same with the out-of-memory report when memory is short.
Screen* screen_create_full_reported();
Screen* screen_clone(const Screen* src);
void screen_free(Screen* screen);  // null is ignored
// dst shares src's pixels and colour map; its x, y and spare become 0.
void screen_share_header(const Screen* src, Screen* dst);
// The whole-picture operations work on full 320 by 200 screens: 64000 pixels, and for copies
// and exchanges the 768-byte colour map as well.
void copy_screen(const Screen* src, Screen* dst);
bool screens_equal(const Screen* a, const Screen* b);  // pixels and colour map
void swap_screens(Screen* a, Screen* b);
void xor_screens(const Screen* a, Screen* b);  // b ^= a, pixels only
// These cover row_bytes x height bytes of any screen.
void clear_screen(Screen* screen, uint8_t colour);
void zero_screen(Screen* screen);
// Loads render_screen's colour map into the display palette at the next vertical retrace.
void show_palette();
// Runs after every show_palette: the menu colours put back the entries the drawn menus reserve.
void set_palette_shown_hook(void (*hook)());
// Clears the 256-byte table, then sets entry v to 1 for each value v of the 64000 pixels.
void mark_used_colors(const uint8_t* pixels, uint8_t* table);

// A 64-bit fingerprint (FNV-1a) of some bytes, chained on from `start`: tells contents apart from
// those last written without keeping a copy of them.
inline constexpr uint64_t kFingerprintStart = 14695981039346656037ull;
uint64_t fingerprint(const uint8_t* bytes, size_t count, uint64_t start = kFingerprintStart);
// The fingerprint of a screen's place, size, pixels (row_bytes by height) and colour map.
uint64_t screen_fingerprint(const Screen& screen);

}  // namespace kx
