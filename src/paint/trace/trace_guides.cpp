// BLUE FRAME, UNBLUE FRAME and ERASE GUIDES: one pass of the picture through a colour table.
#include <array>
#include <cstdint>

#include "base/settings.h"
#include "paint/paint_fields.h"
#include "paint/trace/trace.h"
#include "raster/bulk.h"
#include "raster/screen.h"
#include "time/time_op.h"

namespace kx {
namespace {

using ColorTable = std::array<uint8_t, 256>;

ColorTable identity_table() {
    // Colours map to themselves, so an operation overwrites just the entries it wants changed.
    ColorTable table;
    for (int i = 0; i < 256; ++i) table[size_t(i)] = uint8_t(i);
    return table;
}

void translate_picture(const ColorTable& table) {
    // The 64000 bytes are the whole 320 by 200 picture, changed in place.
    xlat_bytes(table.data(), render_screen->pixels, 64000);
}

uint8_t key() {
    return settings.get(field::key_color);
}
uint8_t guide1() {
    return settings.get(field::trace_color1);
}
uint8_t guide2() {
    return settings.get(field::trace_color2);
}

void blue_frame_op(int16_t, int16_t, int16_t) {
    ColorTable table;
    table.fill(guide1());
    // Must follow the fill, or empty pixels would turn into figures. With key 0 and guide 5, a
    // pixel of 7 becomes 5 and a 0 stays 0.
    table[key()] = key();
    translate_picture(table);
}

void unblue_frame_op(int16_t, int16_t, int16_t) {
    ColorTable table = identity_table();
    // The match is by colour alone, so artwork painted in the guide colour is emptied too.
    table[guide1()] = key();
    translate_picture(table);
}

void erase_guides_op(int16_t, int16_t, int16_t) {
    ColorTable table = identity_table();
    // One table clears both guides in a single pass; equal guide colours merely set the same entry
    // twice.
    table[guide1()] = key();
    table[guide2()] = key();
    translate_picture(table);
}

}  // namespace

void blue_frame() {
    time_apply(blue_frame_op);
}
void unblue_frame() {
    time_apply(unblue_frame_op);
}
void erase_guides() {
    time_apply(erase_guides_op);
}

}  // namespace kx
