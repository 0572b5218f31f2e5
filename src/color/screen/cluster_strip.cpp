#include "color/screen/cluster_strip.h"

#include "base/settings.h"
#include "color/clusters.h"
#include "color/menu_colors.h"
#include "color/screen/colour_display.h"
#include "input/input.h"
#include "raster/pixel_ops.h"
#include "raster/screen.h"
#include "ui/widgets/handlers.h"
#include "ui/widgets/panel.h"

namespace kx {
namespace {

// The right edge of swatch i of n on a strip.
int swatch_right(const Button* b, int i, int n) {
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
    // An empty cluster leaves the strip empty: its inside is the panel's face.
    if (n == 0)
        fill_rect(display_screen.pixels, b->x + 1, b->y + 1, b->w - 1, b->h - 1, menu_color(2));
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

int cluster_strip_colour_at(const Button* b, int x) {
    const Cluster cluster = strip_cluster(b);
    const int n = cluster.count;
    // Deliberate: an empty cluster has no swatch, so nothing is under the pointer and no
    // division by its count is made.
    if (n == 0) return -1;
    int i = 0;
    while (i < n - 1 && swatch_right(b, i, n) < x) ++i;
    return cluster.entries[size_t(i)];
}

void feel_cluster_strip(Button* b) {
    const int colour = cluster_strip_colour_at(b, input_state().screen_x);
    // An empty cluster's strip ignores the click.
    if (colour < 0) return;
    settings.set(field::ccolor, uint16_t(colour));
    settings.set(field::cycle_draw, 0);
    redraw(b);
    refresh_colour_display();
}

}  // namespace kx
