/*
 * Finds the undo or redo entry by a key code's low byte and returns a pointer to a constant, valid
 * for the whole run.
 */
#include "program/history_keys.h"

#include "platform/pc_keys.h"
#include "ui/view/history/history.h"

namespace kx {
namespace {

constexpr KeyEntry kUndo{kCtrlZ, "undo history back", history_undo};
constexpr KeyEntry kRedo{kCtrlY, "undo history forward", history_redo};

}  // namespace

const KeyEntry* find_history_key(uint16_t key_code) {
    const uint8_t ch = uint8_t(key_code);
    // Shift is read from the full code, since the low byte is kCtrlZ either way.
    if (ch == kCtrlZ) return (key_code & kCtrlShiftBit) ? &kRedo : &kUndo;
    if (ch == kCtrlY) return &kRedo;
    return nullptr;
}

}  // namespace kx
