#include "ui/dialogs/list_keys.h"

namespace kx {
namespace {

// Where each key puts the list's top (kept within the list by list_move_top).
using TopFor = int (*)(const ListState& list);
constexpr auto kTops = std::to_array<TopFor>({
    [](const ListState& l) { return l.top - 1; },
    [](const ListState& l) { return l.top + 1; },
    [](const ListState& l) { return l.top - l.page; },
    [](const ListState& l) { return l.top + l.page; },
    [](const ListState&) { return 0; },
    [](const ListState& l) { return int(l.count); },
});
static_assert(kTops.size() == kListKeys.size());

}  // namespace

bool list_key(ListState& list, uint16_t key) {
    for (size_t i = 0; i < kListKeys.size(); ++i) {
        if (kListKeys[i] != key) continue;
        list_move_top(list, kTops[i](list));
        return true;
    }
    return false;
}

}  // namespace kx
