/*
 * Builds a numbered menu centred on the pointer and runs it as a modal panel. Both entry points
 * fill a ChoicePanel on their own stack through build_choice_panel. choice_menu keeps choose_item
 * on the items and returns the value it stored, while choice_menu_handlers replaces it with the
 * caller's functions and returns what run_modal gives.
 */
#include "ui/dialogs/choice_menu.h"

#include <algorithm>
#include <array>

#include "input/input.h"
#include "ui/text/menu_font.h"
#include "ui/widgets/handlers.h"
#include "ui/widgets/panel.h"

namespace kx {
namespace {

constexpr int kTitleHeight = 7;  // the title bar covers the box's top 8 rows
constexpr int kItemPitch = 10;
constexpr int kItemHeight = 8;  // 9 rows
constexpr int kItemInset = 3;
constexpr int kFirstItemRow = 12;

// The buttons point at each other and at result inside this same object, so it must not be copied
// or moved once built, and must outlive the modal loop.
struct ChoicePanel {
    Button root, title;
    std::array<Button, kChoiceItems> items;
    std::array<std::string, kChoiceItems> labels;
    int result = 0;  // the chosen item's value
};

// The item's digit: "1" for the first, on up to the last, which is "0" with value 0.
int item_value(int index, int count) {
    // With 7 items, indexes 0 to 5 give 1 to 6 and index 6 gives 0. With at most ten items, each
    // value is a single digit.
    return index == count - 1 ? 0 : index + 1;
}

// data points at the panel's result, so the value is stored before the loop is told to end.
void choose_item(Button* b) {
    *static_cast<int*>(b->data) = b->identity;
    modal_close();
}

void build_choice_panel(ChoicePanel& p, const std::string& title, const Lines& items) {
    const int count = std::min(int(items.size()), kChoiceItems);
    int longest = 0;
    for (int i = 0; i < count; ++i) longest = std::max(longest, int(items[size_t(i)].size()));
    // The 3 extra characters make room for the digit and space put before each item, with one to
    // spare.
    const int width = std::max(longest + 3, int(title.size())) * kMenuCharWidth + 6;
    const int height = count * kItemPitch + 16;
    const InputState& in = input_state();
    const int x = in.screen_x - width / 2, y = in.screen_y - height / 2;

    p.root = Button{};
    p.root.x = int16_t(x);
    p.root.y = int16_t(y);
    p.root.w = int16_t(width);
    p.root.h = int16_t(height);
    p.root.see = see_group;
    p.root.children = &p.title;
    p.title = Button{};
    p.title.x = int16_t(x);
    p.title.y = int16_t(y);
    p.title.w = int16_t(width);
    p.title.h = kTitleHeight;
    p.title.label = title.c_str();
    p.title.see = see_title;
    Button* last = &p.title;
    for (int i = 0; i < count; ++i) {
        const int value = item_value(i, count);
        const char digit = char('0' + value);
        p.labels[size_t(i)] = std::string{digit, ' '} + items[size_t(i)];
        Button& item = p.items[size_t(i)];
        item = Button{};
        item.x = int16_t(x + kItemInset);
        item.y = int16_t(y + kFirstItemRow + kItemPitch * i);
        // Deliberate: an item is the box's width less its inset on both sides, not the box's
        // whole width, so that its face stays inside the box's frame.
        item.w = int16_t(width - 2 * kItemInset);
        item.h = kItemHeight;
        item.label = p.labels[size_t(i)].c_str();
        item.see = see_left;
        item.feel = choose_item;
        item.data = &p.result;
        item.identity = int16_t(value);
        // The same digit is shown in the label and serves as the item's key, so the two cannot
        // differ.
        item.key = uint16_t(digit);
        last->next = &item;
        last = &item;
    }
    // Comes last, when all the shown items are linked and placed.
    panel_move(&p.root, 0, 0);
}

}  // namespace

int choice_menu_handlers(const std::string& title, const Lines& items,
                         std::span<const ButtonFn> handlers) {
    ChoicePanel p;
    build_choice_panel(p, title, items);
    for (size_t i = 0; i < items.size() && i < p.items.size(); ++i) {
        // An item without a handler gets none at all, and data is cleared because choose_item no
        // longer uses it.
        p.items[i].feel = i < handlers.size() ? handlers[i] : nullptr;
        p.items[i].data = nullptr;
    }
    return run_modal(&p.root, wait_click, nullptr, true, true);
}

namespace dialog {

int choice_menu(const std::string& title, const Lines& items) {
    ChoicePanel p;
    build_choice_panel(p, title, items);
    run_panel(&p.root);
    // Still 0 if the panel ended without choose_item, the same as picking the last item.
    return p.result;
}

}  // namespace dialog
}  // namespace kx
