#include "time/optics/optics_menu.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "base/file_services.h"
#include "base/program_state.h"
#include "base/settings.h"
#include "time/optics/optics.h"
#include "time/optics/optics_element_cel.h"
#include "time/optics/optics_fields.h"
#include "time/optics/optics_screen.h"
#include "time/time_fields.h"
#include "ui/menus/menu_commands.h"

namespace kx {
namespace {

void toggle(Field16 f) {
    set_time_flag(f, !time_flag(f));
}

void preset(Preset p) {
    optics_preset(p);
    optics_screen_changed();
}

void set_element(Element e) {
    settings.set(field::element, uint16_t(e));
    optics_screen_changed();
}

struct TitleEntry {
    const char* text;
    int16_t x;
};
constexpr auto kTitles = std::to_array<TitleEntry>({
    {"PRESETS", 4},
    {"MOVEMENT", 64},
    {"ELEMENT", 130},
});

struct ItemEntry {
    int menu;
    const char* text;
    void (*run)();
};

// In list order: the item numbers the menu interaction hands back.
constexpr auto kItems = std::to_array<ItemEntry>({
    {kOpticsMenuPresets, "CLEAR ALL", [] { preset(Preset::clear_all); }},
    {kOpticsMenuPresets, "PULL BACK", [] { preset(Preset::pull_back); }},
    {kOpticsMenuPresets, "SPIN", [] { preset(Preset::spin); }},
    {kOpticsMenuPresets, "TWIRL", [] { preset(Preset::twirl); }},
    {kOpticsMenuPresets, "WHIRL", [] { preset(Preset::whirl); }},
    {kOpticsMenuPresets, "SPIN SMALL", [] { preset(Preset::spin_small); }},
    {kOpticsMenuPresets, "SQUASH", [] { preset(Preset::squash); }},
    {kOpticsMenuPresets, "FILES...",
     [] {
         if (optics_file_hooks().optics_files) optics_file_hooks().optics_files();
         optics_screen_changed();
     }},
    {kOpticsMenuMovement, " IN SLOW", [] { toggle(field::in_slow); }},
    {kOpticsMenuMovement, " OUT SLOW", [] { toggle(field::out_slow); }},
    {kOpticsMenuMovement, " STILL", [] { toggle(field::tween); }},
    {kOpticsMenuMovement, " PING-PONG", [] { toggle(field::ping_pong); }},
    {kOpticsMenuMovement, " REVERSE", [] { toggle(field::reverse); }},
    {kOpticsMenuMovement, " COMPLETE", [] { toggle(field::complete); }},
    {kOpticsMenuElement, " FLIC", [] { set_element(Element::flic); }},
    {kOpticsMenuElement, " CEL", [] { set_element(Element::cel); }},
    {kOpticsMenuElement, " POLYGON", [] { set_element(Element::polygon); }},
    {kOpticsMenuElement, " SPLINE", [] { set_element(Element::spline); }},
    {kOpticsMenuElement, "----------", [] {}},
    {kOpticsMenuElement, " OUTLINE",
     [] { settings.set(field::optics_outline, settings.get(field::optics_outline) ? 0 : 1); }},
});
static_assert(kItems.size() == 20);

constexpr bool items_grouped_by_menu() {
    for (size_t i = 1; i < kItems.size(); ++i)
        if (kItems[i].menu < kItems[i - 1].menu) return false;
    return true;
}
static_assert(items_grouped_by_menu());

// Titles and items are 6 pixels a character; an item row is 9 high, rows 8 apart.
constexpr int16_t kCharWidth = 6;
constexpr int16_t kItemHeight = 9;
constexpr int16_t kItemStep = 8;
constexpr size_t kTextBytes = 16;

constexpr bool texts_fit() {
    for (const ItemEntry& i : kItems)
        if (std::string_view(i.text).size() >= kTextBytes) return false;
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

int item_index(int menu, int item) {
    if (!built) build_tree();
    if (menu < 0 || menu >= int(kTitles.size()) || item < 0) return -1;
    const size_t at = tree.first_item[size_t(menu)] + size_t(item);
    return at < tree.first_item[size_t(menu) + 1] ? int(at) : -1;
}

}  // namespace

PullMenu* optics_menu_bar() {
    if (!built) build_tree();
    return &tree.bar;
}

PullMenu* optics_menu_item(int menu, int item) {
    const int at = item_index(menu, item);
    return at < 0 ? nullptr : &tree.items[size_t(at)];
}

void update_optics_menu() {
    if (!built) build_tree();
    const auto item = [](int menu, int i) { return optics_menu_item(menu, i); };
    set_mark(item(kOpticsMenuMovement, 0), time_flag(field::in_slow));
    set_mark(item(kOpticsMenuMovement, 1), time_flag(field::out_slow));
    set_mark(item(kOpticsMenuMovement, 2), !time_flag(field::tween));
    set_mark(item(kOpticsMenuMovement, 3), time_flag(field::ping_pong));
    set_mark(item(kOpticsMenuMovement, 4), time_flag(field::reverse));
    set_mark(item(kOpticsMenuMovement, 5), time_flag(field::complete));
    const bool has_poly = file_exists(scratch_file(ScratchFile::poly)) != 0;
    item(kOpticsMenuElement, 1)->disabled = !element_cel_exists();
    item(kOpticsMenuElement, 2)->disabled = !has_poly;
    item(kOpticsMenuElement, 3)->disabled = !has_poly;
    // An element that cannot be had falls back to the whole frame.
    const Element shown = optics_element();
    settings.set(field::element, uint16_t(shown));
    for (int e = 0; e < 4; ++e) set_mark(item(kOpticsMenuElement, e), int(shown) == e);
    set_mark(item(kOpticsMenuElement, 5), settings.get(field::optics_outline) != 0);
}

void run_optics_menu_item(int menu, int item) {
    const int at = item_index(menu, item);
    if (at < 0 || tree.items[size_t(at)].disabled) return;
    kItems[size_t(at)].run();
    update_optics_menu();
}

}  // namespace kx
