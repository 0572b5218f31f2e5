// Drawing the menu records, and saving and putting back the display pixels under them.
#include <algorithm>
#include <cstring>
#include <string>

#include "base/memory.h"
#include "color/menu_colors.h"
#include "platform/platform.h"
#include "raster/pixel_ops.h"
#include "raster/screen.h"
#include "ui/menus/menu_internal.h"
#include "ui/menus/pull_menu.h"
#include "ui/text/menu_font.h"

namespace kx {
namespace menu_detail {
namespace {

// The part of a rectangle that lies on the display; false when none does.
bool on_display(const MenuRect& r, MenuRect* part) {
    int x0 = std::max(r.x, 0), y0 = std::max(r.y, 0);
    int x1 = std::min(r.x + r.w, kDisplayWidth), y1 = std::min(r.y + r.h, kDisplayHeight);
    if (x0 >= x1 || y0 >= y1) return false;
    *part = MenuRect{x0, y0, x1 - x0, y1 - y0};
    return true;
}

// Copies between the display and a block of r.w-byte rows laid over the whole rectangle, so a
// rectangle that reaches past an edge keeps its off-display bytes in the block untouched.
template <typename Copy>
void for_each_visible_row(const MenuRect& r, uint8_t* block, Copy copy) {
    MenuRect part;
    if (!on_display(r, &part)) return;
    for (int row = part.y; row < part.y + part.h; ++row) {
        uint8_t* screen = display_screen.pixels + row * kDisplayWidth + part.x;
        uint8_t* saved = block + size_t(row - r.y) * size_t(r.w) + size_t(part.x - r.x);
        copy(screen, saved, size_t(part.w));
    }
}

}  // namespace

uint8_t* save_display_rect(const MenuRect& r) {
    if (r.w <= 0 || r.h <= 0) return nullptr;
    auto* block = static_cast<uint8_t*>(mem_alloc(uint32_t(r.w) * uint32_t(r.h)));
    if (!block) return nullptr;
    for_each_visible_row(
        r, block, [](uint8_t* screen, uint8_t* saved, size_t n) { std::memcpy(saved, screen, n); });
    return block;
}

void restore_display_rect(const MenuRect& r, uint8_t* block) {
    if (!block) return;
    for_each_visible_row(
        r, block, [](uint8_t* screen, uint8_t* saved, size_t n) { std::memcpy(screen, saved, n); });
    mem_free(block);
}

}  // namespace menu_detail

namespace {

using menu_detail::MenuRect;

// Menu texts are shown in capitals.
// Deliberate: an upper-cased copy is drawn, so a text is never rewritten in place and a caller's
// mixed-case text ("View") keeps its own letters.
void draw_menu_caps(int x, int y, const char* text, uint8_t colour) {
    std::string caps(text);
    for (char& c : caps) {
        if (c >= 'a' && c <= 'z') c = char(c - 'a' + 'A');
    }
    draw_menu_font(display_screen.pixels, x, y, caps, colour, -1);
}

}  // namespace

void see_menu_bar(int x, int y, PullMenu* m) {
    fill_rect(display_screen.pixels, x, y, m->w, m->h - 1, menu_color(2));
    fill_rect(display_screen.pixels, x, y + m->h - 1, m->w, 1, menu_color(1));
}

void see_menu_box(int x, int y, PullMenu* m) {
    fill_rect(display_screen.pixels, x + 1, y + 1, m->w - 2, m->h - 2, menu_color(2));
    rect_outline(menu_color(1), x, y, x + m->w, y + m->h);
}

void see_menu_item(int x, int y, PullMenu* m) {
    if (!m->text) return;
    draw_menu_caps(x + 2, y + 1, m->text, menu_color(m->disabled ? 1 : 0));
}

uint8_t* menu_open(PullMenu* m, int x, int y) {
    uint8_t* saved = menu_detail::save_display_rect(MenuRect{x, y, m->w, m->h});
    if (!saved) return nullptr;
    if (m->see) m->see(x, y, m);
    for (PullMenu* child = m->children; child; child = child->next) {
        if (child->see) child->see(x + child->x, y + child->y, child);
    }
    return saved;
}

void menu_close(PullMenu* m, int x, int y, uint8_t* saved) {
    menu_detail::restore_display_rect(MenuRect{x, y, m->w, m->h}, saved);
}

}  // namespace kx
