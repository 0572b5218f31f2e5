// A menu bar built from tables: titles with their boxes, items with their rows. The program's
// bar and the bars of the palette and optics screens are built this way; every title and item
// gets a text buffer of its own, since set_mark writes the check mark into it.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "ui/menus/pull_menu.h"

namespace kx {

struct MenuTitleSpec {
    const char* text;
    int16_t x, w;                 // relative to the bar
    int16_t box_x, box_w, box_h;  // box_x relative to the title
};

struct MenuItemSpec {
    int menu;
    const char* text;
    int16_t row;  // inside the box
};

// Items must come grouped by menu, in the order the menus are numbered.
template <size_t Items>
constexpr bool items_grouped_by_menu(const std::array<MenuItemSpec, Items>& items) {
    for (size_t i = 1; i < Items; ++i) {
        if (items[i].menu < items[i - 1].menu) return false;
    }
    return true;
}

template <size_t Titles, size_t Items, size_t TextBytes>
struct BuiltMenuBar {
    using Text = std::array<char, TextBytes>;
    PullMenu bar;
    std::array<PullMenu, Titles> titles;
    std::array<PullMenu, Titles> boxes;
    std::array<PullMenu, Items> items;
    std::array<Text, Titles> title_texts{};
    std::array<Text, Items> item_texts{};
    std::array<size_t, Titles + 1> first_item{};  // items [first_item[m], first_item[m + 1])
    bool built = false;

    // The place of an item in the item table; -1 when the numbers name none.
    int index_of(int menu, int item) const {
        if (menu < 0 || menu >= int(Titles) || item < 0) return -1;
        const size_t at = first_item[size_t(menu)] + size_t(item);
        return at < first_item[size_t(menu) + 1] ? int(at) : -1;
    }
};

// Every text must fit its buffer with the terminating zero.
template <size_t Titles, size_t Items>
constexpr bool menu_texts_fit(const std::array<MenuTitleSpec, Titles>& titles,
                              const std::array<MenuItemSpec, Items>& items, size_t bytes) {
    for (const MenuTitleSpec& t : titles) {
        if (std::string_view(t.text).size() >= bytes) return false;
    }
    for (const MenuItemSpec& i : items) {
        if (std::string_view(i.text).size() >= bytes) return false;
    }
    return true;
}

// The items of a table that gives each item its own row. `Item` has `menu`, `text` and `row`.
template <typename Item, size_t Items>
constexpr std::array<MenuItemSpec, Items> item_specs(const std::array<Item, Items>& items) {
    std::array<MenuItemSpec, Items> specs{};
    for (size_t i = 0; i < Items; ++i) specs[i] = {items[i].menu, items[i].text, items[i].row};
    return specs;
}

// The layout of the palette and optics screens' bars: texts 6 pixels a character, item rows 8
// apart, each title 8 wider than its text, each box as wide as its widest item and as long as its
// items. `Title` has `text` and `x`, `Item` has `menu` and `text`.
template <typename Item, size_t Items>
constexpr std::array<MenuItemSpec, Items> fitted_items(const std::array<Item, Items>& items) {
    std::array<MenuItemSpec, Items> specs{};
    int row = 0;
    for (size_t i = 0; i < Items; ++i) {
        row = i > 0 && items[i].menu == items[i - 1].menu ? row + 1 : 0;
        specs[i] = {items[i].menu, items[i].text, int16_t(1 + 8 * row)};
    }
    return specs;
}

template <typename Title, size_t Titles, typename Item, size_t Items>
constexpr std::array<MenuTitleSpec, Titles> fitted_titles(const std::array<Title, Titles>& titles,
                                                          const std::array<Item, Items>& items) {
    constexpr auto width = [](const char* text) {
        return int16_t(6 * std::string_view(text).size());
    };
    std::array<MenuTitleSpec, Titles> specs{};
    for (size_t m = 0; m < Titles; ++m) {
        int16_t widest = 0;
        int16_t count = 0;
        for (const Item& item : items) {
            if (item.menu != int(m)) continue;
            widest = std::max(widest, width(item.text));
            ++count;
        }
        specs[m] = {titles[m].text, titles[m].x, int16_t(width(titles[m].text) + 8),
                    0,              int16_t(widest + 5), int16_t(8 * count + 3)};
    }
    return specs;
}

namespace menu_builder_detail {

template <size_t Bytes>
char* text_of(std::array<char, Bytes>& storage, std::string_view text) {
    text.copy(storage.data(), text.size());
    storage[text.size()] = '\0';
    return storage.data();
}

}  // namespace menu_builder_detail

// Builds the tree: the bar 320 by 8, each title one row above it and 8 high, its box 8 below
// the title, its items one pixel in from the box's sides and 9 high.
template <size_t Titles, size_t Items, size_t TextBytes>
void build_menu_bar(BuiltMenuBar<Titles, Items, TextBytes>& tree,
                    const std::array<MenuTitleSpec, Titles>& titles,
                    const std::array<MenuItemSpec, Items>& items) {
    using menu_builder_detail::text_of;
    tree.bar = PullMenu{.w = 320, .h = 8, .children = &tree.titles[0], .see = see_menu_bar};
    size_t item = 0;
    for (size_t m = 0; m < Titles; ++m) {
        const MenuTitleSpec& title = titles[m];
        tree.first_item[m] = item;
        const size_t first = item;
        while (item < Items && items[item].menu == int(m)) ++item;
        for (size_t i = first; i < item; ++i) {
            tree.items[i] = PullMenu{.next = i + 1 < item ? &tree.items[i + 1] : nullptr,
                                     .x = 1,
                                     .y = items[i].row,
                                     .w = int16_t(title.box_w - 2),
                                     .h = 9,
                                     .text = text_of(tree.item_texts[i], items[i].text),
                                     .see = see_menu_item};
        }
        tree.boxes[m] = PullMenu{.x = title.box_x,
                                 .y = 8,
                                 .w = title.box_w,
                                 .h = title.box_h,
                                 .children = item > first ? &tree.items[first] : nullptr,
                                 .see = see_menu_box};
        tree.titles[m] = PullMenu{.next = m + 1 < Titles ? &tree.titles[m + 1] : nullptr,
                                  .x = title.x,
                                  .y = -1,
                                  .w = title.w,
                                  .h = 8,
                                  .children = &tree.boxes[m],
                                  .text = text_of(tree.title_texts[m], title.text),
                                  .see = see_menu_item};
    }
    tree.first_item[Titles] = item;
    tree.built = true;
}

}  // namespace kx
