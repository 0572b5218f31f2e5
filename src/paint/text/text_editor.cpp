/*
 * Edits the shared text in a box on the picture, drawing a preview over what the undo screen
 * holds, which must be the picture without the text. run_text_editor makes one outer pass for each
 * box and one inner pass for each event. Keys go through move_cursor and edit_key, then the view
 * scrolls and is drawn afresh; a left press moves the box or drags a new one, and a right press
 * ends. Box changes travel through the settings, from which set_up rebuilds the editor state.
 */
#include "paint/text/text_editor.h"

#include <algorithm>
#include <cstdlib>
#include <string>

#include "base/program_state.h"
#include "base/settings.h"
#include "input/input.h"
#include "paint/paint_fields.h"
#include "paint/text/font_file.h"
#include "paint/text/text_fields.h"
#include "raster/screen.h"
#include "ui/text/text_buffer.h"
#include "ui/text/text_layout.h"
#include "ui/view/overlay.h"
#include "ui/view/rubber.h"

namespace kx {
namespace {

// Scan codes of the keys without a character.
constexpr uint8_t kScanHome = 0x47;
constexpr uint8_t kScanUp = 0x48;
constexpr uint8_t kScanPageUp = 0x49;
constexpr uint8_t kScanLeft = 0x4B;
constexpr uint8_t kScanRight = 0x4D;
constexpr uint8_t kScanEnd = 0x4F;
constexpr uint8_t kScanDown = 0x50;
constexpr uint8_t kScanPageDown = 0x51;
constexpr uint8_t kScanDelete = 0x53;
constexpr uint8_t kCharBackspace = 8;
constexpr uint8_t kCharTab = 9;
constexpr uint8_t kCharEnter = 13;
constexpr char kNewline = 10;
constexpr int kPictureWidth = 320;
constexpr int kPictureHeight = 200;
// A widest glyph outside 0..159 comes from a font that measures wrongly; 6 stands in for it.
constexpr int kWidestLimit = 160;
constexpr int kWidestStandIn = 6;

struct Box {
    int x, y, w, h;
};

struct EditorState {
    Box box{};
    int lines_shown = 1;
    int first_line = 0;
    int cursor = 0;
    int step = 1;
    uint8_t cursor_colour = 255;
};
EditorState editor;

uint8_t scan_of(uint16_t key) {
    return uint8_t(key >> 8);
}
uint8_t char_of(uint16_t key) {
    return uint8_t(key & 0xFF);
}
// Such keys are told apart by their scan code: 0x4B00 and 0x4BE0 are both the left arrow.
bool is_extended(uint16_t key) {
    return char_of(key) == 0 || char_of(key) == 0xE0;
}

Box box_from_settings() {
    return Box{settings.get_signed(field::text_x), settings.get_signed(field::text_y),
               settings.get_signed(field::text_w), settings.get_signed(field::text_h)};
}
void box_to_settings(const Box& b) {
    settings.set(field::text_x, uint16_t(b.x));
    settings.set(field::text_y, uint16_t(b.y));
    settings.set(field::text_w, uint16_t(b.w));
    settings.set(field::text_h, uint16_t(b.h));
}

const char* text() {
    return text_chars();
}

void set_up(const Font& font) {
    editor.step = line_step(font);
    int widest = widest_char(font);
    if (widest < 0 || widest >= kWidestLimit) widest = kWidestStandIn;
    Box b = box_from_settings();
    // A box lower than one line or narrower than the widest glyph might have no room for a
    // character, so it grows here and the settings take the grown size.
    b.h = std::max(b.h, editor.step);
    b.w = std::max(b.w, widest);
    box_to_settings(b);
    editor.box = b;
    editor.lines_shown = lines_in_height(font, b.h);
    const uint8_t colour = uint8_t(settings.get(field::ccolor));
    // Exclusive-or with 0 would change nothing and leave the cursor invisible.
    editor.cursor_colour = colour == 0 ? 255 : colour;
    editor.cursor = std::clamp(editor.cursor, 0, text_length());
}

void keep_cursor_shown(const Font& font) {
    const std::vector<int> starts = text_line_starts(font, text(), editor.box.w);
    const int line = line_of(starts, editor.cursor);
    if (line < editor.first_line) editor.first_line = line;
    if (line >= editor.first_line + editor.lines_shown)
        editor.first_line = line - editor.lines_shown + 1;
    editor.first_line = std::max(editor.first_line, 0);
}

void preview_plot(Screen&, int x, int y, uint8_t colour) {
    if (x < 0 || y < 0 || x >= kPictureWidth || y >= kPictureHeight) return;
    picture_put(x, y, colour);
}

// The picture as the undo screen holds it, with the text over it.
void redraw(const Font& font) {
    restore_undo();
    const Box& b = editor.box;
    // toggle_cursor measures from the left edge of the box, so the preview has to be
    // left-justified whatever the settings say.
    draw_text_box(display_screen, font, text(), b.x, b.y, b.w, b.h,
                  uint8_t(settings.get(field::ccolor)), preview_plot, editor.first_line,
                  kJustifyLeft);
    zoom_refresh();
}

void draw_frame() {
    const Box& b = editor.box;
    // The frame lies one pixel outside the text: a box at 10 of width 20 has text in columns 10 to
    // 29 and its frame at 9 and 30.
    draw_box_outline(b.x - 1, b.y - 1, b.x + b.w, b.y + b.h, plain_plot);
}

// The cursor is an exclusive-or block, so drawing it twice takes it off.
void toggle_cursor(const Font& font) {
    // The second call finds the same pixels only while the cursor, text, box and scroll are
    // unchanged, so the cursor has to come off before an event is handled.
    const std::vector<int> starts = text_line_starts(font, text(), editor.box.w);
    const int line = line_of(starts, editor.cursor);
    if (line < editor.first_line || line >= editor.first_line + editor.lines_shown) return;
    const int start = starts[size_t(line)];
    const char* at = text() + editor.cursor;
    // At the end of the text or on a newline there is no glyph to cover, so the block is as wide
    // as a space.
    const int width = *at && *at != kNewline ? char_width(font, at) : space_width(font);
    const int x0 = editor.box.x + string_width(font, text() + start, editor.cursor - start);
    const int y0 = editor.box.y + (line - editor.first_line) * editor.step;
    for (int y = y0; y < y0 + font.form_height; ++y) {
        for (int x = x0; x < x0 + width; ++x) {
            if (x < 0 || y < 0 || x >= kPictureWidth || y >= kPictureHeight) continue;
            picture_put(x, y, picture_get(x, y) ^ editor.cursor_colour);
        }
    }
    zoom_refresh();
}

void save_scratch_text() {
    text_save(scratch_file(ScratchFile::text));
}

bool inside_box(int x, int y) {
    const Box& b = editor.box;
    return x >= b.x && x < b.x + b.w && y >= b.y && y < b.y + b.h;
}

// The box follows the pointer until a left press keeps it there; a right press or a key puts
// it back.
void move_box(const Font& font) {
    const Box before = editor.box;
    const InputState& in = input_state();
    // The distance from the box corner to the pointer is held fixed: grabbed at 50 with the box at
    // 40, the box goes to 60 when the pointer reaches 70.
    const int dx = in.x - before.x;
    const int dy = in.y - before.y;
    for (;;) {
        wait_input();
        if (fresh_press(kButtonLeft)) break;
        if (fresh_press(kButtonRight) || in.key_hit) {
            editor.box = before;
            break;
        }
        editor.box.x = in.x - dx;
        editor.box.y = in.y - dy;
        redraw(font);
    }
    box_to_settings(editor.box);
}

// A new box dragged from the pointer; the old one stays when the drag is cancelled.
void drag_new_box() {
    restore_undo();
    if (!rubber_box(plain_plot)) return;
    const RubberCorners& c = rubber_corners();
    // The corners come in any order and both belong to the box: 30 and 10 give x 10 and width 21.
    // Only the settings change here; set_up takes them over on the next pass.
    const Box b{std::min(c.x0, c.x1), std::min(c.y0, c.y1), std::abs(c.x1 - c.x0) + 1,
                std::abs(c.y1 - c.y0) + 1};
    box_to_settings(b);
}

void take_key(const Font& font, uint16_t key) {
    // Both functions get the key, but none acts in both: move_cursor leaves characters and Delete
    // alone, and edit_key takes only those.
    editor.cursor = move_cursor(key, editor.cursor, font, text(), text_length(), editor.box.w,
                                editor.lines_shown);
    edit_key(key, &editor.cursor);
    keep_cursor_shown(font);
}

// Column c of line i, or the line's end when it is shorter.
int at_column(const std::vector<int>& starts, int length, int i, int column) {
    return std::min(starts[size_t(i)] + column, line_end(starts, length, i));
}

}  // namespace

// The last line needs only the height of a glyph, not a full step: with step 10, glyphs 8 high and
// a height of 28, the tests see 28, 18 and 8, so 3 lines fit.
int lines_in_height(const Font& font, int height) {
    const int step = line_step(font);
    int lines = 0;
    // A font of no height would fit without end; it shows one line.
    for (; step > 0 && height >= font.form_height; height -= step) ++lines;
    return std::max(lines, 1);
}

// Gives the offset at which each line starts. The result is never empty, so callers can index it
// with what line_of returns.
std::vector<int> text_line_starts(const Font& font, const char* t, int box_width) {
    std::vector<int> starts;
    if (t == nullptr) return {0};
    LineBuffer line;
    const char* at = t;
    while (const char* next = next_line(font, at, box_width, line, kNewline)) {
        starts.push_back(int(at - t));
        // The walk stops should a line take no characters, so the editor never loops on it.
        if (next == at) break;
        at = next;
    }
    // The rest is counted too, as the walk may have stopped early. A text ending in a newline has
    // an empty line after it, where the cursor can stand.
    const int length = int(at - t) + int(std::char_traits<char>::length(at));
    if (starts.empty() || (length > 0 && t[length - 1] == kNewline)) starts.push_back(length);
    return starts;
}

int line_of(const std::vector<int>& starts, int position) {
    int line = 0;
    for (size_t i = 1; i < starts.size() && starts[i] <= position; ++i) line = int(i);
    return line;
}

int line_end(const std::vector<int>& starts, int length, int i) {
    if (size_t(i) + 1 >= starts.size()) return length;
    const int next = starts[size_t(i) + 1];
    return next > starts[size_t(i)] ? next - 1 : next;
}

int move_cursor(uint16_t key, int position, const Font& font, const char* t, int length,
                int box_width, int lines_shown) {
    if (!is_extended(key)) return position;
    const std::vector<int> starts = text_line_starts(font, t, box_width);
    const int line = line_of(starts, position);
    const int column = position - starts[size_t(line)];
    const int last_line = int(starts.size()) - 1;
    auto to_line = [&](int target) {
        return at_column(starts, length, std::clamp(target, 0, last_line), column);
    };
    switch (scan_of(key)) {
        case kScanHome:
            return starts[size_t(line)];
        case kScanEnd:
            return line_end(starts, length, line);
        case kScanLeft:
            return std::max(position - 1, 0);
        case kScanRight:
            return std::min(position + 1, length);
        case kScanUp:
            return line > 0 ? to_line(line - 1) : position;
        case kScanDown:
            return line < last_line ? to_line(line + 1) : position;
        case kScanPageUp:
            return to_line(line - lines_shown);
        case kScanPageDown:
            return to_line(line + lines_shown);
        default:
            return position;
    }
}

// False for keys that edit nothing, Backspace at the start among them. A failed insertion still
// gives true but leaves the position alone.
bool edit_key(uint16_t key, int* position) {
    if (is_extended(key)) {
        if (scan_of(key) != kScanDelete) return false;
        text_erase(*position, 1);
        return true;
    }
    const uint8_t c = char_of(key);
    if (c == kCharBackspace) {
        if (*position == 0) return false;
        --*position;
        text_erase(*position, 1);
    } else if (c == kCharTab) {
        if (text_insert(*position, std::string(kTabSpaces, ' '))) *position += kTabSpaces;
    } else if (c == kCharEnter) {
        if (text_insert(*position, std::string(1, kNewline))) ++*position;
    } else {
        if (text_insert(*position, std::string(1, char(c)))) ++*position;
    }
    return true;
}

// Returns 0 when the text buffer cannot be made, and 1 after a right press, the only way out of
// the loops.
int run_text_editor() {
    if (!text_buffer_make()) return 0;
    const Font& font = current_font();
    for (;;) {
        set_up(font);
        keep_cursor_shown(font);
        redraw(font);
        for (;;) {
            draw_frame();
            toggle_cursor(font);
            wait_click();
            toggle_cursor(font);
            const InputState& in = input_state();
            if (fresh_press(kButtonRight)) {
                save_scratch_text();
                return 1;
            }
            if (fresh_press(kButtonLeft)) break;
            if (in.key_hit) {
                take_key(font, in.key);
                redraw(font);
            }
        }
        save_scratch_text();
        if (inside_box(input_state().x, input_state().y)) {
            move_box(font);
        } else {
            drag_new_box();
        }
    }
}

int editor_first_line() {
    return editor.first_line;
}

// Without this the next run goes on at the old place, as set_up only limits the cursor to the text
// length.
void reset_editor_position() {
    editor.cursor = 0;
    editor.first_line = 0;
}

}  // namespace kx
