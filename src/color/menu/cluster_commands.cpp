// The "cluster" menu: each command builds the current cluster anew from the user's picks.
#include <array>
#include <cstdio>
#include <cstdlib>

#include "base/messages.h"
#include "color/cluster_build.h"
#include "color/menu/command_support.h"
#include "color/menu/palette_commands.h"
#include "color/menu/pick_color.h"
#include "color/menu/ramp_ends.h"
#include "input/input.h"
#include "raster/steppers.h"
#include "ui/view/overlay.h"
#include "ui/view/rubber.h"
#include "ui/view/view_hooks.h"

namespace kx {
namespace {

constexpr int kLineSamples = 64;

std::string start_status(int colour) {
    char text[32];
    std::snprintf(text, sizeof text, " start %d   ", colour);
    return text;
}

}  // namespace

// A negative pick ends the command before anything is written, so the current cluster stays as it
// was.
void palette_get_cluster() {
    const int start = pick_color_with(start_status);
    if (start < 0) return;
    const int stop = pick_color_with([start](int colour) {
        char text[48];
        // The colour count includes both ends and ignores direction: start 10 with stop 14, or 14
        // with 10, shows 5.
        std::snprintf(text, sizeof text, " Start %3d Colors %3d Stop %3d", start,
                      std::abs(colour - start) + 1, colour);
        return std::string(text);
    });
    if (stop < 0) return;
    write_current_cluster(range_cluster(start, stop));
}

void palette_unused_colors() {
    std::array<uint8_t, 256> used;
    mark_used_colors(render_screen->pixels, used.data());
    const int unused = count_unused(used.data());
    if (unused == 0) {
        error_box("No unused colors.");
        return;
    }
    // The question starts from the full count of unused colours, which is also its upper limit.
    int16_t n = int16_t(unused);
    if (!ask_in_range("Number of unused colors for cluster?", &n, 1, unused)) return;
    write_current_cluster(unused_cluster(used.data(), n));
}

// The menus come off before the click is awaited and go back on along every path, since there is
// no early return. A key press, another button or an abandoned line leaves the cluster unchanged.
void palette_line_cluster() {
    view_hooks().hide_menus();
    wait_click();
    if (fresh_press(kButtonLeft) && !input_state().key_hit) {
        save_undo();
        if (rubber_line()) {
            const RubberCorners& c = rubber_corners();
            std::array<uint8_t, kLineSamples> samples;
            sample_line(render_screen->pixels, render_screen->row_bytes, samples.data(),
                        kLineSamples, c.x0, c.y0, c.x1, c.y1);
            // The cluster gets 64 entries however short the line is, so a colour can appear
            // several times.
            write_current_cluster(samples_cluster(samples.data(), kLineSamples));
        }
    }
    view_hooks().show_menus();
}

void palette_find_ramp() {
    if (!pick_ramp_ends()) return;
    const ColorMap& map = *render_screen->cmap;
    const RampEnds& ends = ramp_ends();
    // The length is measured with the same map and ends that build the cluster, so the error it
    // minimised is that of the ramp stored.
    const int n = ramp_length(map, ends.start, ends.stop);
    write_current_cluster(ramp_cluster(map, ends.start, ends.stop, n));
}

void palette_near_colors() {
    const int colour = pick_color("Near Color");
    if (colour < 0) return;
    int16_t threshold;
    if (!ask_percent("Cluster near threshold?", field::near_threshold, &threshold)) return;
    write_current_cluster(
        near_cluster(*render_screen->cmap, rgb_at(*render_screen->cmap, colour), threshold));
}

// This command and the two below read the current cluster and write the result back over it, so
// repeating them compounds: ping-pong turns 3 entries into 5, then 9.
void palette_invert() {
    write_current_cluster(invert_cluster(read_current_cluster()));
}
void palette_ping_pong() {
    write_current_cluster(ping_pong_cluster(read_current_cluster()));
}
void palette_reverse() {
    write_current_cluster(reverse_cluster(read_current_cluster()));
}

}  // namespace kx
