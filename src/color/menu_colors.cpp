/*
 * Matches the ideal colours to the picture's map and, when the matches are too alike, overrides
 * five display entries instead. Those loads go to the backend only; the picture's colour map is
 * never written here. Two flags carry the state: reserving says the last choice fell back to 251
 * to 255, and menus_drawn says whether a whole palette load must be followed by loading them
 * again. load_menu_colors comes before drawing and restore_picture_colors after the menus are
 * taken off.
 */
#include "color/menu_colors.h"

#include <algorithm>
#include <cstddef>

#include "base/settings.h"
#include "platform/platform.h"
#include "raster/color_ops.h"

namespace kx {
namespace {

// A squared distance, as color_distance returns it: 6 steps apart in one component gives 36 and
// passes, 5 steps gives 25 and fails.
constexpr int kLeastMenuDistance = 36;  // between any two of menu colours 0 to 3

MenuColors current{251, 252, 253, 254, 255};
bool reserving = false;
bool menus_drawn = false;

void load_reserved(const MenuRgb& rgb) {
    std::array<uint8_t, 3 * kMenuColors> bytes;
    for (size_t i = 0; i < rgb.size(); ++i) std::copy(rgb[i].begin(), rgb[i].end(), &bytes[3 * i]);
    backend().set_palette(kFirstReservedColor, kMenuColors, bytes.data());
}

void load_picture_colors() {
    backend().set_palette(kFirstReservedColor, kMenuColors,
                          &render_screen->cmap->rgb[3 * kFirstReservedColor]);
}

// A whole palette load puts the picture's 251 to 255 over what the drawn menus reserve.
void after_palette_load() {
    if (reserving && menus_drawn) load_reserved(ideal_menu_rgb());
}

}  // namespace

uint8_t menu_color(int index) {
    return current[size_t(index)];
}
const MenuColors& menu_colors() {
    return current;
}
void set_menu_colors(const MenuColors& colors) {
    current = colors;
}

MenuRgb ideal_menu_rgb() {
    MenuRgb rgb;
    // The settings bytes run r g b colour by colour: byte 7 is component 1 of colour 2.
    for (size_t i = 0; i < kMenuColorRgbBytes; ++i) {
        // Deliberate: components beyond 63 read from a settings file are kept to 63.
        rgb[i / 3][i % 3] =
            std::min<uint8_t>(settings.get(Field8{field::menu_color_rgb_offset + i}), 63);
    }
    return rgb;
}

void set_ideal_menu_rgb(const MenuRgb& rgb) {
    for (size_t i = 0; i < kMenuColorRgbBytes; ++i)
        settings.set(Field8{field::menu_color_rgb_offset + i}, rgb[i / 3][i % 3]);
}

MenuColorChoice menu_colors_for(const ColorMap& map, const MenuRgb& ideal) {
    MenuColorChoice choice;
    for (size_t i = 0; i < ideal.size(); ++i)
        choice.colors[i] = uint8_t(closest_color(ideal[i].data(), map, 256));
    choice.usable = true;
    // Menu colour 4 is not compared, so it may match another one without forcing the menus to
    // reserve entries.
    for (int i = 0; i < 4; ++i) {
        for (int j = i + 1; j < 4; ++j) {
            const int d = color_distance(rgb_at(map, choice.colors[size_t(i)]),
                                         rgb_at(map, choice.colors[size_t(j)]));
            if (d < kLeastMenuDistance) choice.usable = false;
        }
    }
    return choice;
}

void choose_menu_colors() {
    const MenuRgb ideal = ideal_menu_rgb();
    const MenuColorChoice choice = menu_colors_for(*render_screen->cmap, ideal);
    const bool was_reserving = reserving;
    reserving = !choice.usable;
    if (reserving) {
        current = {251, 252, 253, 254, 255};
        load_reserved(ideal);
    } else {
        current = choice.colors;
        // The display may still hold the ideal colours from the earlier choice, so the picture's
        // own go back once the entries are no longer reserved.
        if (was_reserving) load_picture_colors();
    }
}

bool menus_reserve_colors() {
    return reserving;
}

void load_menu_colors() {
    set_palette_shown_hook(after_palette_load);
    choose_menu_colors();
    menus_drawn = true;
}

void restore_picture_colors() {
    // From here a whole palette load keeps the picture's colours. reserving stays set, so the menu
    // colours remain 251 to 255 until the next choice.
    menus_drawn = false;
    if (reserving) load_picture_colors();
}

}  // namespace kx
