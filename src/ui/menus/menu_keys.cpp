// The menu letters: the first letter of a title drops its box down, and the first letter of an
// item in it chooses that item. The check mark an option's first character holds is skipped.
#include "color/menu_colors.h"
#include "input/input.h"
#include "ui/menus/menu_internal.h"
#include "ui/menus/pull_menu.h"
#include "ui/view/overlay.h"

namespace kx {
namespace menu_detail {
namespace {

char capital(char c) {
    return (c >= 'a' && c <= 'z') ? char(c - 'a' + 'A') : c;
}

}  // namespace

char menu_letter(const char* text) {
    if (!text) return 0;
    // A check mark, or the space that stands for it, comes before the letter.
    if (text[0] == ' ' || text[0] == '*') ++text;
    return capital(text[0]);
}

char key_letter(uint16_t key) {
    return capital(char(key & 0xFF));
}

// Deliberate: a separator line runs no command, so neither a click on it nor the "-" key counts
// as a choice.
bool is_separator(const PullMenu* item) {
    return item->text && item->text[0] == '-';
}

}  // namespace menu_detail

void set_mark(PullMenu* item, bool on) {
    // Deliberate: an item without text, or with an empty one, is left alone, so the mark never
    // overwrites the end of a string.
    if (!item || !item->text || item->text[0] == '\0') return;
    item->text[0] = on ? '*' : ' ';
}

namespace {

using menu_detail::key_letter;
using menu_detail::menu_letter;

// The first enabled record of the list that answers to the letter, with its number; null on none.
PullMenu* find_by_letter(PullMenu* first, char letter, int* index) {
    if (letter == 0) return nullptr;
    int i = 0;
    for (PullMenu* m = first; m; m = m->next, ++i) {
        if (!m->disabled && !menu_detail::is_separator(m) && menu_letter(m->text) == letter) {
            *index = i;
            return m;
        }
    }
    return nullptr;
}

// Waits for a click or a key without drawing the cursor over the open box.
void wait_click_cursor_alone() {
    InputState& in = input_state();
    bool cursor_was_on = in.cursor_on;
    in.cursor_on = false;
    wait_click();
    in.cursor_on = cursor_was_on;
}

// With the box open: the next key chooses an item of it, anything else closes it.
int choose_from_box(int menu, PullMenu* box) {
    wait_click_cursor_alone();
    const InputState& in = input_state();
    if (!in.key_hit) return -1;
    int item = -1;
    if (!find_by_letter(box->children, key_letter(in.key), &item)) return -1;
    menu_detail::store_choice(menu, item);
    return 1;
}

}  // namespace

int menu_by_key(PullMenu* bar, uint16_t key) {
    if (!bar) return 0;
    int menu = -1;
    PullMenu* title = find_by_letter(bar->children, key_letter(key), &menu);
    if (!title || !title->children) return 0;
    // Without the control panel on the display the menu colours are not in the palette.
    const bool panel_hidden = drawn_menus().panel_block == nullptr;
    if (panel_hidden) load_menu_colors();
    PullMenu* box = title->children;
    int x = bar->x + title->x + box->x, y = bar->y + title->y + box->y;
    uint8_t* saved = menu_open(box, x, y);
    int result = 0;
    if (saved) {
        result = choose_from_box(menu, box);
        menu_close(box, x, y, saved);
    }
    // Deliberate: the picture's colours come back even when the box could not be shown, so the
    // palette is never left holding the menu colours over a bare picture.
    if (panel_hidden) restore_picture_colors();
    return result;
}

}  // namespace kx
