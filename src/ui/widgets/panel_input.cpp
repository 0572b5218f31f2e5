// Clicks and keys on a panel: both search a tree in drawing order reversed, so that among
// overlapping buttons the one drawn last, which the user sees, takes the press.
#include "input/input.h"
#include "ui/widgets/panel.h"

namespace kx {
namespace {

Button* current = nullptr;

uint16_t match_value(uint16_t key) {
    const uint8_t ch = uint8_t(key & 0xFF);
    if (ch == 0) return key;
    if (ch >= 'A' && ch <= 'Z') return uint16_t(ch - 'A' + 'a');
    return ch;
}

// Following siblings first, then children, then the button itself.
Button* find_key(Button* b, uint16_t match) {
    if (!b) return nullptr;
    if (Button* found = find_key(b->next, match)) return found;
    if (Button* found = find_key(b->children, match)) return found;
    return b->key == match ? b : nullptr;
}

// Calls visit on the root and every button below it, but not on the root's siblings.
template <typename Visit>
void visit_descendants(Button* b, Visit& visit) {
    for (; b; b = b->next) {
        visit(b);
        visit_descendants(b->children, visit);
    }
}
template <typename Visit>
void visit_tree(Button* root, Visit visit) {
    if (!root) return;
    visit(root);
    visit_descendants(root->children, visit);
}

bool in_group(const Button* b, const Var16* group) {
    return b->group && group && *b->group == *group;
}

}  // namespace

Button* current_panel() {
    return current;
}
void set_current_panel(Button* root) {
    current = root;
}

bool panel_click(Button* b) {
    if (!b) return false;
    if (panel_click(b->next)) return true;
    if (panel_click(b->children)) return true;
    if (!point_in(b)) return false;
    if (fresh_press(kButtonLeft)) {
        // A disabled button takes the click so that nothing beneath it sees it.
        if (!b->disabled && b->feel) b->feel(b);
    } else if (fresh_press(kButtonRight)) {
        if (b->right_feel) b->right_feel(b);
    }
    return true;
}

bool panel_key(Button* root) {
    const uint16_t key = input_state().key;
    // Space ends a modal panel; the key goes on to whoever dispatched it.
    if ((key & 0xFF) == ' ') {
        modal_close();
        return false;
    }
    const uint16_t match = match_value(key);
    if (match == 0) return false;
    Button* b = find_key(root, match);
    if (!b) return false;
    // Deliberate: a disabled button takes its key without acting, as it takes a left click,
    // so that a key cannot run what the panel shows as unavailable.
    if (!b->disabled && b->feel) b->feel(b);
    return true;
}

void group_unmark(Button* panel, const Var16* group) {
    visit_tree(panel, [group](Button* b) {
        if (!in_group(b, group) || !selected(b)) return;
        // Drawn with an identity the variable does not hold, it looks unselected.
        const int16_t identity = b->identity;
        b->identity = int16_t(~identity);
        redraw(b);
        b->identity = identity;
    });
}

void group_mark(Button* panel, const Var16* group) {
    visit_tree(panel, [group](Button* b) {
        if (in_group(b, group) && selected(b)) redraw(b);
    });
}

void feel_radio(Button* b) {
    if (!b->group) return;
    group_unmark(current, b->group);
    b->group->set(b->identity);
    group_mark(current, b->group);
}

void feel_toggle(Button* b) {
    if (!b->group) return;
    b->group->set(b->group->get() == 0 ? 1 : 0);
    redraw(b);
}

}  // namespace kx
