#include "program/grid_paste.h"

#include "paint/ink.h"
#include "time/time_op.h"
#include "ui/view/grid.h"

namespace kx {
namespace {

// Every grid line is a one-pixel box through the ink, its own gradient bounds.
void draw_grid_op(int16_t, int16_t, int16_t) {
    if (!ink_begin()) return;
    for_each_grid_line([](int x, int y, int w, int h) {
        grad_bounds_rect(x, y, w, h);
        for (int row = y; row < y + h; ++row) ink_span(row, x, x + w - 1);
    });
    ink_end();
}

}  // namespace

void paste_grid() { time_apply(draw_grid_op); }

}  // namespace kx
