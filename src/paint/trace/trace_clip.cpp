// CLIP CHANGES: what was drawn on the current frame since it was stored, cut out as the cel.
#include <cstdint>

#include "base/settings.h"
#include "files/parking.h"
#include "files/side_formats.h"
#include "flic/temp/temp_flic.h"
#include "paint/cel/cel.h"
#include "paint/paint_fields.h"
#include "paint/trace/trace.h"
#include "raster/screen.h"

namespace kx {
namespace {

struct Box {
    int x0 = 320, y0 = 200, x1 = -1, y1 = -1;  // both corners included
    bool empty() const { return x1 < x0; }
};

// The tight box around the pixels that are not 0.
Box box_of_nonzero(const uint8_t* pixels) {
    Box box;
    for (int y = 0; y < 200; ++y) {
        for (int x = 0; x < 320; ++x) {
            if (!pixels[y * 320 + x]) continue;
            if (x < box.x0) box.x0 = x;
            if (x > box.x1) box.x1 = x;
            if (y < box.y0) box.y0 = y;
            box.y1 = y;
        }
    }
    return box;
}

// The box of the pixels that differ from the stored frame, found by exclusive-oring the
// stored picture into the parked one. False when the picture could not be parked or the
// stored frame read; the picture is then as it was.
bool changed_box(Box* box) {
    // Deliberate: the picture is changed only once it is safely parked.
    if (!park_picture()) return false;
    const bool read = temp_goto(&undo_screen, temp_current_frame());
    if (read) {
        xor_screens(&undo_screen, render_screen);
        *box = box_of_nonzero(render_screen->pixels);
    }
    const bool back = unpark_picture() && !picture_parked() && picture_came_back();
    // Deliberate: when the parked picture did not come back (an outer caller keeps it parked,
    // or the file failed to load) the second exclusive-or puts the picture back.
    if (read && !back) xor_screens(&undo_screen, render_screen);
    return read;
}

// A cel of the box whose pixels are the picture's where it differs from the stored frame and
// the key colour where it does not.
Cel* cel_of_changes(const Box& box) {
    const int w = box.x1 - box.x0 + 1, h = box.y1 - box.y0 + 1;
    Cel* c = cel_create(uint16_t(w), uint16_t(h), int16_t(box.x0), int16_t(box.y0));
    if (!c) return nullptr;
    const uint8_t key = settings.get(field::key_color);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const int at = (box.y0 + y) * 320 + box.x0 + x;
            const uint8_t now = render_screen->pixels[at];
            c->pixels[y * w + x] = now == undo_screen.pixels[at] ? key : now;
        }
    }
    *c->cmap = *render_screen->cmap;
    return c;
}

}  // namespace

bool clip_changes() {
    Box box;
    if (!changed_box(&box) || box.empty()) return false;
    Cel* c = cel_of_changes(box);
    if (!c) return false;
    set_cel(c);
    cel_marquee(c);
    return true;
}

}  // namespace kx
