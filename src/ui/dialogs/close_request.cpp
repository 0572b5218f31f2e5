/*
 * Walks a button tree, looping over siblings and recursing into children, and replaces each
 * right-press handler with one that cancels only while quitting.
 */
#include "ui/dialogs/close_request.h"

#include "platform/platform.h"
#include "ui/widgets/panel.h"

namespace kx {

void cancel_on_close(Button*) {
    if (quit_requested()) modal_cancel();
}

void cancel_tree_on_close(Button* b) {
    for (; b; b = b->next) {
        b->right_feel = cancel_on_close;
        cancel_tree_on_close(b->children);
    }
}

}  // namespace kx
