/*
 * Builds, shows, inverts and paints through the one-bit-per-pixel screen mask that the ink engine
 * consults, and runs the menu offering these actions. They share the global mask and two settings
 * flags: with Use on, set bits block painting; with Create on, attempted dots set bits. Turning
 * either flag on here clears the other. Clip and Create start from a blank mask through mask_new,
 * while Invert, View, Paste and switching Use on do nothing when there is no mask.
 */
#include <algorithm>
#include <array>
#include <cstring>

#include "base/memory.h"
#include "base/messages.h"
#include "base/settings.h"
#include "color/menu_colors.h"
#include "files/parking.h"
#include "files/side_formats.h"
#include "input/input.h"
#include "paint/cel/cel_commands.h"
#include "paint/ink.h"
#include "paint/paint_fields.h"
#include "raster/blit.h"
#include "time/time_op.h"
#include "ui/view/overlay.h"

namespace kx {
namespace {

// Values follow the order of the rows in mask_menu, counted from 1, so a row moved there must move
// here too.
enum MaskItem { kUse = 1, kCreate, kClip, kInvert, kView, kPaste, kRelease, kFiles };

constexpr uint32_t kViewWait = 10;  // jiffies each colour of View is shown

void (*mask_files_command)() = nullptr;  // installed by the file menus

bool on(Field16 f) {
    return settings.get(f) != 0;
}

// " Use" reads "*Use" while on.
std::string marked_over_space(Field16 f, const char* text) {
    std::string item(text);
    if (on(f)) item[0] = '*';
    return item;
}

void mask_view() {
    if (!mask) return;
    // mask_show paints straight into the picture, so the undo screen has to hold it before the
    // first colour goes down.
    save_undo();
    mask_show(menu_color(2));
    zoom_refresh();
    wait_jiffies(kViewWait);
    mask_show(uint8_t(settings.get(field::ccolor)));
    zoom_refresh();
    wait_jiffies(kViewWait);
    wait_click();
    restore_undo();
    zoom_refresh();
}

void mask_create_toggle() {
    // Switching Create off keeps the bits recorded so far, ready for Use.
    if (on(field::mask_create)) {
        settings.set(field::mask_create, 0);
        return;
    }
    // A failed allocation leaves both flags and the old mask as they were.
    if (!mask_new()) return;
    settings.set(field::mask_create, 1);
    settings.set(field::mask_use, 0);
}

void mask_clip() {
    if (!mask_new()) return;
    const uint8_t key = settings.get(field::key_color);
    for (int y = 0; y < 200; ++y) {
        const uint8_t* row = render_screen->pixels + y * render_screen->row_bytes;
        for (int x = 0; x < 320; ++x) {
            // Any pixel not of the key colour sets its bit, whether key mode is on or off. Pixel
            // (10, 2) is byte 2 * 40 + 1 = 81, bit 0x80 >> 2 = 0x20, the layout the ink engine
            // tests.
            if (row[x] != key) mask[y * 40 + (x >> 3)] |= uint8_t(0x80 >> (x & 7));
        }
    }
    mask_view();
}

void mask_invert() {
    if (!mask) return;
    for (uint32_t i = 0; i < kMaskBytes; ++i) mask[i] ^= 0xFF;
    mask_view();
}

// The bits painted on every frame of the run; a copy, since the mask itself may be parked
// while the frames are rendered.
std::array<uint8_t, kMaskBytes> pasted_bits;

void mask_paste_op(int16_t, int16_t, int16_t) {
    // Gradients run over the whole screen, not the mask's extent. L Grad does too, since only
    // ink_span narrows the bounds to a span.
    grad_bounds_screen();
    // A failed ink_begin has already reset its nesting depth, so no ink_end may follow.
    if (!ink_begin()) return;
    for (int y = 0; y < 200; ++y) {
        for (int x = 0; x < 320; ++x) {
            if (pasted_bits[size_t(y * 40 + (x >> 3))] & (0x80 >> (x & 7))) ink_dot(x, y);
        }
    }
    ink_end();
}

void mask_paste() {
    if (!mask) return;
    std::memcpy(pasted_bits.data(), mask, kMaskBytes);
    time_apply(mask_paste_op);
}

void mask_release() {
    mask_free();
    drop_released_mask();
    // Both flags must go with the mask: the cel paste picks its way from the flags alone and would
    // keep pasting dot by dot.
    settings.set(field::mask_use, 0);
    settings.set(field::mask_create, 0);
}

}  // namespace

bool mask_new() {
    // Deliberate: the new mask is allocated before the old one is freed, so a memory failure
    // keeps the old mask.
    auto* bits = static_cast<uint8_t*>(mem_alloc_reported(kMaskBytes));
    if (!bits) return false;
    std::memset(bits, 0, kMaskBytes);
    mask_free();
    mask = bits;
    return true;
}

void mask_show(uint8_t colour) {
    if (!mask) return;
    blit_bits(320, 200, 0, 0, mask, 40, 0, 0, render_screen->pixels, render_screen->row_bytes,
              colour);
}

void mask_use_toggle() {
    if (on(field::mask_use)) {
        settings.set(field::mask_use, 0);
        return;
    }
    if (!mask) return;
    settings.set(field::mask_use, 1);
    settings.set(field::mask_create, 0);
}

void set_mask_files_command(void (*command)()) {
    mask_files_command = command;
}

void mask_menu() {
    for (;;) {
        // Rebuilt on each pass so the stars show the flags as the last choice left them.
        const Lines items{marked_over_space(field::mask_use, " Use"),
                          marked_over_space(field::mask_create, " Create"),
                          " Clip",
                          " Invert",
                          " View",
                          " Paste",
                          " Release",
                          " Files...",
                          " Exit Menu"};
        switch (choice_menu("Mask Menu", items)) {
            case kUse:
                mask_use_toggle();
                break;
            case kCreate:
                mask_create_toggle();
                break;
            case kClip:
                mask_clip();
                break;
            case kInvert:
                mask_invert();
                break;
            case kView:
                mask_view();
                break;
            case kPaste:
                mask_paste();
                break;
            case kRelease:
                mask_release();
                break;
            case kFiles:
                if (mask_files_command) mask_files_command();
                break;
            default:
                return;
        }
    }
}

}  // namespace kx
