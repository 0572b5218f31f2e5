#include "ui/dialogs/text_field.h"

#include <algorithm>
#include <cstring>
#include <string_view>

#include "color/menu_colors.h"
#include "input/input.h"
#include "platform/platform.h"
#include "raster/pixel_ops.h"
#include "raster/screen.h"
#include "ui/text/menu_font.h"
#include "ui/widgets/panel.h"

namespace kx {
namespace {

constexpr uint8_t kBackspace = 8;
constexpr uint8_t kEnter = 13;
constexpr uint8_t kEscape = 27;
constexpr uint8_t kDelete = 127;
// The keyboard's Delete key gives no character, only its scan code.
constexpr uint16_t kDeleteKey = 0x5300;

TextField& field_of(Button* b) {
    return *static_cast<TextField*>(b->data);
}

int text_x(const Button* b, const TextField& t) {
    return b->x + t.dx;
}
int cell_x(const Button* b, const TextField& t, int cell) {
    return text_x(b, t) + cell * kMenuCharWidth;
}

// Deliberate: only characters the menu font has a glyph for (printable ASCII; 127 is the
// delete key) go into the text, so nothing typed is invisible in the field.
bool has_glyph(uint8_t ch) {
    return ch >= 32 && ch < kDelete;
}

void draw_visible_text(const Button* b, const TextField& t) {
    const int shown = std::clamp<int>(t.length - t.scroll, 0, t.visible);
    draw_menu_font(display_screen.pixels, text_x(b, t), b->y + t.dy,
                   std::string_view(t.text + t.scroll, size_t(shown)), menu_color(0),
                   menu_color(2));
}

void draw_idle_cursor(const Button* b, const TextField& t, uint8_t colour) {
    fill_rect(display_screen.pixels, cell_x(b, t, t.cursor - t.scroll), b->y + 2, 1, b->h - 3,
              colour);
}

void toggle_block_cursor(const Button* b, const TextField& t) {
    xor_rect(display_screen.pixels, cell_x(b, t, t.cursor - t.scroll), b->y + 2, 5, b->h - 4,
             uint8_t(menu_color(0) ^ menu_color(2)));
}

void remove_at(TextField& t, int index) {
    std::memmove(t.text + index, t.text + index + 1, size_t(t.length - index));
    --t.length;
}

void insert_at_cursor(TextField& t, char ch) {
    std::memmove(t.text + t.cursor + 1, t.text + t.cursor, size_t(t.length - t.cursor + 1));
    t.text[t.cursor] = ch;
    ++t.cursor;
    ++t.length;
}

void scroll_back_to_cursor(TextField& t) {
    if (t.cursor < t.scroll) --t.scroll;
}
void scroll_on_to_cursor(TextField& t) {
    if (t.cursor - t.scroll >= t.visible) ++t.scroll;
}

enum class KeyResult { editing, cleared, entered, unused };

KeyResult apply_key(TextField& t, uint16_t key) {
    const uint8_t ch = uint8_t(key & 0xFF);
    if (key == kKeyUp) {
        t.cursor = 0;
        t.scroll = 0;
    } else if (key == kKeyDown) {
        t.cursor = t.length;
        if (t.length >= t.visible) t.scroll = int16_t(t.length - t.visible + 1);
    } else if (key == kKeyLeft) {
        if (t.cursor > 0) --t.cursor;
        scroll_back_to_cursor(t);
    } else if (key == kKeyRight) {
        if (t.cursor < t.length) ++t.cursor;
        scroll_on_to_cursor(t);
    } else if (ch == kBackspace) {
        if (t.length > 0 && t.cursor > 0) {
            remove_at(t, t.cursor - 1);
            --t.cursor;
        }
        scroll_back_to_cursor(t);
    } else if (ch == kDelete || key == kDeleteKey) {
        if (t.length > 0) {
            if (t.cursor == t.length) --t.cursor;
            remove_at(t, t.cursor);
        }
        scroll_back_to_cursor(t);
    } else if (ch == kEscape) {
        t.text[0] = '\0';
        text_field_reset(t);
        return KeyResult::cleared;
    } else if (ch == kEnter) {
        return KeyResult::entered;
    } else if (has_glyph(ch)) {
        if (t.length < t.capacity) insert_at_cursor(t, char(ch));
        scroll_on_to_cursor(t);
    } else if (ch == 0) {
        return KeyResult::unused;
    }
    return KeyResult::editing;
}

// A press inside the field moves the cursor to the character under the pointer.
void place_cursor_at_pointer(const Button* b, TextField& t) {
    const int column = (input_state().screen_x - text_x(b, t)) / kMenuCharWidth;
    // Deliberate: a press left of the text (in the field's margin) puts the cursor on the first
    // character shown rather than before it.
    const int cursor = std::max<int>(t.scroll + column, t.scroll);
    t.cursor = int16_t(std::min({cursor, t.scroll + t.visible - 1, int(t.length)}));
}

}  // namespace

void text_field_reset(TextField& t) {
    t.length = int16_t(std::strlen(t.text));
    t.cursor = t.length;
    t.scroll = 0;
    if (t.length >= t.visible) t.cursor = int16_t(t.visible - 1);
}

void see_text_field(Button* b) {
    const TextField& t = field_of(b);
    fill_rect(display_screen.pixels, b->x, b->y, b->w + 1, b->h + 1, menu_color(2));
    rect_outline(menu_color(1), b->x, b->y, b->x + b->w + 1, b->y + b->h + 1);
    draw_visible_text(b, t);
    draw_idle_cursor(b, t, menu_color(0));
}

int edit_text_field(Button* b) {
    TextField& t = field_of(b);
    if (t.previous) std::memcpy(t.previous, t.text, size_t(t.capacity) + 1);
    draw_idle_cursor(b, t, menu_color(2));
    const InputState& in = input_state();
    int result = 0;
    for (;;) {
        toggle_block_cursor(b, t);
        wait_input();
        toggle_block_cursor(b, t);
        // Deliberate: a close request ends editing as a press outside the field would, so a
        // right press on the field never keeps it waiting.
        if (quit_requested()) {
            skip_next_poll();
            break;
        }
        if (in.key_hit) {
            const KeyResult got = apply_key(t, in.key);
            if (got == KeyResult::entered) {
                result = 1;
                break;
            }
            if (got == KeyResult::unused && t.other_key) t.other_key(in.key);
            if (got == KeyResult::cleared) {
                fill_rect(display_screen.pixels, b->x + 1, b->y + 1, b->w - 1, b->h - 1,
                          menu_color(2));
            }
            draw_visible_text(b, t);
            const int blank = std::min(t.length - t.scroll, t.visible - 1);
            draw_menu_font(display_screen.pixels, cell_x(b, t, blank), b->y + t.dy, " ",
                           menu_color(0), menu_color(2));
        } else if (fresh_press(kButtonLeft) || fresh_press(kButtonRight)) {
            if (!point_in(b)) {
                skip_next_poll();
                break;
            }
            place_cursor_at_pointer(b, t);
        }
    }
    draw_idle_cursor(b, t, menu_color(0));
    return result;
}

void text_field_set(const char* text, Button* field) {
    TextField& t = field_of(field);
    if (t.previous) std::memcpy(t.previous, t.text, size_t(t.capacity) + 1);
    // Deliberate: a text longer than the field's capacity is cut there instead of running past
    // the end of the buffer.
    const size_t length = std::min(std::strlen(text), size_t(t.capacity));
    std::memcpy(t.text, text, length);
    t.text[length] = '\0';
    text_field_reset(t);
}

void text_field_undo(Button* undo, Button* field) {
    TextField& t = field_of(field);
    draw_pressed(undo);
    // Deliberate: a field without a buffer for the previous text has nothing to go back to.
    if (t.previous) {
        // Deliberate: the exchange covers the terminator too (capacity + 1 bytes), so a text
        // of full length comes back terminated.
        std::swap_ranges(t.text, t.text + t.capacity + 1, t.previous);
    }
    text_field_reset(t);
    redraw(field);
    wait_jiffies(2);
    redraw(undo);
}

}  // namespace kx
