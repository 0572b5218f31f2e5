#include "ui/view/zoom.h"

#include <algorithm>

#include "base/messages.h"
#include "base/settings.h"
#include "input/input.h"
#include "ui/view/overlay.h"
#include "ui/view/rubber.h"
#include "ui/view/view_hooks.h"

namespace kx {
namespace {

// The zoom buffer exists while zoom is on, and while the user places the window just before.
Screen* buffer = nullptr;
bool on = false;
int suspend_depth = 0;
bool was_on_at_suspend = false;

struct ZoomLevel {
    int16_t scale, w, h;
};
constexpr ZoomLevel kTimes2{2, 160, 100};
constexpr ZoomLevel kTimes4{4, 80, 50};

void apply_level() {
    const ZoomLevel& level = settings.get(field::zoom_times4) ? kTimes4 : kTimes2;
    settings.set(field::zoom_scale, uint16_t(level.scale));
    settings.set(field::zoom_w, uint16_t(level.w));
    settings.set(field::zoom_h, uint16_t(level.h));
}

// The zoom buffer takes the picture from the display and becomes the render screen.
void enter_zoom() {
    copy_screen(&display_screen, buffer);
    render_screen = buffer;
    on = true;
    settings.set(field::zoom_on, 1);
    set_cursor_zoom_view({zoom_put, picture_get});
    rebuild_overlay();
    zoom_refresh();
}

// Lets the user place the window: the box shows over the picture (erased from the undo screen,
// which holds the display meanwhile), and a left click on it starts a drag.
void place_window() {
    copy_screen(&undo_screen, buffer);
    copy_screen(&display_screen, &undo_screen);
    ZoomWindow zoom = zoom_window();
    if (show_box(zoom.x, zoom.y, zoom.x + zoom.w, zoom.y + zoom.h)) {
        int x = zoom.x, y = zoom.y;
        if (drag_box(&x, &y, zoom.w, zoom.h)) {
            settings.set(field::zoom_x, uint16_t(x));
            settings.set(field::zoom_y, uint16_t(y));
            clamp_zoom();
        }
    }
    copy_screen(buffer, &undo_screen);
}

bool zoom_on_with(bool let_user_place) {
    buffer = screen_create_full();
    if (!buffer) return false;
    clamp_zoom();
    if (let_user_place) place_window();
    enter_zoom();
    return true;
}

void zoom_off() {
    copy_screen(buffer, &display_screen);
    screen_free(buffer);
    buffer = nullptr;
    on = false;
    settings.set(field::zoom_on, 0);
    render_screen = &display_screen;
    rebuild_overlay();
}

}  // namespace

ZoomWindow zoom_window() {
    return ZoomWindow{settings.get_signed(field::zoom_x), settings.get_signed(field::zoom_y),
                      settings.get_signed(field::zoom_w), settings.get_signed(field::zoom_h),
                      settings.get_signed(field::zoom_scale)};
}

void clamp_zoom() {
    ZoomWindow zoom = zoom_window();
    int x = std::max(0, std::min<int>(zoom.x, 320 - zoom.w));
    int y = std::max(0, std::min<int>(zoom.y, 200 - zoom.h));
    settings.set(field::zoom_x, uint16_t(x));
    settings.set(field::zoom_y, uint16_t(y));
}

bool zoom_is_on() { return on; }
void zoom_toggle() {
    view_hooks().hide_menus();
    if (zoom_is_on()) {
        zoom_off();
    } else {
        zoom_on_with(true);
    }
    view_hooks().show_menus();
    view_hooks().redraw_zoom_button();
}

void zoom_level_menu() {
    bool times4 = settings.get(field::zoom_times4) != 0;
    Lines items{times4 ? "  Times 2 " : "* Times 2 ", times4 ? "* Times 4" : "  Times 4",
                "  Cancel"};
    int choice = choice_menu("Set zoom level", items);
    if (choice != 1 && choice != 2) return;
    settings.set(field::zoom_times4, uint16_t(choice == 2 ? 1 : 0));
    zoom_suspend();
    apply_level();
    // Deliberate: the window is clamped before the view comes back, so that the magnified copy
    // never reads past the picture.
    clamp_zoom();
    zoom_resume();
}

void zoom_suspend() {
    if (suspend_depth++ == 0) {
        was_on_at_suspend = zoom_is_on();
        if (was_on_at_suspend) zoom_off();
    }
}

void zoom_resume() {
    if (suspend_depth == 0) return;
    if (--suspend_depth == 0 && was_on_at_suspend) {
        was_on_at_suspend = false;
        zoom_on_with(false);
    }
}

int zoom_suspend_depth() { return suspend_depth; }

bool zoom_release_buffer() {
    if (!zoom_is_on()) return false;
    zoom_suspend();
    return true;
}

void zoom_restore_buffer() { zoom_resume(); }

void zoom_startup() {
    apply_level();
    if (settings.get(field::zoom_on) && !zoom_is_on()) {
        if (!zoom_on_with(false)) settings.set(field::zoom_on, 0);
    }
}

}  // namespace kx
