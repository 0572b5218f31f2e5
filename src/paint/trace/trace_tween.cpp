// INSERT TWEEN: a new frame between the current frame and the next that shows the current
// frame's figures in the first guide colour with the next frame's over them in the second, to
// draw the in-between over.
#include <cstdint>

#include "base/program_state.h"
#include "base/settings.h"
#include "flic/frames/frames.h"
#include "flic/temp/temp_flic.h"
#include "paint/paint_fields.h"
#include "paint/trace/trace.h"
#include "raster/screen.h"
#include "ui/view/overlay.h"
#include "ui/view/undo_hooks.h"

namespace kx {
namespace {

// Every pixel that is not the key colour becomes `colour`.
void figures_in(Screen* screen, uint8_t key, uint8_t colour) {
    for (int i = 0; i < 64000; ++i) {
        if (screen->pixels[i] != key) screen->pixels[i] = colour;
    }
}

// Frame k's figures into the undo screen in guide colour 1, then the render screen's (frame
// k + 1) over them in guide colour 2, and the result shown.
void build_tween_guides() {
    const uint8_t key = settings.get(field::key_color);
    const uint8_t guide1 = settings.get(field::trace_color1);
    const uint8_t guide2 = settings.get(field::trace_color2);
    figures_in(render_screen, key, guide2);
    figures_in(&undo_screen, key, guide1);
    for (int i = 0; i < 64000; ++i) {
        if (render_screen->pixels[i] == guide2) undo_screen.pixels[i] = guide2;
    }
    copy_screen(&undo_screen, render_screen);
    show_palette();
}

// The stored picture of frame k back on both screens after a failure.
void show_stored(int k) {
    if (temp_goto(render_screen, k)) copy_screen(render_screen, &undo_screen);
    show_palette();
    zoom_refresh();
}

}  // namespace

bool insert_tween() {
    const FlicChange change;
    if (!temp_flush()) return false;  // the edit stays in the picture, the frame stays current
    const int k = temp_current_frame();
    copy_screen(render_screen, &undo_screen);
    // Frame k's picture with the next record decoded onto it is frame k + 1 (through the ring
    // frame after the last one).
    if (!temp_read_frame(render_screen, k + 1, true)) {
        copy_screen(&undo_screen, render_screen);
        show_palette();
        zoom_refresh();
        return false;
    }
    build_tween_guides();
    // Deliberate: the current frame changes only once the new frame exists, and nothing is
    // written back while the screen holds the guides, so a failed insert never stores the guide
    // picture over frame k + 1 nor leaves a frame marked edited.
    if (!frames_insert(1, k)) {
        show_stored(k);
        return false;
    }
    temp_set_current_frame(k + 1);
    note_picture_changed();  // the new frame is stored with the guide picture when left
    zoom_refresh();
    return true;
}

}  // namespace kx
