/*
 * Draws the current brush on its button and lets the user switch or resize it. The size lives in
 * the settings, where 0 means a single pixel. The toggle swaps between 0 and the remembered last
 * size, and the panel's slider is bound to the same size field. Closing the panel records a
 * nonzero size for a later toggle to return to.
 */
#include "ui/panels/brush_button.h"

#include "base/settings.h"
#include "color/menu_colors.h"
#include "paint/brush.h"
#include "raster/pixel_ops.h"
#include "raster/screen.h"
#include "ui/dialogs/slider.h"
#include "ui/panels/control_panel.h"
#include "ui/widgets/handlers.h"
#include "ui/widgets/home.h"
#include "ui/widgets/menus_shown.h"
#include "ui/widgets/panel.h"

namespace kx {
namespace {

// The image's pixels that fall on the button, its centre on the button's centre.
void draw_brush_image(const Button* b, int size, uint8_t colour) {
    // The button covers x to x + w inclusive, so a w of 10 is 11 columns and the centre is x + 5.
    int cx = b->x + (b->w + 1) / 2;
    int cy = b->y + (b->h + 1) / 2;
    if (size == 0) {
        put_dot(display_screen.pixels, cx, cy, colour);
        return;
    }
    const auto& rows = brush_image(size);
    for (int row = 0; row < 16; ++row) {
        for (int column = 0; column < 16; ++column) {
            // Bit 15 is the leftmost column. The 16 by 16 image can be larger than the button,
            // hence the clip below.
            if (!(rows[size_t(row)] & (0x8000 >> column))) continue;
            int x = cx - 8 + column, y = cy - 8 + row;
            if (x < b->x || x > b->x + b->w || y < b->y || y > b->y + b->h) continue;
            put_dot(display_screen.pixels, x, y, colour);
        }
    }
}

// ---- The brush size panel ---------------------------------------------------------------------

SliderData brush_slider{.min = 0, .max = 10, .value = Var16{field::brush_size}};

Button size_slider{.x = 100,
                   .y = 0,
                   .w = 219,
                   .h = 10,
                   .data = &brush_slider,
                   .see = see_slider,
                   .feel = feel_slider};
Button size_label{.next = &size_slider,
                  .x = 2,
                  .y = 1,
                  .w = 90,
                  .h = 8,
                  .label = "Set Brush Size",
                  .see = see_home,
                  .feel = home_drag};
Button size_bar{.children = &size_label, .x = 0, .y = 0, .w = 319, .h = 10, .see = see_group};

}  // namespace

void see_brush(Button* b) {
    fill_rect(display_screen.pixels, b->x, b->y, b->w + 1, b->h + 1, menu_color(2));
    draw_brush_image(b, brush_size(), menu_color(0));
}

void brush_toggle() {
    if (settings.get(field::brush_size) != 0) {
        settings.set(field::brush_size, 0);
    } else {
        settings.set(field::brush_size, settings.get(field::last_brush_size));
    }
}

void feel_brush(Button* b) {
    brush_toggle();
    fill_rect(display_screen.pixels, b->x, b->y, b->w + 1, b->h + 1, menu_color(2));
    redraw(b);
}

void brush_size_panel(Button*) {
    hide_menus();
    const Button* panel = control_panel();
    // Moves by the difference, since the bar stays where the last run left it: a bar at y 0 under
    // a panel at y 165 moves by 165.
    tree_move(&size_bar, panel->x - size_bar.x, panel->y - size_bar.y);
    run_panel(&size_bar);
    // Size 0 is not remembered, or the toggle would have no brush to go back to.
    if (settings.get(field::brush_size) != 0) {
        settings.set(field::last_brush_size, settings.get(field::brush_size));
    }
    show_menus();
}

}  // namespace kx
