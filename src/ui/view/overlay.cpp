#include "ui/view/overlay.h"

#include <algorithm>
#include <cstring>

#include "base/settings.h"
#include "base/strings.h"
#include "color/menu_colors.h"
#include "input/input.h"
#include "raster/blit.h"
#include "ui/text/menu_font.h"
#include "ui/view/undo_hooks.h"
#include "ui/view/view_hooks.h"
#include "ui/view/zoom.h"

namespace kx {
namespace {

constexpr int kRow = 320;
constexpr int kRows = 200;
// The bar and the panel need two nodes; the pool has room to spare.
constexpr int kBandPool = 4;

DrawnMenus menus;

// The rows a drawn menu covers, kept sorted by first row.
struct OverlayBand {
    int16_t first = 0;  // inclusive
    int16_t end = 0;    // exclusive
    uint8_t* saved = nullptr;
};

std::array<OverlayBand, kBandPool> bands{};
int band_count = 0;

StripTable working;
StripTable display_copy;
bool overlays = false;

void clear_bands() { band_count = 0; }

void add_band(int16_t first, int16_t end, uint8_t* saved) {
    if (band_count == kBandPool) return;
    // Insertion keeps the list sorted by first row.
    int i = band_count++;
    // The bar is added first, so a bar at row 190 moves to index 1 when a panel at row 140
    // arrives. build_strips depends on this order.
    while (i > 0 && bands[i - 1].first > first) {
        bands[i] = bands[i - 1];
        --i;
    }
    bands[i] = OverlayBand{first, end, saved};
}

void add_strip(StripTable& table, int16_t first, int16_t end, uint8_t* pixels, bool covered) {
    if (table.count == kMaxStrips) return;
    table.strips[table.count++] = Strip{first, end, pixels, covered};
}

// Walks the sorted bands and fills the gaps with render screen strips: bands 0 to 8 and 150 to 200
// (ends excluded) give a saved strip, a picture strip for rows 8 to 149 and another saved strip.
// Bands must not overlap, or rows would be listed twice.
void build_strips(StripTable& table) {
    table = StripTable{};
    uint8_t* picture = render_screen->pixels;
    int16_t a = 0;
    for (int i = 0; i < band_count; ++i) {
        const OverlayBand& band = bands[i];
        if (a < band.first) add_strip(table, a, band.first, picture + kRow * a, false);
        add_strip(table, band.first, band.end, band.saved, true);
        a = band.end;
    }
    if (a < kRows) add_strip(table, a, kRows, picture + kRow * a, false);
}

// The table is built on first use, so that the picture can be read and written before the
// menus are shown for the first time.
void ensure_table() {
    if (working.count == 0) rebuild_overlay();
}

// The strip holding picture row y among the first four, or null.
const Strip* strip_of_row(int y) {
    ensure_table();
    int searched = std::min(working.count, 4);
    for (int i = 0; i < searched; ++i) {
        const Strip& strip = working.strips[i];
        if (y >= strip.first && y < strip.end) return &strip;
    }
    return nullptr;
}

// Calls copy(strip pixels, picture offset, bytes) for every strip in row order.
template <typename Copy>
void for_each_strip_block(Copy copy) {
    ensure_table();
    for (int i = 0; i < working.count; ++i) {
        const Strip& strip = working.strips[i];
        copy(strip.pixels, size_t(strip.first) * kRow, size_t(strip.end - strip.first) * kRow);
    }
}

}  // namespace

void set_drawn_menus(const DrawnMenus& m) { menus = m; }
const DrawnMenus& drawn_menus() { return menus; }

void rebuild_overlay() {
    clear_bands();
    if (menus.bar_block) add_band(menus.bar_y, int16_t(menus.bar_y + menus.bar_h), menus.bar_block);
    if (menus.panel_block) {
        add_band(menus.panel_y, int16_t(menus.panel_y + menus.panel_h + 1), menus.panel_block);
    }
    build_strips(working);
    if (zoom_is_on()) {
        // The zoom buffer holds the whole picture with no menus over it, so drawing needs a single
        // strip. The split table is kept to tell zoom_refresh which display rows lie outside the
        // menus.
        display_copy = working;
        working = StripTable{};
        add_strip(working, 0, kRows, render_screen->pixels, false);
    }
    // A single strip holds all rows in one block, which lets picture_put index it directly without
    // searching for the row.
    overlays = working.count != 1;
}

const StripTable& strip_table() { return working; }
const StripTable& display_strip_table() { return display_copy; }
bool overlays_present() { return overlays; }

// Tests the bands, which stay in place while zoom is on, so the argument is a row of the display
// and not of the magnified picture.
bool in_menu_rows(int display_row) {
    for (int i = 0; i < band_count; ++i) {
        if (display_row >= bands[i].first && display_row < bands[i].end) return true;
    }
    return false;
}

bool pointer_in_menu_area() {
    const InputState& in = input_state();
    return (in.buttons & kButtonMenu) != 0 || in_menu_rows(in.screen_y);
}

uint8_t* picture_row(int y) {
    const Strip* strip = strip_of_row(y);
    return strip ? strip->pixels + (y - strip->first) * kRow : nullptr;
}

uint8_t picture_get(int x, int y) {
    const uint8_t* row = picture_row(y);
    return row ? row[x] : 0;
}

void picture_put(int x, int y, uint8_t colour) {
    // Must come before the test of overlays: that flag is false until the first build, while
    // strips[0] still has a null pixel pointer.
    ensure_table();
    if (!overlays) {
        working.strips[0].pixels[y * kRow + x] = colour;
        return;
    }
    if (uint8_t* row = picture_row(y)) row[x] = colour;
}

void picture_to_screen(Screen* screen) {
    for_each_strip_block([&](uint8_t* pixels, size_t offset, size_t bytes) {
        std::memcpy(screen->pixels + offset, pixels, bytes);
    });
    screen->cmap->rgb = render_screen->cmap->rgb;
}

// Rows under a menu go into its saved block, so the menu stays intact on the display. The colours
// are copied along with the pixels.
void screen_to_picture(const Screen* screen) {
    for_each_strip_block([&](uint8_t* pixels, size_t offset, size_t bytes) {
        std::memcpy(pixels, screen->pixels + offset, bytes);
    });
    render_screen->cmap->rgb = screen->cmap->rgb;
}

// A second call with the same screen undoes the first, so swap_undo switches back and forth
// between two states.
void picture_swap_screen(Screen* screen) {
    for_each_strip_block([&](uint8_t* pixels, size_t offset, size_t bytes) {
        std::swap_ranges(pixels, pixels + bytes, screen->pixels + offset);
    });
    std::swap(screen->cmap->rgb, render_screen->cmap->rgb);
}

// The undo history hears of every save and exchange first, while the picture is still as it was.
void save_undo() {
    note_picture_changing();
    picture_to_screen(&undo_screen);
}
void restore_undo() { screen_to_picture(&undo_screen); }
void swap_undo() {
    note_picture_changing();
    picture_swap_screen(&undo_screen);
}

void zoom_refresh() {
    if (!zoom_is_on()) return;
    for (int i = 0; i < display_copy.count; ++i) {
        const Strip& strip = display_copy.strips[i];
        if (!strip.covered) zoom_rows(strip.first, strip.end - strip.first);
    }
}

void zoom_rows(int first_row, int row_count) {
    ZoomWindow zoom = zoom_window();
    row_count = std::min(row_count, kRows - first_row);
    if (first_row < 0 || row_count <= 0) return;
    // Turns a display row into a picture row: at scale 4 with zoom.y 30, display row 8 reads from
    // picture row 32.
    int source_row = first_row / zoom.scale + zoom.y;
    const uint8_t* src = render_screen->pixels;
    uint8_t* dst = display_screen.pixels;
    if (zoom.scale == 4) {
        zoom4_blit(zoom.w, row_count, zoom.x, source_row, src, kRow, 0, first_row, dst, kRow);
    } else {
        zoom2_blit(zoom.w, row_count, zoom.x, source_row, src, kRow, 0, first_row, dst, kRow);
    }
}

void zoom_put(int x, int y, uint8_t colour) {
    ZoomWindow zoom = zoom_window();
    int cx = x - zoom.x;
    int cy = y - zoom.y;
    if (cx < 0 || cx >= zoom.w || cy < 0 || cy >= zoom.h) return;
    int s = zoom.scale;
    for (int row = cy * s; row < cy * s + s; ++row) {
        // Each display row is tested by itself, because a magnified pixel can straddle the edge of
        // a menu. At scale 4 with the window at (40, 30), pixel (42, 31) fills columns 8 to 11 of
        // rows 4 to 7.
        if (in_menu_rows(row)) continue;
        std::memset(display_screen.pixels + row * kRow + cx * s, colour, size_t(s));
    }
}

namespace {
bool status_on() { return settings.get(field::show_coords) != 0; }
}  // namespace

// With neither the bar nor a panel on the display.
bool no_menus_drawn() {
    return !menus.bar_block && !menus.panel_block;
}

int status_text(const std::string& text) {
    if (!status_on()) return 0;
    // Deliberate: over the bare picture the status line takes the menu colours as a message box
    // does, since those chosen for another palette (one a command loaded while the menus were
    // off) or reserved but not loaded would show it as a dark strip.
    if (no_menus_drawn()) load_menu_colors();
    int width = std::min<int>(6 * int(text.size()), kRow);
    std::memset(display_screen.pixels, menu_color(2), size_t(width));
    // Status texts are shown in capitals, as every menu text is.
    std::string shown = text;
    str_upper(shown.data());
    draw_menu_font(display_screen.pixels, 0, 0, shown, menu_color(0), menu_color(2));
    return 6 * int(text.size());
}

int status_line(const std::string& text) {
    int w = status_text(text);
    // Clears the bar to the right of the text, so that no titles show beside it. Without the
    // status_on test a switched-off status line, with width 0, would wipe the bar.
    if (menus.bar_block && status_on() && w < kRow) {
        for (int row = 1; row <= 6; ++row) {
            std::memset(display_screen.pixels + row * kRow + w, menu_color(2), size_t(kRow - w));
        }
    }
    return w;
}

void restore_top() {
    if (menus.bar_block) {
        view_hooks().redraw_menu_bar();
    } else if (zoom_is_on()) {
        zoom_rows(0, kBarHeight);
    } else {
        std::memcpy(render_screen->pixels, undo_screen.pixels, size_t(kBarHeight) * kRow);
    }
    // The picture gets its own colours back in the entries the status line's may have taken.
    if (no_menus_drawn() && status_on()) restore_picture_colors();
}

}  // namespace kx
