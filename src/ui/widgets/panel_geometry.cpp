// Moving button trees and testing the pointer against a button.
#include "input/input.h"
#include "platform/platform.h"
#include "ui/widgets/panel.h"

namespace kx {

// Follows `next` at the top level too, so moving a button also shifts the siblings after it, but
// not those before it.
void tree_move(Button* b, int dx, int dy) {
    for (; b; b = b->next) {
        // Positions are 16-bit, as the records keep them.
        b->x = int16_t(b->x + dx);
        b->y = int16_t(b->y + dy);
        tree_move(b->children, dx, dy);
    }
}

void panel_move(Button* root, int dx, int dy) {
    if (!root) return;
    if (root->x + dx < 0) dx = -root->x;
    // On a display 320 wide, x = 300, w = 10 and dx = 20 would end at 330, so dx becomes 319 - 300
    // - 10 = 9.
    if (root->x + root->w + dx > kDisplayWidth - 1) dx = kDisplayWidth - 1 - root->x - root->w;
    if (root->y + dy < 0) dy = -root->y;
    if (root->y + root->h + dy > kDisplayHeight - 1) dy = kDisplayHeight - 1 - root->y - root->h;
    tree_move(root, dx, dy);
}

void anchor_children(Button* b) {
    Button* first = b ? b->children : nullptr;
    if (!first) return;
    // One call moves all the children, as the rest are siblings following the first; their spacing
    // is kept, and a repeat moves nothing.
    tree_move(first, b->x - first->x, b->y - first->y);
}

bool point_in(const Button* b) {
    const InputState& in = input_state();
    return in.screen_x >= b->x && in.screen_x <= b->x + b->w && in.screen_y >= b->y &&
           in.screen_y <= b->y + b->h;
}

}  // namespace kx
