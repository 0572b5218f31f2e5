/*
 * Makes cels from another cel or from the screen, keeps the one current cel, and draws cels on the
 * render screen. set_cel frees the cel it replaces, so the current cel must not be held elsewhere
 * across that call. Recolouring changes pixels in place, which is why WorkingCel fits a copy and
 * leaves the caller's cel untouched.
 */
#include "paint/cel/cel.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "base/settings.h"
#include "color/color_fit.h"
#include "files/parking.h"
#include "input/input.h"
#include "paint/cel/cel_fields.h"
#include "paint/ink.h"
#include "paint/paint_fields.h"
#include "raster/blit.h"
#include "raster/bulk.h"
#include "ui/view/overlay.h"
#include "ui/view/rubber.h"

namespace kx {
namespace {

constexpr int kMarqueeSteps = 8;
constexpr uint32_t kMarqueeWait = 4;  // jiffies between steps

}  // namespace

Cel* cel_copy(const Cel* c) {
    Cel* copy = cel_create(c->width, c->height, c->x, c->y);
    if (!copy) return nullptr;
    *copy->cmap = *c->cmap;
    // Copies the pixels as one block, which relies on rows lying width bytes apart with no
    // padding.
    std::memcpy(copy->pixels, c->pixels, size_t(c->width) * c->height);
    return copy;
}

Cel* cel_from_screen(int w, int h, int x, int y) {
    Cel* c = cel_create(uint16_t(w), uint16_t(h), int16_t(x), int16_t(y));
    if (!c) return nullptr;
    *c->cmap = *render_screen->cmap;
    // Deliberate: the parts of the rectangle off the screen are the key colour, so they show
    // nothing, rather than whatever the new pixels held.
    std::memset(c->pixels, key_color(), size_t(w) * h);
    // blit clips its destination to 320 by 200; the copy is read the other way round, so the
    // rectangle is clipped here against the screen and copied row by row.
    const int x0 = std::max(x, 0), y0 = std::max(y, 0);
    // These limits are exclusive. With x = -5 and w = 20, x0 is 0 and x1 is 15, so 15 pixels a row
    // land from column 5 of the cel.
    const int x1 = std::min(x + w, 320), y1 = std::min(y + h, 200);
    for (int row = y0; row < y1 && x0 < x1; ++row) {
        std::memcpy(c->pixels + size_t(row - y) * w + (x0 - x),
                    render_screen->pixels + row * render_screen->row_bytes + x0, size_t(x1 - x0));
    }
    return c;
}

void set_cel(Cel* c) {
    // Without this test, setting the current cel again would free it and leave cel pointing at
    // released memory.
    if (c == cel) return;
    cel_free(cel);
    cel = c;
}

void cel_release() {
    set_cel(nullptr);
    drop_released_cel();
}

bool cel_colors_differ(const Cel& c) {
    return c.cmap->rgb != render_screen->cmap->rgb;
}

void cel_fit(Cel* c) {
    std::array<uint8_t, 256> table;
    // The table needs the cel's old colour map, so it is built before that map is overwritten
    // below.
    fit_table(*c->cmap, *render_screen->cmap, table.data(), key_mode() ? key_color() : kNoKeyColor);
    xlat_bytes(table.data(), c->pixels, uint32_t(c->width) * c->height);
    *c->cmap = *render_screen->cmap;
}

WorkingCel::WorkingCel(const Cel* c, Use use) : used_(c) {
    if (!c || !settings.get(field::auto_fit) || !cel_colors_differ(*c)) return;
    if (use == paste && settings.get(field::ink) != kInkOpaque) return;
    copy_ = cel_copy(c);
    // When the copy fails, used_ becomes null instead of falling back to the unfitted cel, so
    // callers must test get().
    if (copy_) cel_fit(copy_);
    used_ = copy_;
}

WorkingCel::~WorkingCel() {
    cel_free(copy_);
}

void cel_show(const Cel* c) {
    if (key_mode()) {
        blit_key(c->width, c->height, 0, 0, c->pixels, c->row_bytes, c->x, c->y,
                 render_screen->pixels, render_screen->row_bytes, key_color());
    } else {
        blit(c->width, c->height, 0, 0, c->pixels, c->row_bytes, c->x, c->y, render_screen->pixels,
             render_screen->row_bytes);
    }
    zoom_refresh();
}

// Saves the undo picture before drawing, since the restore at the end depends on it. The eight
// steps of 4 jiffies hold the caller for about 32.
void cel_marquee(const Cel* c) {
    save_undo();
    cel_show(c);
    for (int step = 0; step < kMarqueeSteps; ++step) {
        start_dashes();
        draw_box_outline(c->x, c->y, c->x + c->width - 1, c->y + c->height - 1, dash_plot);
        advance_dash_phase();
        wait_jiffies(kMarqueeWait);
    }
    restore_undo();
    zoom_refresh();
}

void cel_flash() {
    if (cel) cel_marquee(cel);
}

}  // namespace kx
