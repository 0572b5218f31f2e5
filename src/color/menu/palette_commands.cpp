// The "palette" menu's colour commands: packing the whole flic into one colour map, taking the
// menu colours from the picture, and palette files.
#include "color/menu/palette_commands.h"

#include <array>
#include <bitset>
#include <cstdio>
#include <memory>
#include <vector>

#include "base/messages.h"
#include "color/color_fit.h"
#include "color/menu/command_support.h"
#include "color/menu_colors.h"
#include "color/palette_formats.h"
#include "color/select_colors.h"
#include "flic/temp/temp_flic.h"
#include "raster/screen.h"
#include "ui/text/menu_font.h"
#include "ui/view/zoom.h"

namespace kx {
namespace {

constexpr size_t kMostFlicColors = 21000;

ColorMap packed_map;
ColorMap loaded_map;
bool fit_loaded = false;

// The RGB values used anywhere in the flic, each once.
struct FlicColors {
    std::bitset<64 * 64 * 64> seen;
    std::vector<RgbTriple> list;
};

// Adds the colours of the picture's pixels; false when they would overflow the list.
bool add_picture_colors(FlicColors& colors, const Screen& picture) {
    std::array<uint8_t, 256> used;
    mark_used_colors(picture.pixels, used.data());
    for (int i = 0; i < 256; ++i) {
        if (!used[size_t(i)]) continue;
        const RgbTriple c = rgb_at(*picture.cmap, i);
        const size_t key = size_t(c[0] & 63) << 12 | size_t(c[1] & 63) << 6 | (c[2] & 63);
        if (colors.seen[key]) continue;
        if (colors.list.size() == kMostFlicColors) return false;
        colors.seen[key] = true;
        colors.list.push_back(c);
    }
    return true;
}

// Decodes every frame in turn; false after a message.
bool collect_flic_colors(FlicColors& colors) {
    if (!temp_is_open()) return add_picture_colors(colors, *render_screen);
    temp_flush();
    Screen* work = screen_create_full();
    if (!work) return false;
    bool ok = true;
    for (int f = 0; ok && f < temp_frames(); ++f) {
        ok = f == 0 ? temp_read_frame(work, 0, false) : temp_advance(work, f - 1, f);
        if (ok && !add_picture_colors(colors, *work)) {
            error_box("Too many colors, try less frames.");
            ok = false;
        }
    }
    screen_free(work);
    return ok;
}

void show_packing(size_t count) {
    char text[48];
    std::snprintf(text, sizeof text, "%zu total colors used, packing...", count);
    draw_menu_font(display_screen.pixels, 0, 0, text, menu_color(0), menu_color(2));
}

// These two ops fit the picture themselves (the palette load only when asked to), so FIT never
// fits it again.
void one_palette_op(int16_t, int16_t, int16_t) {
    const ColorMap own = *render_screen->cmap;
    fit_picture(render_screen, packed_map, own, fit_key());
    *render_screen->cmap = packed_map;
    show_palette();
}

void load_palette_op(int16_t, int16_t, int16_t) {
    const ColorMap own = *render_screen->cmap;
    if (fit_loaded) fit_picture(render_screen, loaded_map, own, fit_key());
    *render_screen->cmap = loaded_map;
    show_palette();
}

MenuRgb picture_reserved_rgb() {
    MenuRgb rgb;
    for (int i = 0; i < kMenuColors; ++i)
        rgb[size_t(i)] = rgb_at(*render_screen->cmap, kFirstReservedColor + i);
    return rgb;
}

}  // namespace

void palette_one_palette() {
    if (!yes_no_box({"Make all frames use one color map?", "Takes a while...."})) return;
    // The list is large; it lives only while the command runs.
    auto owned = std::make_unique<FlicColors>();
    FlicColors& colors = *owned;
    if (!collect_flic_colors(colors)) return;
    choose_menu_colors();
    show_packing(colors.list.size());
    packed_map = ColorMap{};
    const std::vector<int> chosen = select_colors(colors.list, 256);
    for (size_t i = 0; i < chosen.size(); ++i)
        set_rgb(packed_map, int(i), colors.list[size_t(chosen[i])]);
    render_color_op_to_all(one_palette_op);
}

void palette_menu_colors() {
    const MenuRgb ideal = picture_reserved_rgb();
    if (!menu_colors_for(*render_screen->cmap, ideal).usable) {
        error_box("Sorry, menus wouldn't be visible....");
        return;
    }
    if (!yes_no("Use this color set for menus?")) return;
    set_ideal_menu_rgb(ideal);
    choose_menu_colors();
}

void palette_load_file(const std::string& name) {
    ColorMap& map = *render_screen->cmap;
    if (!palette_read_any(name, &loaded_map)) return;
    const ColorMap old = map;
    map = loaded_map;
    show_palette();
    fit_loaded = yes_no("Color fit screen?");
    map = old;
    apply_color_op(load_palette_op);
}

void palette_save_file(const std::string& name) {
    zoom_suspend();
    palette_write_any(name, *render_screen->cmap);
    zoom_resume();
}

}  // namespace kx
