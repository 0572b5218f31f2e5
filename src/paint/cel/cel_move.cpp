#include "paint/cel/cel_move.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "base/program_state.h"
#include "base/settings.h"
#include "files/parking.h"
#include "input/input.h"
#include "paint/cel/cel.h"
#include "paint/paint_fields.h"
#include "paint/tools.h"
#include "raster/blit.h"
#include "raster/pixel_ops.h"
#include "time/time_op.h"
#include "ui/view/overlay.h"
#include "ui/view/rubber.h"
#include "ui/widgets/menus_shown.h"

namespace kx {
namespace {

constexpr int kMovePoll = 4;  // jiffies at most between two steps of the move

void restore_rect(int x, int y, int w, int h) {
    blit(w, h, x, y, undo_screen.pixels, 320, x, y, render_screen->pixels,
         render_screen->row_bytes);
}

// The cel at (x, y) without its one-pixel border, which the crawling box covers; its key pixels
// show the picture underneath.
void draw_inside(const Cel& c, int x, int y) {
    const int w = c.width - 2, h = c.height - 2;
    if (w <= 0 || h <= 0) return;
    if (settings.get(field::key_mode)) {
        blit_key_under(w, h, 1, 1, c.pixels, c.row_bytes, x + 1, y + 1, render_screen->pixels,
                       render_screen->row_bytes, key_color(), undo_screen.pixels);
    } else {
        blit(w, h, 1, 1, c.pixels, c.row_bytes, x + 1, y + 1, render_screen->pixels,
             render_screen->row_bytes);
    }
    zoom_refresh();
}

void show_positions(int start_x, int start_y, int x, int y) {
    char text[48];
    std::snprintf(text, sizeof text, " (%3d %3d ) (%4d %4d )", start_x, start_y, x, y);
    show_status(text);
}

MoveEnd follow_pointer(const Cel& shown, int* x, int* y) {
    InputState& in = input_state();
    const int start_x = *x, start_y = *y;
    int last_x = in.x, last_y = in.y;
    for (;;) {
        start_dashes();
        draw_box_outline(*x, *y, *x + shown.width - 1, *y + shown.height - 1, dash_plot);
        advance_dash_phase();
        poll_until_change(kMovePoll);
        if (fresh_press(kButtonLeft)) return MoveEnd::moved;
        if (fresh_press(kButtonRight)) {
            *x = start_x;
            *y = start_y;
            return MoveEnd::put_back;
        }
        if (in.x == last_x && in.y == last_y) continue;
        restore_rect(*x, *y, shown.width, shown.height);
        *x += in.x - last_x;
        *y += in.y - last_y;
        last_x = in.x;
        last_y = in.y;
        draw_inside(shown, *x, *y);
        show_positions(start_x, start_y, *x, *y);
    }
}

// Where the paste of a move lands on each frame: from the start to the end position by the
// frame's share of the operation.
struct MovedPaste {
    int start_x = 0, start_y = 0, end_x = 0, end_y = 0;
};
MovedPaste moved;

void paste_at_share(int16_t, int16_t, int16_t scale) {
    // The cel waits in its scratch file during the run; if it could not be parked it is still
    // here.
    Cel* c = cel ? cel : cel_load(scratch_file(ScratchFile::cel));
    if (!c) return;
    const int16_t x = c->x, y = c->y;
    c->x = int16_t(moved.start_x + (moved.end_x - moved.start_x) * scale / kWholeOp);
    c->y = int16_t(moved.start_y + (moved.end_y - moved.start_y) * scale / kWholeOp);
    if (c == cel) {
        paste_cel(c);
        c->x = x;
        c->y = y;
        return;
    }
    // The Tile ink reads the cel while it is pasted.
    cel = c;
    paste_cel(c);
    cel = nullptr;
    cel_free(c);
}

void paste_moved(int start_x, int start_y) {
    if (!settings.get(field::time_select)) {
        paste_cel(cel);
        // Deliberate: a single paste marks the frame changed, so leaving the frame keeps it.
        note_picture_changed();
        return;
    }
    const TimeOp op = moved_paste_op(start_x, start_y, cel->x, cel->y);
    park_cel();
    time_apply(op);
    unpark_cel();
}

void move_then(bool paste, bool below) {
    if (!cel) return;
    const int start_x = cel->x, start_y = cel->y;
    const MoveEnd end = move_cel(cel);
    if (!paste || end != MoveEnd::moved) return;
    set_paste_below(below);
    paste_moved(start_x, start_y);
    set_paste_below(false);
}

// Deliberate: the boxed area is copied into a cel of its own rather than pointing into the
// undo screen, whose rows the move itself restores from.
Cel* cel_of_undo_box(int x, int y, int w, int h) {
    Cel* c = cel_create(uint16_t(w), uint16_t(h), int16_t(x), int16_t(y));
    if (!c) return nullptr;
    *c->cmap = *undo_screen.cmap;
    for (int row = 0; row < h; ++row) {
        std::copy_n(undo_screen.pixels + (y + row) * 320 + x, w, c->pixels + row * w);
    }
    return c;
}

}  // namespace

TimeOp moved_paste_op(int start_x, int start_y, int end_x, int end_y) {
    moved = MovedPaste{start_x, start_y, end_x, end_y};
    return paste_at_share;
}

MoveEnd move_cel(Cel* c) {
    WorkingCel working(c, WorkingCel::show);
    const Cel* shown = working.get();
    if (!shown) return MoveEnd::cancelled;
    save_undo();
    cel_show(shown);
    int x = c->x, y = c->y;
    MoveEnd end = MoveEnd::cancelled;
    if (show_box(x, y, x + c->width, y + c->height)) end = follow_pointer(*shown, &x, &y);
    restore_top();
    restore_undo();
    zoom_refresh();
    c->x = int16_t(x);
    c->y = int16_t(y);
    return end;
}

void cel_move() {
    move_then(false, false);
}
void cel_paste() {
    move_then(true, false);
}
void cel_below() {
    move_then(true, true);
}

void move_tool() {
    while (tool_wait_click()) {
        save_undo();
        if (!rubber_box(dash_plot)) continue;
        RubberCorners b = rubber_corners();
        if (b.x0 > b.x1) std::swap(b.x0, b.x1);
        if (b.y0 > b.y1) std::swap(b.y0, b.y1);
        const int x0 = std::clamp<int>(b.x0, 0, 319), y0 = std::clamp<int>(b.y0, 0, 199);
        const int w = std::clamp<int>(b.x1, 0, 319) - x0 + 1;
        const int h = std::clamp<int>(b.y1, 0, 199) - y0 + 1;
        hide_menus();
        if (Cel* moving = cel_of_undo_box(x0, y0, w, h)) {
            if (move_cel(moving) != MoveEnd::cancelled) {
                fill_rect(render_screen->pixels, x0, y0, w, h, key_color());
                cel_show(moving);
                // Deliberate: the moved area is a change of the frame, kept when it is left.
                note_picture_changed();
            }
            cel_free(moving);
        }
        show_menus();
    }
}

}  // namespace kx
