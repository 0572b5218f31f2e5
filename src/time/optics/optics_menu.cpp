/*
 * Builds the optics menu bar from one constant table and keeps its marks and disabled items in
 * step with the settings. The bar is built on first use into a static tree, and a menu and item
 * number are turned into one index that serves both the tree's items and the table's functions.
 * Running an item looks it up, calls its function and then refreshes the whole menu, since one
 * choice can alter several marks.
 */
#include "time/optics/optics_menu.h"

#include <array>

#include "base/file_services.h"
#include "base/program_state.h"
#include "base/settings.h"
#include "time/optics/optics.h"
#include "time/optics/optics_element_cel.h"
#include "time/optics/optics_fields.h"
#include "time/optics/optics_screen.h"
#include "time/time_fields.h"
#include "ui/menus/menu_builder.h"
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
    // The choice is stored as asked, even if it cannot be had; update_optics_menu replaces it with
    // what optics_element falls back to.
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

// The functions are plain pointers, so the lambdas in the table must capture nothing.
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
         // The hook may be unset, and then the item only tells the screen of a change.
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
// This catches an added or removed item but not a reordered one. update_optics_menu addresses
// items by their place within a menu, so moving an entry means changing the numbers there too.
static_assert(kItems.size() == 20);

// The specs are made from kItems in the same order, which is what lets one index reach both a tree
// item and its function.
constexpr std::array<MenuItemSpec, kItems.size()> kItemSpecs = fitted_items(kItems);
constexpr std::array<MenuTitleSpec, kTitles.size()> kTitleSpecs = fitted_titles(kTitles, kItems);
static_assert(items_grouped_by_menu(kItemSpecs));
// A text too long for this size stops the build instead of being cut at run time.
constexpr size_t kTextBytes = 16;
static_assert(menu_texts_fit(kTitleSpecs, kItemSpecs, kTextBytes));

BuiltMenuBar<kTitles.size(), kItems.size(), kTextBytes> tree;

int item_index(int menu, int item) {
    // The lookup needs a built tree, and this may be the first call to want one. A negative index
    // means there is no such item.
    if (!tree.built) build_menu_bar(tree, kTitleSpecs, kItemSpecs);
    return tree.index_of(menu, item);
}

}  // namespace

PullMenu* optics_menu_bar() {
    if (!tree.built) build_menu_bar(tree, kTitleSpecs, kItemSpecs);
    // The bar belongs to the static tree, so callers must not free it.
    return &tree.bar;
}

PullMenu* optics_menu_item(int menu, int item) {
    const int at = item_index(menu, item);
    return at < 0 ? nullptr : &tree.items[size_t(at)];
}

void update_optics_menu() {
    optics_menu_bar();
    const auto item = [](int menu, int i) { return optics_menu_item(menu, i); };
    set_mark(item(kOpticsMenuMovement, 0), time_flag(field::in_slow));
    set_mark(item(kOpticsMenuMovement, 1), time_flag(field::out_slow));
    // STILL shows the tween flag reversed: it is marked while the flag is off.
    set_mark(item(kOpticsMenuMovement, 2), !time_flag(field::tween));
    set_mark(item(kOpticsMenuMovement, 3), time_flag(field::ping_pong));
    set_mark(item(kOpticsMenuMovement, 4), time_flag(field::reverse));
    set_mark(item(kOpticsMenuMovement, 5), time_flag(field::complete));
    const bool has_poly = file_exists(scratch_file(ScratchFile::poly)) != 0;
    // A parked cel counts as present, so parking does not disable CEL.
    item(kOpticsMenuElement, 1)->disabled = !element_cel_exists();
    // POLYGON and SPLINE both depend on the one polygon scratch file and are disabled together.
    item(kOpticsMenuElement, 2)->disabled = !has_poly;
    item(kOpticsMenuElement, 3)->disabled = !has_poly;
    // An element that cannot be had falls back to the whole frame.
    const Element shown = optics_element();
    // Writing the fallback back keeps the setting and the mark the same. With CEL chosen and no
    // cel left, 0 is stored and FLIC is marked.
    settings.set(field::element, uint16_t(shown));
    // The first four items stand in the order of the Element values, so the item number can be
    // compared with the value directly.
    for (int e = 0; e < 4; ++e) set_mark(item(kOpticsMenuElement, e), int(shown) == e);
    // OUTLINE is number 5 because the ruler above it takes number 4.
    set_mark(item(kOpticsMenuElement, 5), settings.get(field::optics_outline) != 0);
}

void run_optics_menu_item(int menu, int item) {
    const int at = item_index(menu, item);
    // The disabled state is the one left by the last update_optics_menu, so that must have run
    // after whatever changed the cel or polygon file.
    if (at < 0 || tree.items[size_t(at)].disabled) return;
    kItems[size_t(at)].run();
    update_optics_menu();
}

}  // namespace kx
