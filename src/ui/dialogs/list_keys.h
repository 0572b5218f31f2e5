// Keys for a scrolling list, which the dialogs give no keys of their own: the arrows up and
// down move it a line, Page Up and Page Down a page, Home and End to its first and last page.
#pragma once

#include <array>
#include <cstdint>

#include "ui/dialogs/scroll_list.h"

namespace kx {

// The keys, in that order: up, down, Page Up, Page Down, Home, End.
inline constexpr std::array<uint16_t, 6> kListKeys = {0x4800, 0x5000, 0x4900,
                                                      0x5100, 0x4700, 0x4F00};

// Moves the list for one of those keys and shows it when it moved; true when the key is one of
// them, also when the list was already at that end.
bool list_key(ListState& list, uint16_t key);

}  // namespace kx
