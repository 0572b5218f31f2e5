#include "ui/view/undo_hooks.h"

namespace kx {
namespace {

UndoHistoryHooks hooks;

}  // namespace

void install_undo_history_hooks(const UndoHistoryHooks& installed) {
    hooks = installed;
}

void note_picture_changing() {
    if (hooks.picture_changing) hooks.picture_changing();
}

void clear_undo_history() {
    if (hooks.clear) hooks.clear();
}

FlicChange::FlicChange(int first, int last, WriteBack write_back) {
    if (hooks.flic_changing) hooks.flic_changing(first, last, write_back);
}

FlicChange::~FlicChange() {
    if (hooks.flic_changed) hooks.flic_changed();
}

}  // namespace kx
