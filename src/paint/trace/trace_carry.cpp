// NEXT BLUE and REPEAT CHANGES: what was drawn on the current frame (the pixels that differ
// from its stored picture) carried onto the next frame, as guides or as a copy.
#include <cstdint>
#include <cstring>

#include "base/memory.h"
#include "base/program_state.h"
#include "base/settings.h"
#include "files/parking.h"
#include "files/side_formats.h"
#include "flic/temp/temp_flic.h"
#include "paint/paint_fields.h"
#include "paint/trace/trace.h"
#include "raster/blit.h"
#include "raster/screen.h"
#include "ui/view/overlay.h"
#include "ui/view/undo_hooks.h"

namespace kx {
namespace {

enum class Carry { guides, changes };

constexpr int kMaskRowBytes = 40;

bool mask_bit(const uint8_t* bits, int i) {
    return (bits[i >> 3] & (0x80 >> (i & 7))) != 0;
}

// Bit set wherever the picture differs from the undo screen.
void build_change_mask(uint8_t* bits) {
    std::memset(bits, 0, kMaskBytes);
    for (int i = 0; i < 64000; ++i) {
        if (render_screen->pixels[i] != undo_screen.pixels[i])
            bits[i >> 3] |= uint8_t(0x80 >> (i & 7));
    }
}

// The old guides taken off: where the picture shows the first guide colour the stored pixel
// comes back. True when a pixel changed.
bool remove_guides() {
    const uint8_t guide1 = settings.get(field::trace_color1);
    bool changed = false;
    for (int i = 0; i < 64000; ++i) {
        if (render_screen->pixels[i] == guide1 && undo_screen.pixels[i] != guide1) {
            render_screen->pixels[i] = undo_screen.pixels[i];
            changed = true;
        }
    }
    return changed;
}

// The undo screen holds frame k + 1: the picture becomes it with the changes on top.
void put_changes_on_next(Carry carry, const uint8_t* bits) {
    if (carry == Carry::guides) {
        copy_screen(&undo_screen, render_screen);
        blit_bits(320, 200, 0, 0, bits, kMaskRowBytes, 0, 0, render_screen->pixels, 320,
                  settings.get(field::trace_color1));
        return;
    }
    for (int i = 0; i < 64000; ++i) {
        if (!mask_bit(bits, i)) render_screen->pixels[i] = undo_screen.pixels[i];
    }
    *render_screen->cmap = *undo_screen.cmap;
}

// Writes frame k back and decodes frame k + 1 onto the undo screen, with the picture parked
// around it. The current frame is k + 1 only when this succeeded.
bool step_to_next(int k) {
    if (!park_picture()) return false;
    bool ok = temp_flush();
    if (ok) {
        temp_set_current_frame(temp_wrap(k + 1));
        copy_screen(render_screen, &undo_screen);
        ok = temp_read_frame(&undo_screen, k + 1, false);
    }
    unpark_picture();
    if (!ok) {
        temp_set_current_frame(k);
        temp_goto(&undo_screen, k);
    }
    return ok;
}

// Both frames are one step for the undo history: the frame left and the frame carried onto.
// What is carried is what differs from the stored frame, so the frame is not written back first.
bool carry_to_next(Carry carry) {
    const FlicChange change(0, kToLastFrame, FlicChange::leave_unwritten);
    const int k = temp_current_frame();
    uint8_t* bits = static_cast<uint8_t*>(mem_alloc_reported(kMaskBytes));
    if (!bits) return false;
    make_frame_room();
    bool ok = temp_goto(&undo_screen, k);
    if (ok) {
        // Deliberate: taking the old guides off changes the picture, so the frame is marked
        // edited and written back without them.
        if (carry == Carry::guides && remove_guides()) note_picture_changed();
        build_change_mask(bits);
        ok = step_to_next(k);
    }
    if (ok) {
        put_changes_on_next(carry, bits);
        note_picture_changed();
    }
    mem_free(bits);
    end_frame_room();
    show_palette();
    zoom_refresh();
    return ok;
}

}  // namespace

bool next_blue() {
    return carry_to_next(Carry::guides);
}
bool repeat_changes() {
    return carry_to_next(Carry::changes);
}

}  // namespace kx
