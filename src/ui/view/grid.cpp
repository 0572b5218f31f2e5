#include "ui/view/grid.h"

#include <cstdlib>

#include "base/messages.h"
#include "base/settings.h"
#include "input/input.h"
#include "ui/view/overlay.h"
#include "ui/view/rubber.h"
#include "ui/view/view_hooks.h"

namespace kx {
namespace {

enum GridItem { kExit = 0, kUse = 1, kCreate = 2, kPaste = 3, kView = 4 };

void view_grid() {
    save_undo();
    uint8_t colour = uint8_t(settings.get(field::ccolor));
    for_each_grid_line([colour](int x, int y, int w, int h) {
        for (int row = y; row < y + h; ++row) {
            for (int col = x; col < x + w; ++col) picture_put(col, row, colour);
        }
    });
    zoom_refresh();
    wait_click();
    restore_undo();
    zoom_refresh();
}

void create_grid() {
    save_undo();
    settings.set(field::grid_on, 0);
    if (get_box()) {
        const RubberCorners& c = rubber_corners();
        int w = std::abs(c.x1 - c.x0);
        int h = std::abs(c.y1 - c.y0);
        if (w == 0) w = 1;
        if (h == 0) h = 1;
        // The corners are sorted, so (x0, y0) is the smaller one and not negative.
        settings.set(field::grid_w, uint16_t(w));
        settings.set(field::grid_h, uint16_t(h));
        settings.set(field::grid_x, uint16_t(c.x0 % w));
        settings.set(field::grid_y, uint16_t(c.y0 % h));
        settings.set(field::grid_on, 1);
    }
    view_grid();
}

}  // namespace

void for_each_grid_line(FnRef<void(int x, int y, int w, int h)> box) {
    int gw = settings.get_signed(field::grid_w);
    int gh = settings.get_signed(field::grid_h);
    // Deliberate: a cell size below 1 or lines left of or above the picture (from a damaged
    // settings file) draw nothing there, instead of looping for ever or writing outside it.
    if (gw < 1 || gh < 1) return;
    for (int x = settings.get_signed(field::grid_x); x < 320; x += gw) {
        if (x >= 0) box(x, 0, 1, 200);
    }
    for (int y = settings.get_signed(field::grid_y); y < 200; y += gh) {
        if (y >= 0) box(0, y, 320, 1);
    }
}

void grid_menu() {
    for (;;) {
        bool on = settings.get(field::grid_on) != 0;
        Lines items{on ? "*use" : " use", " create", " paste", " view", " Exit Menu"};
        switch (choice_menu("Grid Snap Control", items)) {
            case kUse:
                settings.set(field::grid_on, on ? 0 : 1);
                break;
            case kCreate:
                create_grid();
                break;
            case kPaste:
                view_hooks().paste_grid();
                break;
            case kView:
                view_grid();
                break;
            default:
                return;
        }
    }
}

}  // namespace kx
