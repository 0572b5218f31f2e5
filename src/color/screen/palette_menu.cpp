#include "color/screen/palette_menu.h"

#include <array>
#include <cstddef>
#include <string_view>

#include "base/settings.h"
#include "color/color_clipboard.h"
#include "color/menu/palette_commands.h"
#include "color/menu_colors.h"
#include "files/menus/file_types.h"
#include "files/menus/files_panel.h"
#include "paint/paint_fields.h"
#include "raster/screen.h"
#include "ui/menus/menu_commands.h"

namespace kx {
namespace {

void toggle_cycle_draw() {
    settings.set(field::cycle_draw, settings.get(field::cycle_draw) ? 0 : 1);
    settings.set(field::cycle_index, 0);
}

void palette_files() {
    files_panel(kFileTypePalette);
}

struct TitleEntry {
    const char* text;
    int16_t x;
};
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
static_assert(kItems.size() == 27);

constexpr bool items_grouped_by_menu() {
    for (size_t i = 1; i < kItems.size(); ++i) {
        if (kItems[i].menu < kItems[i - 1].menu) return false;
    }
    return true;
}
static_assert(items_grouped_by_menu());

// Titles and items are 6 pixels a character; an item row is 9 high, rows 8 apart.
constexpr int16_t kCharWidth = 6;
constexpr int16_t kItemHeight = 9;
constexpr int16_t kItemStep = 8;
constexpr size_t kTextBytes = 16;

constexpr bool texts_fit() {
    for (const ItemEntry& i : kItems) {
        if (std::string_view(i.text).size() >= kTextBytes) return false;
    }
    return true;
}
static_assert(texts_fit());

using Text = std::array<char, kTextBytes>;

struct Tree {
    PullMenu bar;
    std::array<PullMenu, kTitles.size()> titles;
    std::array<PullMenu, kTitles.size()> boxes;
    std::array<PullMenu, kItems.size()> items;
    std::array<Text, kTitles.size()> title_texts{};
    std::array<Text, kItems.size()> item_texts{};
    std::array<size_t, kTitles.size() + 1> first_item{};
};

Tree tree;
bool built = false;

// Every text gets storage of its own, so that a check mark can be written into it.
char* text_of(Text& storage, std::string_view text) {
    text.copy(storage.data(), text.size());
    storage[text.size()] = '\0';
    return storage.data();
}

int16_t text_width(const char* text) {
    return int16_t(kCharWidth * std::string_view(text).size());
}

void build_menu(size_t m) {
    const size_t first = tree.first_item[m];
    const size_t end = tree.first_item[m + 1];
    int16_t widest = 0;
    for (size_t i = first; i < end; ++i) widest = std::max(widest, text_width(kItems[i].text));
    const int16_t box_w = int16_t(widest + 5);
    for (size_t i = first; i < end; ++i) {
        tree.items[i] = PullMenu{.next = i + 1 < end ? &tree.items[i + 1] : nullptr,
                                 .x = 1,
                                 .y = int16_t(1 + kItemStep * int(i - first)),
                                 .w = int16_t(box_w - 2),
                                 .h = kItemHeight,
                                 .text = text_of(tree.item_texts[i], kItems[i].text),
                                 .see = see_menu_item};
    }
    tree.boxes[m] = PullMenu{.x = 0,
                             .y = 8,
                             .w = box_w,
                             .h = int16_t(kItemStep * int(end - first) + 3),
                             .children = &tree.items[first],
                             .see = see_menu_box};
    tree.titles[m] = PullMenu{.next = m + 1 < kTitles.size() ? &tree.titles[m + 1] : nullptr,
                              .x = kTitles[m].x,
                              .y = -1,
                              .w = int16_t(text_width(kTitles[m].text) + 8),
                              .h = 8,
                              .children = &tree.boxes[m],
                              .text = text_of(tree.title_texts[m], kTitles[m].text),
                              .see = see_menu_item};
}

void build_tree() {
    size_t item = 0;
    for (size_t m = 0; m < kTitles.size(); ++m) {
        tree.first_item[m] = item;
        while (item < kItems.size() && kItems[item].menu == int(m)) ++item;
    }
    tree.first_item[kTitles.size()] = item;
    tree.bar = PullMenu{.w = 320, .h = 8, .children = &tree.titles[0], .see = see_menu_bar};
    for (size_t m = 0; m < kTitles.size(); ++m) build_menu(m);
    built = true;
}

// The flat place of an item in kItems; -1 when the numbers name none.
int item_index(int menu, int item) {
    if (!built) build_tree();
    if (menu < 0 || menu >= int(kTitles.size()) || item < 0) return -1;
    const size_t at = tree.first_item[size_t(menu)] + size_t(item);
    return at < tree.first_item[size_t(menu) + 1] ? int(at) : -1;
}

}  // namespace

PullMenu* palette_menu_bar() {
    if (!built) build_tree();
    return &tree.bar;
}

PullMenu* palette_menu_item(int menu, int item) {
    const int at = item_index(menu, item);
    return at < 0 ? nullptr : &tree.items[size_t(at)];
}

void update_palette_menu() {
    if (!built) build_tree();
    for (PullMenu& item : tree.items) item.disabled = false;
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
    if (tree.items[size_t(at)].disabled) return;
    kItems[size_t(at)].run();
    update_palette_menu();
}

}  // namespace kx
