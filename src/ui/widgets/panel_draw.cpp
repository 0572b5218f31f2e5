// Drawing button trees, and panels drawn over the picture with the pixels under them kept.
#include "base/memory.h"
#include "color/menu_colors.h"
#include "ui/widgets/panel.h"
#include "ui/widgets/saved_rows.h"

namespace kx {
namespace {

// A drawn panel keeps its rows y .. y + h.
int panel_rows(const Button* root) {
    return root->h < 0 ? 0 : root->h + 1;
}

}  // namespace

void draw_tree(Button* b) {
    for (; b; b = b->next) {
        if (b->see) b->see(b);
        draw_tree(b->children);
    }
}

void draw_panel(Button* root) {
    if (!root) return;
    Button* next = root->next;
    root->next = nullptr;
    draw_tree(root);
    root->next = next;
}

void redraw(Button* b) {
    if (b && b->see) b->see(b);
}

void draw_pressed(Button* b) {
    if (!b) return;
    int16_t own = b->identity;
    const Var16 pressed{&own};
    const Var16* group = b->group;
    b->group = &pressed;
    redraw(b);
    b->group = group;
}

uint8_t* panel_show(Button* root) {
    if (!root) return nullptr;
    // Deliberate: the block keeps the panel's whole rows, 320 bytes each, whatever its width,
    // because the overlay reads every picture pixel of a covered row from it: the true pixels
    // beside a narrow panel live there too while it is drawn.
    uint8_t* block = save_display_rows(root->y, panel_rows(root));
    if (!block) return nullptr;
    load_menu_colors();
    draw_panel(root);
    return block;
}

void panel_hide(Button* root, uint8_t* saved) {
    if (!root || !saved) return;
    restore_display_rows(saved, root->y, panel_rows(root));
    mem_free(saved);
}

}  // namespace kx
