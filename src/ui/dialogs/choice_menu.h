// The numbered choice menu: a title and up to ten items, each chosen by a click or its digit.
// By convention the last item cancels (it is "0", with value 0).
#pragma once

#include <span>
#include <string>

#include "base/messages.h"
#include "ui/widgets/button.h"

namespace kx {

inline constexpr int kChoiceItems = 10;  // items beyond the tenth are not shown

// Items run their own click handlers (handlers[i] for items[i]); the panel is taken off around
// every click. Returns the modal loop's result.
int choice_menu_handlers(const std::string& title, const Lines& items,
                         std::span<const ButtonFn> handlers);

namespace dialog {

// The 1-based index of the chosen item; 0 for the last item, a right click outside the items
// or the space bar.
int choice_menu(const std::string& title, const Lines& items);

}  // namespace dialog
}  // namespace kx
