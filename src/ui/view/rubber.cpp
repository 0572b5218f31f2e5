/*
 * Runs the polling loops that let the user place points, boxes and circles with the pointer, and
 * draws their feedback on the display. A loop draws its shape through a plot function, waits for
 * input, erases the shape by plotting the same points from the undo screen, and asks band_ending
 * whether to stop. The bands and pick_corner leave their points in the shared corners, which
 * callers read afterwards, while show_box and drag_box leave those alone. Dashed shapes also share
 * a phase and a counter, so the counter must be restarted before an outline is drawn.
 */
#include "ui/view/rubber.h"

#include <cstdlib>
#include <utility>

#include "base/settings.h"
#include "base/strings.h"
#include "input/input.h"
#include "raster/geometry.h"
#include "raster/screen.h"
#include "raster/steppers.h"
#include "raster/trig.h"
#include "ui/view/overlay.h"
#include "ui/view/view_hooks.h"
#include "ui/view/zoom.h"

namespace kx {
namespace {

uint8_t phase = 0;    // where each new outline starts
uint8_t counter = 0;  // counts down along the outline being drawn
RubberCorners corners;

bool on_picture(int x, int y) { return x >= 0 && x < 320 && y >= 0 && y < 200; }

// Feedback goes onto the display, never into the picture: magnified while zoom is on, else
// straight onto the rows that no menu covers.
void put_feedback(int x, int y, uint8_t colour) {
    if (!on_picture(x, y)) return;
    // Zoom is handled before the menu test because y is a picture row here; zoom_put tests the
    // magnified display rows itself.
    if (zoom_is_on()) {
        zoom_put(x, y, colour);
        return;
    }
    if (in_menu_rows(y)) return;
    display_screen.pixels[y * 320 + x] = colour;
}

void start_outline() { counter = phase; }

// Sets click_wait for the length of a rubber band, so that a macro that is not realtime
// records only the clicks that end it.
struct ClickWaitScope {
    // The initialiser reads the old value before the constructor body sets the flag, so the
    // destructor puts back what the caller had.
    bool before = input_state().click_wait;
    ClickWaitScope() { input_state().click_wait = true; }
    ~ClickWaitScope() { input_state().click_wait = before; }
    ClickWaitScope(const ClickWaitScope&) = delete;
    ClickWaitScope& operator=(const ClickWaitScope&) = delete;
};

bool left_pressed() { return fresh_press(kButtonLeft); }
bool right_pressed() { return fresh_press(kButtonRight); }

// The status line came over the top rows; put back what it covered.
void finish_band() { restore_top(); }

// How a band ends on this poll: 1 when a fresh left press confirms it, 0 when a right press
// (or, where keys end the band, a key) cancels it, kGoOn while it goes on.
constexpr int kGoOn = -1;
// The left button is tested first, so it wins when both presses are fresh in one poll.
int band_ending(bool keys_cancel) {
    if (left_pressed()) return 1;
    if (right_pressed() || (keys_cancel && input_state().key_hit)) return 0;
    return kGoOn;
}

void outline(int x0, int y0, int x1, int y1, PlotFn plot) {
    start_outline();
    draw_box_outline(x0, y0, x1, y1, plot);
}

// Four arms run from the picture's edges in to the point, and the dash counter restarts for each,
// so that all four begin with the same part of the pattern.
void crosshair(int x, int y, PlotFn plot) {
    const int from[4][2] = {{0, y}, {319, y}, {x, 0}, {x, 199}};
    for (const auto& edge : from) {
        start_outline();
        line_points(edge[0], edge[1], x, y, plot);
    }
}

// The dash counter is not restarted here: the circle bands draw with plain_plot and erase_plot,
// which do not use it.
void circle(int cx, int cy, int r, PlotFn plot) { circle_points(cx, cy, r, plot); }

// The second pair is start minus end, so a box from (10, 20) to (60, 50) reads -50 and -30.
std::string box_readout(int x0, int y0, int x1, int y1) {
    return str_format(" (%3d %3d ) (%4d %4d )", x0, y0, x0 - x1, y0 - y1);
}

// A band from the start point to the pointer, drawn in the current colour at every poll and
// erased before the next: draw(corners, plot) draws it; show() is called with the corners
// after each drawing, before the wait.
template <typename Draw, typename Show>
int follow_band(Draw draw, Show show) {
    InputState& in = input_state();
    ClickWaitScope scope;
    corners.x0 = in.x;
    corners.y0 = in.y;
    int result;
    do {
        corners.x1 = in.x;
        corners.y1 = in.y;
        // The pointer may move during the wait, so the erase must use the corners that were drawn
        // and not the new position.
        const RubberCorners drawn = corners;
        draw(drawn, plain_plot);
        show(drawn);
        wait_input();
        // Erasing comes before the test for the end, so the loop cannot leave with the band still
        // on the display.
        draw(drawn, erase_plot);
    } while ((result = band_ending(true)) == kGoOn);
    // The end point is read again because the pointer may have moved since the last drawing; the
    // result is where it stood when the band ended.
    corners.x1 = in.x;
    corners.y1 = in.y;
    finish_band();
    return result;
}

struct CircleGeometry {
    int cx, cy, r;
};

// A circle band: the geometry function turns start and pointer into centre and radius.
template <typename Geometry>
int circle_band(Geometry geometry) {
    // The empty show function means that circles have no read-out.
    return follow_band(
        [&](const RubberCorners& c, PlotFn plot) {
            auto [cx, cy, r] = geometry(c);
            circle(cx, cy, r, plot);
        },
        [](const RubberCorners&) {});
}

}  // namespace

// Bit 2 of the counter picks the colour, so it changes every 4 pixels. From phase 0 the counter
// runs 0, 255, 254 and so on: one pixel in colour 2, four in colour 0, then four in colour 2.
// Phase 1 starts with two pixels in colour 2, which makes the dashes crawl.
void dash_plot(int x, int y) {
    uint8_t colour = (counter & 4) ? menu_color(0) : menu_color(2);
    --counter;
    put_feedback(x, y, colour);
}

void erase_plot(int x, int y) {
    // The test is needed here as well, since the undo screen is indexed before put_feedback makes
    // its own.
    if (!on_picture(x, y)) return;
    put_feedback(x, y, undo_screen.pixels[y * 320 + x]);
}

void plain_plot(int x, int y) { put_feedback(x, y, uint8_t(settings.get(field::ccolor))); }

// The wrap from 255 to 0 does not show, because 256 is a multiple of the 8-pixel dash pattern.
void advance_dash_phase() { ++phase; }

void start_dashes() { start_outline(); }

const RubberCorners& rubber_corners() { return corners; }

int show_status(const std::string& text) { return status_line(text); }

// Fewer than two points draw nothing. The dash counter is not restarted between segments, so
// dashes run on around the corners.
void draw_polyline(const Point16* points, int n, PlotFn plot, bool closed) {
    for (int i = 0; i + 1 < n; ++i) {
        line_points(points[i].x, points[i].y, points[i + 1].x, points[i + 1].y, plot);
    }
    if (closed && n > 1) {
        line_points(points[n - 1].x, points[n - 1].y, points[0].x, points[0].y, plot);
    }
}

void draw_box_outline(int x0, int y0, int x1, int y1, PlotFn plot) {
    const Point16 ring[4] = {{int16_t(x0), int16_t(y0)},
                             {int16_t(x1), int16_t(y0)},
                             {int16_t(x1), int16_t(y1)},
                             {int16_t(x0), int16_t(y1)}};
    draw_polyline(ring, 4, plot, true);
}

std::string rubber_line_readout(int x0, int y0, int x1, int y1) {
    // A compass bearing: 0 straight up, 256 to the right, 512 down.
    int32_t bearing = (512 - table_direction(x1 - x0, y1 - y0)) & 1023;
    // Adding 512, half the divisor, rounds to the nearest degree: a bearing of 256 gives 92672 /
    // 1024, which is 90.
    int32_t degrees = (bearing * 360 + 512) / 1024;
    return str_format(" (%3d %3d) wid %3d hgt %3d (%3d %3d) deg %3ld rad %3d", x0, y0,
                      std::abs(x0 - x1), std::abs(y0 - y1), x1, y1, long(degrees),
                      int(distance(x0, y0, x1, y1)));
}

int rubber_line() {
    return follow_band(
        [](const RubberCorners& c, PlotFn plot) { line_points(c.x0, c.y0, c.x1, c.y1, plot); },
        [](const RubberCorners& c) { show_status(rubber_line_readout(c.x0, c.y0, c.x1, c.y1)); });
}

// Unlike follow_band, this erases only when the pointer has moved. While it rests, the outline is
// drawn over itself with the next phase, so dashes crawl without flicker from erasing. Keys do not
// end this band.
int rubber_box(PlotFn plot) {
    InputState& in = input_state();
    ClickWaitScope scope;
    corners.x0 = in.x;
    corners.y0 = in.y;
    bool drawn = false;
    int drawn_x = in.x, drawn_y = in.y;
    int result;
    for (;;) {
        poll_until_change(4);
        // The old outline must go before drawn_x and drawn_y take the new position, as they are
        // the only record of where it is.
        if (in.x != drawn_x || in.y != drawn_y) {
            if (drawn) outline(corners.x0, corners.y0, drawn_x, drawn_y, erase_plot);
            drawn = false;
            show_status(str_format(" %3d %3d  (%3d %3d)  %3d %3d", corners.x0, corners.y0,
                                   std::abs(corners.x0 - in.x), std::abs(corners.y0 - in.y), in.x,
                                   in.y));
        }
        if ((result = band_ending(false)) != kGoOn) break;
        drawn_x = in.x;
        drawn_y = in.y;
        outline(corners.x0, corners.y0, drawn_x, drawn_y, plot);
        advance_dash_phase();
        drawn = true;
    }
    // If the last poll saw no movement, the outline is still on the display and is erased here.
    if (drawn) outline(corners.x0, corners.y0, drawn_x, drawn_y, erase_plot);
    corners.x1 = in.x;
    corners.y1 = in.y;
    finish_band();
    return result;
}

int rubber_circle_center() {
    return circle_band([](const RubberCorners& c) {
        return CircleGeometry{c.x0, c.y0, int(distance(c.x0, c.y0, c.x1, c.y1))};
    });
}

int rubber_circle_diameter() {
    return circle_band([](const RubberCorners& c) {
        // The two points are the ends of a diameter: (10, 20) and (20, 20) give centre (15, 20)
        // and radius 5.
        return CircleGeometry{(c.x0 + c.x1) / 2, (c.y0 + c.y1) / 2,
                              int(distance(c.x0, c.y0, c.x1, c.y1) / 2)};
    });
}

int pick_corner() {
    InputState& in = input_state();
    ClickWaitScope scope;
    // The cursor's state is kept so that it is turned on again at the end only if it was on at the
    // start.
    bool cursor_was_on = in.cursor_on;
    cursor_hide_on_move();
    bool drawn = false;
    int drawn_x = in.x, drawn_y = in.y;
    int result;
    for (;;) {
        poll_until_change(4);
        // A key also erases the crosshair and refreshes the read-out, and band_ending then ends
        // the pick with 0.
        if (in.x != drawn_x || in.y != drawn_y || in.key_hit) {
            if (drawn) crosshair(drawn_x, drawn_y, erase_plot);
            drawn = false;
            show_status(str_format(" %3d %3d", in.x, in.y));
        }
        if ((result = band_ending(true)) != kGoOn) break;
        drawn_x = in.x;
        drawn_y = in.y;
        crosshair(drawn_x, drawn_y, dash_plot);
        advance_dash_phase();
        drawn = true;
    }
    if (drawn) crosshair(drawn_x, drawn_y, erase_plot);
    if (cursor_was_on) cursor_show_on_move();
    // Both corners take the final pointer position, on a cancel too, so the return value must be
    // checked.
    corners.x0 = corners.x1 = in.x;
    corners.y0 = corners.y1 = in.y;
    finish_band();
    return result;
}

int get_box() {
    if (!pick_corner()) return 0;
    // rubber_box takes its start from the pointer again, replacing the corner that pick_corner
    // stored.
    if (!rubber_box(dash_plot)) return 0;
    // The box may be dragged in any direction; (50, 10) to (20, 40) is returned as (20, 10) to
    // (50, 40). A cancelled box returns earlier, with its corners unsorted.
    if (corners.x0 > corners.x1) std::swap(corners.x0, corners.x1);
    if (corners.y0 > corners.y1) std::swap(corners.y0, corners.y1);
    return 1;
}

int show_box(int x0, int y0, int x1, int y1) {
    ClickWaitScope scope;
    show_status(box_readout(x0, y0, x1, y1));
    int result;
    for (;;) {
        // x1 and y1 lie just outside the box, so the outline ends one pixel before them: 10 to 20
        // covers columns 10 to 19.
        outline(x0, y0, x1 - 1, y1 - 1, dash_plot);
        advance_dash_phase();
        poll_until_change(4);
        if ((result = band_ending(true)) != kGoOn) break;
    }
    outline(x0, y0, x1 - 1, y1 - 1, erase_plot);
    finish_band();
    return result;
}

int drag_box(int* x, int* y, int w, int h) {
    InputState& in = input_state();
    ClickWaitScope scope;
    in.anchor_x = in.x;
    in.anchor_y = in.y;
    int bx = *x, by = *y;
    int last_x = in.x, last_y = in.y;
    show_status(box_readout(bx, by, bx + w, by + h));
    int result;
    for (;;) {
        outline(bx, by, bx + w - 1, by + h - 1, dash_plot);
        advance_dash_phase();
        poll_until_change(4);
        if (in.x != last_x || in.y != last_y) {
            outline(bx, by, bx + w - 1, by + h - 1, erase_plot);
            // The box moves by the pointer's step and not to the pointer, so it keeps its distance
            // from the place where it was grabbed. It is not held inside the picture; the plots
            // skip what falls outside.
            bx += in.x - last_x;
            by += in.y - last_y;
            last_x = in.x;
            last_y = in.y;
            show_status(box_readout(bx, by, bx + w, by + h));
        }
        if ((result = band_ending(false)) != kGoOn) break;
    }
    outline(bx, by, bx + w - 1, by + h - 1, erase_plot);
    finish_band();
    // On a cancel the caller's position stays as it was.
    if (result) {
        *x = bx;
        *y = by;
    }
    return result;
}

// Numbers the nine zones around the box row by row from 0 to 8, with 4 inside. A negative h means
// the box reaches upward from y: with x 10, y 50, w 20 and h -30 it spans rows 20 to 49, and a
// pointer at (35, 30) is in row 1, column 2, which is zone 5.
int box_zone(int x, int y, int w, int h) {
    const InputState& in = input_state();
    int top = h < 0 ? y + h : y;
    int bottom = h < 0 ? y : y + h;
    int row = in.y < top ? 0 : (in.y < bottom ? 1 : 2);
    int column = in.x < x ? 0 : (in.x < x + w ? 1 : 2);
    return row * 3 + column;
}

}  // namespace kx
