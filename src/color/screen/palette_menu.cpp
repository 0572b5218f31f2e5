/*
 * Holds the palette screen's menu bar as constant tables of titles and items, and builds the live
 * menu tree from them on first use. Lookups turn a menu number and an item number into one flat
 * index, which serves both the built items and the table of commands. Running an item goes through
 * that index, is refused while the item is greyed, and ends by working out the greying and the
 * mark again. That state lives in the one shared tree, so it is only as fresh as the last update.
 */
#include "color/screen/palette_menu.h"

#include <array>
#include <cstddef>

#include "base/settings.h"
#include "color/color_clipboard.h"
#include "color/menu/palette_commands.h"
#include "color/menu_colors.h"
#include "files/menus/file_types.h"
#include "files/menus/files_panel.h"
#include "paint/paint_fields.h"
#include "raster/screen.h"
#include "ui/menus/menu_builder.h"
#include "ui/menus/menu_commands.h"

namespace kx {
namespace {

// The index goes back to 0 on switching off as well as on. The menu mark is not touched here: it
// follows when run_palette_menu_item updates the menu after the command.
void toggle_cycle_draw() {
    settings.set(field::cycle_draw, settings.get(field::cycle_draw) ? 0 : 1);
    settings.set(field::cycle_index, 0);
}

// Gives files_panel the argument-free form that ItemEntry's run needs.
void palette_files() {
    files_panel(kFileTypePalette);
}

struct TitleEntry {
    const char* text;
    int16_t x;
};
// The order matches the kPaletteMenu constants, from "palette" at 0 to "value" at 3.
constexpr auto kTitles = std::to_array<TitleEntry>({
    {"palette", 54},
    {"cluster", 114},
    {"arrange", 174},
    {"value", 234},
});

struct ItemEntry {
    int menu;
    const char* text;
    void (*run)();
};

// In list order: the item numbers the menu interaction hands back.
constexpr auto kItems = std::to_array<ItemEntry>({
    {kPaletteMenuPalette, " restore", pic_restore},
    {kPaletteMenuPalette, " cycle draw", toggle_cycle_draw},
    {kPaletteMenuPalette, " one palette", palette_one_palette},
    {kPaletteMenuPalette, " menu colors", palette_menu_colors},
    {kPaletteMenuPalette, " files...", palette_files},
    {kPaletteMenuCluster, "get cluster", palette_get_cluster},
    {kPaletteMenuCluster, "unused colors", palette_unused_colors},
    {kPaletteMenuCluster, "line cluster", palette_line_cluster},
    {kPaletteMenuCluster, "find ramp", palette_find_ramp},
    {kPaletteMenuCluster, "near colors", palette_near_colors},
    {kPaletteMenuCluster, "invert", palette_invert},
    {kPaletteMenuCluster, "ping-pong", palette_ping_pong},
    {kPaletteMenuCluster, "reverse", palette_reverse},
    {kPaletteMenuArrange, "luma sort", palette_luma_sort},
    {kPaletteMenuArrange, "spectrums", palette_spectrums},
    {kPaletteMenuArrange, "gradients", palette_gradients},
    {kPaletteMenuArrange, "cycle", palette_cycle},
    {kPaletteMenuArrange, "trade clusters", palette_trade_clusters},
    {kPaletteMenuValue, "squeeze", palette_squeeze},
    {kPaletteMenuValue, "ramp", palette_ramp},
    {kPaletteMenuValue, "tint", palette_tint},
    {kPaletteMenuValue, "negative", palette_negative},
    {kPaletteMenuValue, "use cel", palette_use_cel},
    {kPaletteMenuValue, "default", palette_default},
    {kPaletteMenuValue, "cut", palette_cut},
    {kPaletteMenuValue, "paste", palette_paste},
    {kPaletteMenuValue, "blend", palette_blend},
});
// 5 palette, 8 cluster, 5 arrange and 9 value items.
static_assert(kItems.size() == 27);

constexpr std::array<MenuItemSpec, kItems.size()> kItemSpecs = fitted_items(kItems);
constexpr std::array<MenuTitleSpec, kTitles.size()> kTitleSpecs = fitted_titles(kTitles, kItems);
static_assert(items_grouped_by_menu(kItemSpecs));
// The longest text, "trade clusters", has 14 characters.
constexpr size_t kTextBytes = 16;
static_assert(menu_texts_fit(kTitleSpecs, kItemSpecs, kTextBytes));

BuiltMenuBar<kTitles.size(), kItems.size(), kTextBytes> menu_tree;

// The flat place of an item in kItems; -1 when the numbers name none.
int item_index(int menu, int item) {
    if (!menu_tree.built) build_menu_bar(menu_tree, kTitleSpecs, kItemSpecs);
    return menu_tree.index_of(menu, item);
}

}  // namespace

PullMenu* palette_menu_bar() {
    if (!menu_tree.built) build_menu_bar(menu_tree, kTitleSpecs, kItemSpecs);
    return &menu_tree.bar;
}

PullMenu* palette_menu_item(int menu, int item) {
    // Item numbers count from 0 within their menu: item 7 of "value" is "paste", at flat place 5 +
    // 8 + 5 + 7 = 25.
    const int at = item_index(menu, item);
    return at < 0 ? nullptr : &menu_tree.items[size_t(at)];
}

void update_palette_menu() {
    palette_menu_bar();
    // Everything is enabled first, so an item greyed earlier comes back once its condition has
    // passed.
    for (PullMenu& item : menu_tree.items) item.disabled = false;
    // These numbers are places in kItems and the results are used without a null check, so
    // reordering or removing items there means changing them here.
    palette_menu_item(kPaletteMenuPalette, 3)->disabled = menus_reserve_colors();
    palette_menu_item(kPaletteMenuValue, 4)->disabled = cel == nullptr;
    const bool no_clipboard = !clipboard_exists();
    palette_menu_item(kPaletteMenuValue, 7)->disabled = no_clipboard;
    palette_menu_item(kPaletteMenuValue, 8)->disabled = no_clipboard;
    set_mark(palette_menu_item(kPaletteMenuPalette, 1), settings.get(field::cycle_draw) != 0);
}

void run_palette_menu_item(int menu, int item) {
    const int at = item_index(menu, item);
    if (at < 0) return;
    // A disabled item is never chosen by the pointer; a menu letter is checked here too.
    if (menu_tree.items[size_t(at)].disabled) return;
    kItems[size_t(at)].run();
    update_palette_menu();
}

}  // namespace kx
