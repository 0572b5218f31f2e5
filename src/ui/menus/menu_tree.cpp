// The program's menu tree: the bar, its seven titles, their boxes and the 56 items, built once
// from the tables below, and the marks that grey out what cannot run now.
#include <array>
#include <cstddef>

#include "flic/temp/temp_flic.h"
#include "raster/screen.h"
#include "ui/menus/menu_builder.h"
#include "ui/menus/pull_menu.h"

namespace kx {
namespace {

constexpr auto kTitles = std::to_array<MenuTitleSpec>({
    {"KINETRA", 0, 50, 0, 89, 91},
    {"FLIC", 66, 46, -7, 77, 59},
    {"PIC", 114, 40, -13, 71, 51},
    {"SWAP", 240, 38, -19, 77, 43},
    {"CEL", 156, 36, -19, 71, 91},
    {"TRACE", 192, 42, -25, 107, 83},
    {"EXTRA", 282, 40, -39, 77, 51},
});
static_assert(kTitles.size() == kMenuCount);

// In list order, which is the dispatcher's numbering; the rows give the order on the screen.
constexpr auto kItems = std::to_array<MenuItemSpec>({
    {kMenuKinetra, "ABOUT KINETRA", 1},
    {kMenuKinetra, "--------------", 9},
    {kMenuKinetra, "BROWSE FLICS", 17},
    {kMenuKinetra, "FRAMES", 25},
    {kMenuKinetra, "OPTICS       O", 33},
    {kMenuKinetra, "PALETTE      @", 41},
    {kMenuKinetra, "DRAW TOOLS", 49},
    {kMenuKinetra, "INK TYPES", 57},
    {kMenuKinetra, "TITLING", 65},
    {kMenuKinetra, "--------------", 73},
    {kMenuKinetra, "QUIT         Q", 81},
    {kMenuFlic, "NEW        N", 1},
    {kMenuFlic, "RESET", 9},
    {kMenuFlic, "COMPOSITE...", 17},
    {kMenuFlic, "JOIN...", 25},
    // BACKWARDS... comes before EFFECTS... in the list but is shown below it.
    {kMenuFlic, "BACKWARDS...", 41},
    {kMenuFlic, "EFFECTS...", 33},
    {kMenuFlic, "FILES...  FF", 49},
    {kMenuPic, "CLEAR     X", 1},
    {kMenuPic, "RESTORE", 9},
    {kMenuPic, "APPLY INK", 17},
    {kMenuPic, "SEPARATE", 25},
    {kMenuPic, "View", 33},
    {kMenuPic, "FILES... PF", 41},
    {kMenuSwap, "CLIP SWAP", 1},
    {kMenuSwap, "SWAP", 9},
    {kMenuSwap, "PASTE SWAP", 17},
    {kMenuSwap, "VIEW SWAP", 25},
    {kMenuSwap, "RELEASE SWAP", 33},
    {kMenuCel, "CLIP  [tab]", 1},
    {kMenuCel, "GET   [esc]", 9},
    {kMenuCel, "MOVE      M", 17},
    {kMenuCel, "PASTE     `", 25},
    {kMenuCel, "BELOW", 33},
    {kMenuCel, "STRETCH", 41},
    {kMenuCel, "TURN", 49},
    {kMenuCel, "1 COLOR", 57},
    {kMenuCel, "OPTIONS...", 65},
    {kMenuCel, "RELEASE", 73},
    {kMenuCel, "FILES... CF", 81},
    {kMenuTrace, "BLUE FRAME", 1},
    {kMenuTrace, "UNBLUE FRAME", 9},
    {kMenuTrace, "NEXT BLUE", 17},
    {kMenuTrace, "INSERT TWEEN", 25},
    {kMenuTrace, "ERASE GUIDES", 33},
    {kMenuTrace, "CLIP CHANGES", 41},
    {kMenuTrace, "REPEAT CHANGES", 49},
    {kMenuTrace, "LOOP SEGMENT", 57},
    {kMenuTrace, "SEGMENT FLIP [cr]", 65},
    {kMenuTrace, "FLIP FIVE       5", 73},
    {kMenuExtra, "MASK...", 1},
    {kMenuExtra, "GRID...", 9},
    {kMenuExtra, "Record...", 17},
    {kMenuExtra, "SETTINGS...", 25},
    {kMenuExtra, "CONFIGURE...", 33},
    {kMenuExtra, "INFO       ?", 41},
});
static_assert(kItems.size() == 56);

constexpr size_t kTextBytes = 20;
static_assert(menu_texts_fit(kTitles, kItems, kTextBytes));
static_assert(items_grouped_by_menu(kItems));

BuiltMenuBar<kTitles.size(), kItems.size(), kTextBytes> tree;

// The items each rule greys out, by item number.
// CEL MOVE, PASTE, BELOW, STRETCH, TURN, 1 COLOR and RELEASE need a cel.
constexpr std::array<int, 7> kCelItemsNeedingCel{2, 3, 4, 5, 6, 7, 9};
// TRACE NEXT BLUE, REPEAT CHANGES, SEGMENT FLIP and FLIP FIVE need two frames.
constexpr std::array<int, 4> kTraceItemsNeedingFrames{2, 6, 8, 9};
// Every SWAP item but CLIP SWAP needs a swap screen.
constexpr std::array<int, 4> kSwapItemsNeedingSwap{1, 2, 3, 4};

template <size_t N>
void disable_items(int menu, const std::array<int, N>& items) {
    for (int item : items) menu_item(menu, item)->disabled = true;
}

void clear_disabled(PullMenu* m) {
    for (; m; m = m->next) {
        m->disabled = false;
        clear_disabled(m->children);
    }
}

}  // namespace

PullMenu* menu_bar() {
    if (!tree.built) build_menu_bar(tree, kTitles, kItems);
    return &tree.bar;
}

PullMenu* menu_item(int menu, int item) {
    menu_bar();
    const int at = tree.index_of(menu, item);
    return at < 0 ? nullptr : &tree.items[size_t(at)];
}

void update_disabled() {
    clear_disabled(menu_bar());
    if (!cel) disable_items(kMenuCel, kCelItemsNeedingCel);
    if (temp_frames() < 2) disable_items(kMenuTrace, kTraceItemsNeedingFrames);
    if (!swap_screen) disable_items(kMenuSwap, kSwapItemsNeedingSwap);
}

void set_mark(PullMenu* item, bool on) {
    // Deliberate: an item without text, or with an empty one, is left alone, so the mark never
    // overwrites the end of a string.
    if (!item || !item->text || item->text[0] == '\0') return;
    item->text[0] = on ? '*' : ' ';
}

}  // namespace kx
