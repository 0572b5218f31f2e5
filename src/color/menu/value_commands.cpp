// The "value" menu: operations that change the targets' colour values, over frames as time
// select says, with their strength eased from frame to frame.
#include <algorithm>
#include <optional>

#include "color/clusters.h"
#include "color/color_clipboard.h"
#include "color/default_cmap.h"
#include "color/menu/command_support.h"
#include "color/menu/palette_commands.h"
#include "color/menu/pick_color.h"
#include "color/menu/ramp_ends.h"
#include "color/palette_values.h"
#include "color/select_colors.h"
#include "raster/screen.h"

namespace kx {
namespace {

// What the last questions answered, for the operation to use on every frame.
int16_t squeeze_count = 0;
// Holds the colour's values, not its index, so later frames do not depend on what the map's entry
// has become.
RgbTriple tint_source{};
ColorList clipboard_colors;

// A setting of 1 means no cluster, handed on as a null pointer. The question and the operation
// both call this, so they follow the same rule.
std::optional<Cluster> squeeze_cluster() {
    if (settings.get(field::cluster_scope) == 1) return std::nullopt;
    return read_current_cluster();
}

// The squeeze fits the picture itself, so FIT does not fit it a second time.
void squeeze_op(int16_t, int16_t, int16_t) {
    const std::optional<Cluster> cluster = squeeze_cluster();
    squeeze_picture(render_screen, squeeze_count, cluster ? &*cluster : nullptr, fit_key());
    show_palette();
}

// Ignores the strength: each run writes the full ramp between the ends that pick_ramp_ends left
// behind.
void ramp_op(int16_t, int16_t, int16_t) {
    ramp_colors(picture_map(), read_current_cluster(), ramp_ends().start, ramp_ends().stop);
    colors_changed();
}

void tint_op(int16_t, int16_t, int16_t s) {
    // Clamping keeps the scaled percentage within range: at strength 0x2000, half of 0x4000, a
    // setting of 60 tints by 30 percent.
    const int16_t percent = int16_t(std::clamp<int>(settings.get(field::tint_percent), 0, 100));
    tint_colors(picture_map(), targets(), tint_source, fmul(s, percent));
    colors_changed();
}

void negative_op(int16_t, int16_t, int16_t s) {
    // No setting is involved here. Strength 0x1000 gives 25 percent, and 0x4000 the whole
    // negative.
    negative_colors(picture_map(), targets(), fmul(s, 100));
    colors_changed();
}

void use_cel_op(int16_t, int16_t, int16_t) {
    // Tested again although palette_use_cel has tested it, because each run dereferences cel.
    if (!cel) return;
    copy_colors_from(picture_map(), targets(), *cel->cmap);
    colors_changed();
}

void default_op(int16_t, int16_t, int16_t) {
    copy_colors_from(picture_map(), targets(), default_cmap());
    colors_changed();
}

void paste_op(int16_t, int16_t, int16_t) {
    paste_colors(picture_map(), targets(), clipboard_colors);
    colors_changed();
}

void blend_op(int16_t, int16_t, int16_t s) {
    const int16_t percent = int16_t(std::clamp<int>(settings.get(field::blend_percent), 0, 100));
    blend_colors(picture_map(), targets(), clipboard_colors, fmul(s, percent));
    colors_changed();
}

}  // namespace

void palette_squeeze() {
    const std::optional<Cluster> cluster = squeeze_cluster();
    // The count of used colours is the upper limit of the question; with none there is nothing to
    // ask.
    const int used = int(usage_list(*render_screen, cluster ? &*cluster : nullptr).size());
    if (used == 0) return;
    int16_t answer = int16_t(used);
    if (!ask_in_range("Squeeze to how many colors?", &answer, 1, used)) return;
    squeeze_count = std::min<int16_t>(answer, 256);
    // The question accepts 1, but that answer ends the command here with no colour changed.
    if (squeeze_count < 2) return;
    apply_color_op(squeeze_op);
}

void palette_ramp() {
    if (pick_ramp_ends()) apply_color_op(ramp_op);
}

void palette_tint() {
    const int colour = pick_color("tinting source");
    if (colour < 0) return;
    tint_source = rgb_at(picture_map(), colour);
    int16_t percent;
    // The local percent goes no further; tint_op reads field::tint_percent itself on each run.
    if (ask_percent("Max tint percent?", field::tint_percent, &percent)) apply_color_op(tint_op);
}

void palette_negative() {
    apply_color_op(negative_op);
}

void palette_use_cel() {
    if (cel) apply_color_op(use_cel_op);
}

void palette_default() {
    apply_color_op(default_op);
}

// Only copies: the map's entries keep their colours. The list follows the order of the targets,
// the order in which paste and blend hand the colours out again.
void palette_cut() {
    const Targets t = targets();
    ColorList colors;
    for (int i = 0; i < t.count; ++i) colors.push_back(rgb_at(picture_map(), t.index[size_t(i)]));
    // Deliberate: cutting an empty cluster does nothing, leaving the clipboard as it was.
    if (colors.empty()) return;
    clipboard_write(colors);
}

void palette_paste() {
    if (clipboard_read(&clipboard_colors)) apply_color_op(paste_op);
}

// The percentage is asked for first, so a cancelled question leaves clipboard_colors untouched.
// Like tint_op, blend_op takes the percentage from the settings.
void palette_blend() {
    int16_t percent;
    if (!ask_percent("Max blend percent?", field::blend_percent, &percent)) return;
    if (clipboard_read(&clipboard_colors)) apply_color_op(blend_op);
}

}  // namespace kx
