/*
 * Draws a colour cluster as a framed row of swatches and makes the clicked one the current colour.
 * Drawing and clicking take their swatch edges from the same function, so a click lands on the
 * swatch seen under the pointer. The button's identity picks the cluster.
 */
#include "ui/panels/cluster_strip.h"

#include "base/settings.h"
#include "color/clusters.h"
#include "color/menu_colors.h"
#include "input/input.h"
#include "raster/pixel_ops.h"
#include "raster/screen.h"
#include "ui/widgets/handlers.h"
#include "ui/widgets/panel.h"

namespace kx {
namespace {

// The right edge of swatch i of n on a strip.
int swatch_right(const Button* b, int i, int n) {
    // Multiplying before dividing spreads the remainder and ends the last swatch just inside the
    // frame. With x 124, w 84 and 8 colours the right edges run 135, 145 and so on to 207.
    return b->x + 1 + (b->w - 2) * (i + 1) / n;
}

Cluster strip_cluster(const Button* b) {
    return read_cluster(b->identity ? kClusterB : kClusterA);
}

}  // namespace

void see_cluster_strip(Button* b) {
    uint8_t frame = text_colour(b);
    if (frame == menu_color(0)) frame = menu_color(1);
    rect_outline(frame, b->x, b->y, b->x + b->w + 1, b->y + b->h + 1);
    Cluster cluster = strip_cluster(b);
    int n = cluster.count;
    int left = b->x + 1;
    uint8_t current = uint8_t(settings.get(field::ccolor));
    for (int i = 0; i < n; ++i) {
        int right = swatch_right(b, i, n);
        uint8_t colour = cluster.entries[size_t(i)];
        fill_rect(display_screen.pixels, left, b->y + 1, right - left + 1, b->h - 1, colour);
        if (colour == current) {
            int middle = (left + right) / 2;
            int row = (b->h + 2 * b->y - 1) / 2;
            put_dot(display_screen.pixels, middle, row, menu_color(3));
            put_dot(display_screen.pixels, middle, row + 1, menu_color(0));
        }
        left = right + 1;
    }
}

void feel_cluster_strip(Button* b) {
    Cluster cluster = strip_cluster(b);
    int n = cluster.count;
    // Deliberate: an empty cluster has no swatch to pick, so the click changes nothing.
    if (n == 0) return;
    int pointer_x = input_state().screen_x;
    // Stops at the first swatch whose right edge reaches the pointer. A pointer beyond the last
    // edge still gets the last swatch.
    int i = 0;
    while (i < n - 1 && swatch_right(b, i, n) < pointer_x) ++i;
    settings.set(field::ccolor, cluster.entries[size_t(i)]);
    settings.set(field::cycle_draw, 0);
    redraw(b);
    refresh_colour_display();
}

}  // namespace kx
