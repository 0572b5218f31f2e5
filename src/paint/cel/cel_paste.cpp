#include "paint/cel/cel_paste.h"

#include "base/settings.h"
#include "paint/cel/cel.h"
#include "paint/ink.h"
#include "paint/paint_fields.h"
#include "raster/blit.h"
#include "ui/view/overlay.h"

namespace kx {
namespace {

bool below = false;

bool on_screen(int x, int y) {
    return x >= 0 && x < 320 && y >= 0 && y < 200;
}

// An active mask mode rules out the copy, because copy_row passes no mask to the blits and would
// neither protect nor record pixels.
PasteWay way_for_ink(int ink) {
    if (ink == kInkGlass || ink == kInkGlaze) return PasteWay::blend;
    const bool mask_mode = settings.get(field::mask_use) || settings.get(field::mask_create);
    return ink == kInkOpaque && !mask_mode ? PasteWay::copy : PasteWay::per_pixel;
}

bool under_is_key(int x, int y) {
    return undo_screen.pixels[y * 320 + x] == key_color();
}
// A cel pixel of the key colour is transparent while key mode is on.
bool transparent(uint8_t v) {
    return key_mode() && v == key_color();
}

// Glass and Glaze: in below mode the picture as it was decides alone (the key colour there),
// otherwise the cel pixel lands unless it is transparent.
bool blend_lands(uint8_t v, int x, int y) {
    return below ? under_is_key(x, y) : !transparent(v);
}
// Every other ink, dot by dot: below mode and the cel's transparent pixels both hold.
bool dot_lands(uint8_t v, int x, int y) {
    return (!below || under_is_key(x, y)) && !transparent(v);
}

// The mask as ink_dot consults it: a used mask protects its set bits, a mask being created
// records every pixel tried.
bool mask_allows(int x, int y) {
    if (!mask) return true;
    // One bit per pixel, 40 bytes a row, leftmost pixel in the top bit: (10, 2) gives byte 2 * 40
    // + 1 = 81 and bit 0x80 >> 2 = 0x20.
    const int byte = y * 40 + (x >> 3);
    const uint8_t bit = uint8_t(0x80 >> (x & 7));
    if (settings.get(field::mask_use) && (mask[byte] & bit)) return false;
    if (settings.get(field::mask_create)) mask[byte] |= bit;
    return true;
}

Rgb rgb_in(const ColorMap& cmap, int i) {
    return Rgb{cmap.rgb[size_t(3 * i)], cmap.rgb[size_t(3 * i + 1)], cmap.rgb[size_t(3 * i + 2)]};
}

void blend_row(const uint8_t* pixels, const ColorMap& cmap, int n, int x, int y) {
    const int strength = settings.get(field::ink_strength);
    for (int i = 0; i < n; ++i) {
        const int sx = x + i;
        if (!on_screen(sx, y) || !mask_allows(sx, y) || !blend_lands(pixels[i], sx, y)) continue;
        const Rgb under = rgb_in(*render_screen->cmap, undo_screen.pixels[y * 320 + sx]);
        render_screen->pixels[y * render_screen->row_bytes + sx] =
            nearest(blend_rgb(under, rgb_in(cmap, pixels[i]), strength));
    }
}

void copy_row(const uint8_t* pixels, int n, int x, int y) {
    uint8_t* dst = render_screen->pixels;
    const int dst_row = render_screen->row_bytes;
    if (below) {
        blit_below(n, 1, 0, 0, pixels, n, x, y, dst, dst_row, key_color());
    } else if (key_mode()) {
        blit_key(n, 1, 0, 0, pixels, n, x, y, dst, dst_row, key_color());
    } else {
        blit(n, 1, 0, 0, pixels, n, x, y, dst, dst_row);
    }
}

void ink_row(const uint8_t* pixels, int n, int x, int y) {
    for (int i = 0; i < n; ++i) {
        const int sx = x + i;
        if (!on_screen(sx, y) || !dot_lands(pixels[i], sx, y)) continue;
        settings.set(field::ccolor, pixels[i]);
        ink_dot(sx, y);
    }
}

}  // namespace

void set_paste_below(bool on) {
    below = on;
}
bool paste_below() {
    return below;
}

bool paste_begin(PasteRun* run, int x, int y, int w, int h) {
    run->way = way_for_ink(settings.get(field::ink));
    run->colour = settings.get(field::ccolor);
    if (!ink_begin()) return false;
    // The cel supplies the colours Glass and Glaze blend, so they fit through the RGB cache.
    if (run->way == PasteWay::blend && !ensure_rgb_cache()) {
        // Closes the ink opened above, so after a false return the caller must not call paste_end.
        ink_end();
        return false;
    }
    grad_bounds_rect(x, y, w, h);
    return true;
}

void paste_row(const PasteRun& run, const uint8_t* pixels, const ColorMap& cmap, int n, int x,
               int y) {
    switch (run.way) {
        case PasteWay::blend:
            blend_row(pixels, cmap, n, x, y);
            break;
        case PasteWay::copy:
            copy_row(pixels, n, x, y);
            break;
        case PasteWay::per_pixel:
            ink_row(pixels, n, x, y);
            break;
    }
}

void paste_end(const PasteRun& run) {
    settings.set(field::ccolor, run.colour);
    ink_end();
    zoom_refresh();
}

void paste_cel(const Cel* c) {
    WorkingCel working(c, WorkingCel::paste);
    const Cel* w = working.get();
    if (!w) return;
    PasteRun run;
    if (!paste_begin(&run, w->x, w->y, w->width, w->height)) return;
    for (int row = 0; row < w->height; ++row) {
        paste_row(run, w->pixels + row * w->row_bytes, *w->cmap, w->width, w->x, w->y + row);
    }
    paste_end(run);
}

}  // namespace kx
