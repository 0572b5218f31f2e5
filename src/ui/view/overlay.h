// The menu overlay and picture access. The menu bar and the control panel span the whole
// display width and are drawn over the picture, each keeping the picture rows it covers in a
// saved block of 320-byte rows. The strip table says, for every picture row, where its true
// pixels are: in the render screen or in a menu's saved block.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "raster/screen.h"

namespace kx {

// The menus drawn over the picture, as the menu modules report them; a null block means that
// menu is not drawn. The bar covers rows bar_y .. bar_y + bar_h - 1, the panel (which draws one
// row more than its height) rows panel_y .. panel_y + panel_h.
struct DrawnMenus {
    uint8_t* bar_block = nullptr;
    int16_t bar_y = 0;
    int16_t bar_h = 0;
    uint8_t* panel_block = nullptr;
    int16_t panel_y = 0;
    int16_t panel_h = 0;
};
void set_drawn_menus(const DrawnMenus& menus);
const DrawnMenus& drawn_menus();

struct Strip {
    int16_t first = 0;
    int16_t end = 0;
    uint8_t* pixels = nullptr;  // pixels of row `first`, 320 bytes per row
    bool covered = false;       // a menu's saved block
};

inline constexpr int kMaxStrips = 8;
struct StripTable {
    std::array<Strip, kMaxStrips> strips{};
    int count = 0;
};

void rebuild_overlay();
const StripTable& strip_table();           // the working table
const StripTable& display_strip_table();   // the table of the display kept while zoom is on
bool overlays_present();

bool in_menu_rows(int display_row);
bool pointer_in_menu_area();

// The 320 pixels of picture row y, wherever its true pixels are kept; null for a row no strip
// holds. picture_get and picture_put read and write through it.
uint8_t* picture_row(int y);
uint8_t picture_get(int x, int y);
void picture_put(int x, int y, uint8_t colour);

void picture_to_screen(Screen* screen);
void screen_to_picture(const Screen* screen);
void picture_swap_screen(Screen* screen);
void save_undo();
void restore_undo();
void swap_undo();

void zoom_refresh();
void zoom_rows(int first_row, int row_count);
void zoom_put(int x, int y, uint8_t colour);

int status_text(const std::string& text);
int status_line(const std::string& text);
void restore_top();
inline constexpr int kBarHeight = 8;

}  // namespace kx
