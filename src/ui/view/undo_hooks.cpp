/*
 * Passes word of picture and flic changes to the one installed set of handlers, skipping any that
 * is null.
 */
#include "ui/view/undo_hooks.h"

namespace kx {
namespace {

UndoHistoryHooks history_hooks;

}  // namespace

void install_undo_history_hooks(const UndoHistoryHooks& installed) {
    history_hooks = installed;
}

void note_picture_changing() {
    if (history_hooks.picture_changing) history_hooks.picture_changing();
}

void clear_undo_history() {
    if (history_hooks.clear) history_hooks.clear();
}

FlicChange::FlicChange(int first, int last, WriteBack write_back) {
    if (history_hooks.flic_changing) history_hooks.flic_changing(first, last, write_back);
}

// Tied to the scope, so an early return from the operation also reports its end.
FlicChange::~FlicChange() {
    if (history_hooks.flic_changed) history_hooks.flic_changed();
}

}  // namespace kx
