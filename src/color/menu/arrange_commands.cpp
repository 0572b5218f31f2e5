// The "arrange" menu: the targets' colour values are permuted among themselves, over frames as
// time select says.
#include "color/clusters.h"
#include "color/menu/command_support.h"
#include "color/menu/palette_commands.h"
#include "color/palette_arrange.h"
#include "raster/screen.h"

namespace kx {
namespace {

// Targets are looked up when the op runs, so the scope and cluster set at that moment decide.
void luma_sort_op(int16_t, int16_t, int16_t) {
    luma_sort(picture_map(), targets());
    // Comes after the sort, because the fit takes the render screen's map as the new colours and
    // the undo screen's as the old.
    colors_changed();
}

void spectrums_op(int16_t, int16_t, int16_t) {
    spectrums(picture_map(), targets());
    colors_changed();
}

void gradients_op(int16_t, int16_t, int16_t) {
    gradients(picture_map(), targets());
    colors_changed();
}

void cycle_op(int16_t position, int16_t count, int16_t) {
    // Of the ops here, this one alone uses its position and count, from which cycle_shift gets the
    // shift.
    cycle_targets(picture_map(), targets(), cycle_shift(position, count));
    colors_changed();
}

// Reads both clusters directly, so cluster_scope, which targets() obeys, has no effect.
void trade_op(int16_t, int16_t, int16_t) {
    trade_cluster_colors(picture_map(), read_cluster(kClusterA), read_cluster(kClusterB));
    colors_changed();
}

}  // namespace

void palette_luma_sort() {
    apply_color_op(luma_sort_op);
}
void palette_spectrums() {
    apply_color_op(spectrums_op);
}
void palette_gradients() {
    apply_color_op(gradients_op);
}
void palette_cycle() {
    apply_color_op(cycle_op);
}
void palette_trade_clusters() {
    apply_color_op(trade_op);
}

}  // namespace kx
