#include "ui/dialogs/message_box.h"

#include <algorithm>
#include <string_view>

#include "color/menu_colors.h"
#include "input/input.h"
#include "platform/platform.h"
#include "raster/pixel_ops.h"
#include "raster/screen.h"
#include "ui/dialogs/display_block.h"
#include "ui/text/menu_font.h"
#include "ui/view/overlay.h"
#include "ui/widgets/handlers.h"
#include "ui/widgets/menu_text.h"

namespace kx {
namespace {

constexpr int kMinTextWidth = 72;
constexpr int kMargins = 16;
constexpr int kButtonArea = 16;
constexpr int kLineHeight = 9;
constexpr int kButtonHeight = 16;
constexpr int kContinueWidth = 60;
constexpr std::string_view kContinue = "Continue";
constexpr std::string_view kYes = "Yes";
constexpr std::string_view kNo = "No";

// Deliberate: a line wider than the display (a long path after "can't create:") keeps its
// end, where the file name is, so the box stays within the display's 320 columns.
std::string shown_line(const std::string& line) {
    if (line.size() <= size_t(kBoxLineChars)) return line;
    return line.substr(line.size() - kBoxLineChars);
}

// Moves the box back onto the display, left and top edges first. Deliberate: the outline is
// drawn on x1 and y1, so they stop at the last column and row, not one past them, and the
// box's right and bottom edges show.
void shift_onto_display(MessageLayout& box) {
    int dx = 0, dy = 0;
    if (box.x0 < 0) dx = -box.x0;
    if (box.y0 < 0) dy = -box.y0;
    if (box.x1 + dx > kDisplayWidth - 1) dx = kDisplayWidth - 1 - box.x1;
    if (box.y1 + dy > kDisplayHeight - 1) dy = kDisplayHeight - 1 - box.y1;
    box.x0 += dx;
    box.x1 += dx;
    box.y0 += dy;
    box.y1 += dy;
}

void place_yes_no(MessageLayout& box) {
    const int e = int(std::max({kYes.size(), kNo.size(), size_t(4)})) + 2;
    const int s = (box.x1 - box.x0) / kMenuCharWidth - 2 * e;
    const int y = box.button_row + 10;
    const int yes_x = ((s + 1) / 3 * kMenuCharWidth + box.x0 + 4) & ~7;
    const int no_x = ((2 * s / 3 + e) * kMenuCharWidth + box.x0 + 4) & ~7;
    box.yes_button = BoxButton{yes_x, y, e * kMenuCharWidth, kButtonHeight};
    box.no_button = BoxButton{no_x, y, e * kMenuCharWidth, kButtonHeight};
}

// A rounded button with its text centred across it, on the given text row.
void draw_box_button(const BoxButton& box_button, std::string_view text, int text_row) {
    Button b;
    b.x = int16_t(box_button.x);
    b.y = int16_t(box_button.y);
    b.w = int16_t(box_button.w);
    b.h = int16_t(box_button.h);
    see_rounded(&b);
    const int x = b.x + (b.w + 1) / 2 - menu_text_width(text) / 2 + 1;
    draw_menu_text(text, x, text_row, menu_color(0));
}

// Saves what the box covers and draws it with its lines; false (nothing drawn) when the
// pixels cannot be kept. The cursor is kept drawn while the box waits.
bool open_box(const MessageLayout& box, SavedBlock& under, bool& cursor_was_on) {
    // Deliberate: the block kept is the whole outlined rectangle, x1 and y1 included, since the
    // outline is drawn on those edges too.
    if (!save_display_block(under, box.x0, box.y0, box.x1, box.y1)) return false;
    load_menu_colors();
    InputState& in = input_state();
    cursor_was_on = in.cursor_on;
    in.cursor_on = true;
    fill_rect(display_screen.pixels, box.x0 + 1, box.y0 + 1, box.x1 - box.x0 - 1,
              box.y1 - box.y0 - 1, menu_color(2));
    rect_outline(menu_color(1), box.x0, box.y0, box.x1 + 1, box.y1 + 1);
    for (size_t i = 0; i < box.lines.size(); ++i) {
        draw_menu_text(box.lines[i], box.x0 + 8, box.y0 + 8 + kLineHeight * int(i), menu_color(0));
    }
    return true;
}

void close_box(SavedBlock& under, bool cursor_was_on) {
    restore_display_block(under);
    // Deliberate: with neither the menu bar nor a panel on the display, the picture gets its
    // own colours back in the entries the box's colours may have taken over.
    const DrawnMenus& menus = drawn_menus();
    if (!menus.bar_block && !menus.panel_block) restore_picture_colors();
    wait_release();
    input_state().cursor_on = cursor_was_on;
}

bool yes_no_answer(const MessageLayout& box, bool& answer) {
    const InputState& in = input_state();
    if (in.key_hit) {
        const int ch = in.key & 0xFF;
        if (ch == 'y' || ch == 'Y')
            answer = true;
        else if (ch == 'n' || ch == 'N')
            answer = false;
        else
            return false;
        return true;
    }
    if (fresh_press(kButtonRight)) {
        answer = false;
        return true;
    }
    if (!fresh_press(kButtonLeft)) return false;
    // Deliberate: where the buttons of a narrow box overlap, "No", drawn last and on top,
    // takes the click, as the button drawn last does in a panel.
    if (box.no_button.contains(in.screen_x, in.screen_y)) {
        answer = false;
        return true;
    }
    if (box.yes_button.contains(in.screen_x, in.screen_y)) {
        answer = true;
        return true;
    }
    return false;
}

}  // namespace

MessageLayout message_layout(const Lines& lines, int pointer_x, int pointer_y) {
    MessageLayout box;
    int widest = 0;
    for (const std::string& line : lines) {
        box.lines.push_back(shown_line(line));
        widest = std::max(widest, menu_text_width(box.lines.back()));
    }
    const int width = std::max(widest, kMinTextWidth) + kMargins;
    const int height = kButtonArea + kLineHeight + kLineHeight * int(lines.size()) + 16;
    box.x0 = pointer_x - width / 2;
    box.y0 = pointer_y - height / 2;
    box.x1 = box.x0 + width;
    box.y1 = box.y0 + height;
    shift_onto_display(box);
    box.button_row = box.y0 + 8 + kLineHeight * int(lines.size());
    const int continue_x = box.x0 + ((box.x1 - box.x0 - 76) >> 1) + 8;
    box.continue_button = BoxButton{continue_x, box.button_row + 10, kContinueWidth, kButtonHeight};
    place_yes_no(box);
    return box;
}

namespace dialog {

void continue_box(const Lines& lines) {
    const InputState& in = input_state();
    const MessageLayout box = message_layout(lines, in.screen_x, in.screen_y);
    SavedBlock under;
    bool cursor_was_on = true;
    if (!open_box(box, under, cursor_was_on)) return;
    draw_box_button(box.continue_button, kContinue, box.button_row + 14);
    wait_click();
    close_box(under, cursor_was_on);
}

bool yes_no_box(const Lines& lines) {
    const InputState& in = input_state();
    const MessageLayout box = message_layout(lines, in.screen_x, in.screen_y);
    SavedBlock under;
    bool cursor_was_on = true;
    if (!open_box(box, under, cursor_was_on)) return false;
    draw_box_button(box.yes_button, kYes, box.button_row + 14);
    draw_box_button(box.no_button, kNo, box.button_row + 14);
    bool answer = false;
    do {
        wait_click();
    } while (!yes_no_answer(box, answer));
    close_box(under, cursor_was_on);
    return answer;
}

}  // namespace dialog
}  // namespace kx
