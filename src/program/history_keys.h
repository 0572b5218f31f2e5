// The undo history's keys, beside the key table: Ctrl+Z takes one step back, Ctrl+Y and
// Ctrl+Shift+Z one step forward.
#pragma once

#include <cstdint>

#include "program/program.h"

namespace kx {

// The entry of a history key, told by its control character whatever key the layout gives the
// letter; null for any other key.
const KeyEntry* find_history_key(uint16_t key_code);

}  // namespace kx
