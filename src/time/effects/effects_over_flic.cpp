// The two effects that always run over the whole flic: the trails, in which every frame keeps
// what the frames before it showed, and the frame numbers.
#include <cstdint>
#include <cstdio>

#include "base/settings.h"
#include "paint/cel/cel.h"
#include "paint/paint_fields.h"
#include "raster/blit.h"
#include "raster/screen.h"
#include "time/effects/effects.h"
#include "ui/text/menu_font.h"

namespace kx {
namespace {

TrailKind trail_kind = TrailKind::zero_clear;
Screen* trail = nullptr;

// The frame's pixels over the trail, those of colour `clear` left out, and the trail becomes
// the frame.
void lay_frame_over_trail(uint8_t clear) {
    blit_key(320, 200, 0, 0, render_screen->pixels, 320, 0, 0, trail->pixels, 320, clear);
    copy_bytes(render_screen->pixels, trail->pixels, 64000);
}

}  // namespace

void start_trail(TrailKind kind, Screen* work) {
    trail_kind = kind;
    trail = work;
}

void trail_op(int16_t position, int16_t, int16_t) {
    if (position == 0 || !trail) return;
    switch (trail_kind) {
        case TrailKind::transparent:
            // The trail goes onto the frame as a cel would, through the current ink.
            paste_cel(trail);
            copy_screen(render_screen, trail);
            break;
        case TrailKind::zero_clear:
            lay_frame_over_trail(0);
            break;
        case TrailKind::key_clear:
            lay_frame_over_trail(settings.get(field::key_color));
            break;
    }
}

void frame_number_op(int16_t position, int16_t, int16_t) {
    // Deliberate: the number is drawn without a line end, which the menu font would show as a
    // box after the digits; digits beyond the right edge are cut off there.
    char text[12];
    std::snprintf(text, sizeof text, "%4d", position + 1);
    draw_menu_font(render_screen->pixels, 296, 0, text, settings.get(field::trace_color1), -1);
}

}  // namespace kx
