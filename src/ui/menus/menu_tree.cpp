// The program's menu tree: the bar, its seven titles, their boxes and the 56 items, built once
// from the tables below, and the marks that grey out what cannot run now.
#include <array>
#include <cstddef>
#include <string_view>

#include "flic/temp/temp_flic.h"
#include "raster/screen.h"
#include "ui/menus/pull_menu.h"

namespace kx {
namespace {

constexpr int16_t kBarWidth = 320;
constexpr int16_t kBarHeight = 8;
constexpr int16_t kTitleY = -1;  // relative to the bar
constexpr int16_t kTitleHeight = 8;
constexpr int16_t kBoxY = 8;   // relative to the title
constexpr int16_t kItemX = 1;  // relative to the box
constexpr int16_t kItemHeight = 9;

struct TitleEntry {
    const char* text;
    int16_t x, w;                 // relative to the bar
    int16_t box_x, box_w, box_h;  // box_x relative to the title
};

constexpr auto kTitles = std::to_array<TitleEntry>({
    {"KINETRA", 0, 50, 0, 89, 91},
    {"FLIC", 66, 46, -7, 77, 59},
    {"PIC", 114, 40, -13, 71, 51},
    {"SWAP", 240, 38, -19, 77, 43},
    {"CEL", 156, 36, -19, 71, 91},
    {"TRACE", 192, 42, -25, 107, 83},
    {"EXTRA", 282, 40, -39, 77, 51},
});
static_assert(kTitles.size() == kMenuCount);

struct ItemEntry {
    int menu;
    const char* text;
    int16_t row;  // inside the box
};

// In list order, which is the dispatcher's numbering; the rows give the order on the screen.
constexpr auto kItems = std::to_array<ItemEntry>({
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

// Every text gets a buffer of its own, so that a check mark can be written into it.
constexpr size_t kTextBytes = 20;

constexpr bool texts_fit() {
    for (const TitleEntry& t : kTitles) {
        if (std::string_view(t.text).size() >= kTextBytes) return false;
    }
    for (const ItemEntry& i : kItems) {
        if (std::string_view(i.text).size() >= kTextBytes) return false;
    }
    return true;
}
static_assert(texts_fit());

constexpr bool items_grouped_by_menu() {
    for (size_t i = 1; i < kItems.size(); ++i) {
        if (kItems[i].menu < kItems[i - 1].menu) return false;
    }
    return true;
}
static_assert(items_grouped_by_menu());

using Text = std::array<char, kTextBytes>;

struct Tree {
    PullMenu bar;
    std::array<PullMenu, kTitles.size()> titles;
    std::array<PullMenu, kTitles.size()> boxes;
    std::array<PullMenu, kItems.size()> items;
    std::array<Text, kTitles.size()> title_texts{};
    std::array<Text, kItems.size()> item_texts{};
};

Tree tree;
bool built = false;

char* text_of(Text& storage, std::string_view text) {
    text.copy(storage.data(), text.size());
    storage[text.size()] = '\0';
    return storage.data();
}

// Links a list of records in order; the last one ends it.
template <typename Records>
void link_list(Records& records, size_t first, size_t end) {
    for (size_t i = first; i + 1 < end; ++i) records[i].next = &records[i + 1];
}

void build_tree() {
    tree.bar =
        PullMenu{.w = kBarWidth, .h = kBarHeight, .children = &tree.titles[0], .see = see_menu_bar};
    size_t first_item = 0;
    for (size_t m = 0; m < kTitles.size(); ++m) {
        const TitleEntry& title = kTitles[m];
        size_t end_item = first_item;
        while (end_item < kItems.size() && kItems[end_item].menu == int(m)) ++end_item;
        for (size_t i = first_item; i < end_item; ++i) {
            tree.items[i] = PullMenu{.x = kItemX,
                                     .y = kItems[i].row,
                                     .w = int16_t(title.box_w - 2),
                                     .h = kItemHeight,
                                     .text = text_of(tree.item_texts[i], kItems[i].text),
                                     .see = see_menu_item};
        }
        link_list(tree.items, first_item, end_item);
        tree.boxes[m] =
            PullMenu{.x = title.box_x,
                     .y = kBoxY,
                     .w = title.box_w,
                     .h = title.box_h,
                     .children = end_item > first_item ? &tree.items[first_item] : nullptr,
                     .see = see_menu_box};
        tree.titles[m] = PullMenu{.x = title.x,
                                  .y = kTitleY,
                                  .w = title.w,
                                  .h = kTitleHeight,
                                  .children = &tree.boxes[m],
                                  .text = text_of(tree.title_texts[m], title.text),
                                  .see = see_menu_item};
        first_item = end_item;
    }
    link_list(tree.titles, 0, tree.titles.size());
    built = true;
}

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
    if (!built) build_tree();
    return &tree.bar;
}

PullMenu* menu_item(int menu, int item) {
    if (menu < 0 || item < 0) return nullptr;
    PullMenu* title = menu_bar()->children;
    for (int i = 0; title && i < menu; ++i) title = title->next;
    if (!title || !title->children) return nullptr;
    PullMenu* m = title->children->children;
    for (int i = 0; m && i < item; ++i) m = m->next;
    return m;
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
