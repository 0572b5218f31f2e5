#include "files/menus/file_selector.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "base/drives.h"
#include "base/lists.h"
#include "base/messages.h"
#include "base/settings.h"
#include "files/menus/selector_names.h"
#include "input/input.h"
#include "ui/dialogs/list_keys.h"
#include "ui/dialogs/scroll_list.h"
#include "ui/dialogs/text_field.h"
#include "ui/view/zoom.h"
#include "ui/widgets/handlers.h"
#include "ui/widgets/panel.h"

namespace kx {
namespace {

inline constexpr int kDriveButtons = 14;
inline constexpr int kDriveColumns = 4;
inline constexpr size_t kWildcardChars = 12;  // "*.*" or an eight-and-three pattern
inline constexpr uint32_t kDoubleClickJiffies = 30;
inline constexpr uint16_t kEnterKey = 13;

// ---- State kept between uses ----------------------------------------------------------------

int list_position = 0;

// ---- State of the open selector -------------------------------------------------------------

std::array<char, kSelectorDirChars + 1> dir_text{};
std::array<char, kSelectorNameChars + 1> name_text{};
std::array<char, kWildcardChars + 1> wild_text{};
std::string extension;
std::string chosen_path;
bool accepted = false;
NameNode* entries = nullptr;
ListState list_state{};
// The file entry clicked last and when, for the double click.
std::string last_clicked;
uint32_t last_click_time = 0;
std::array<std::array<char, 3>, kDriveButtons> drive_labels{};

void name_click(Button* b);
void dir_click(Button* b);
void wildcard_click(Button* b);
void wildcard_toggle(Button*);
void list_click(Button* b);
void root_click(Button*);
void parent_click(Button*);
void drive_click(Button* b);
void plus_click(Button*);
void ok_click(Button*);
void cancel_click(Button*);

// The list moves with the arrow keys, Page Up, Page Down, Home and End: from a field being
// edited the keys it has no use for, from the buttons below the rest.
void move_list(uint16_t key) {
    list_key(list_state, key);
}
void move_list_click(Button*) {
    move_list(input_state().key);
}

TextField name_field{
    2, 2, 29, int16_t(kSelectorNameChars), 0, name_text.data(), nullptr, 0, 0, move_list};
TextField dir_field{
    2, 2, 29, int16_t(kSelectorDirChars), 0, dir_text.data(), nullptr, 0, 0, move_list};
TextField wild_field{2, 2, 12, int16_t(kWildcardChars), 0, wild_text.data(), nullptr, 0, 0,
                     move_list};

Button b_cancel{.x = 268,
                .y = 170,
                .w = 46,
                .h = 10,
                .label = "Cancel",
                .see = see_rounded,
                .feel = cancel_click};
// "OK" follows "+" so that Enter, the key of both, reaches "OK" first: keys are tried from the
// last sibling back.
Button b_ok{.next = &b_cancel,
            .x = 226,
            .y = 170,
            .w = 36,
            .h = 10,
            .label = "OK",
            .see = see_rounded,
            .feel = ok_click,
            .key = kEnterKey};
Button b_plus{.next = &b_ok,
              .x = 200,
              .y = 170,
              .w = 20,
              .h = 10,
              .label = "+",
              .see = see_rounded,
              .feel = plus_click,
              .key = kEnterKey};
std::array<Button, kDriveButtons> drive_buttons{};
Button b_parent{.x = 262,
                .y = 143,
                .w = 16,
                .h = 9,
                .label = "..",
                .see = see_button,
                .feel = parent_click,
                .key = '.'};
Button b_root{.next = &b_parent,
              .x = 242,
              .y = 143,
              .w = 16,
              .h = 9,
              .label = "\\",
              .see = see_button,
              .feel = root_click,
              .key = '\\'};
Button b_wild{.next = &b_root,
              .x = 156,
              .y = 142,
              .w = 80,
              .h = 11,
              .data = &wild_field,
              .see = see_text_field,
              .feel = wildcard_click};
Button b_wild_label{.next = &b_wild,
                    .x = 96,
                    .y = 143,
                    .w = 56,
                    .h = 9,
                    .label = "Wildcard:",
                    .see = see_button,
                    .feel = wildcard_toggle,
                    .key = '*'};
Button b_dir{.next = &b_wild_label,
             .x = 132,
             .y = 129,
             .w = 183,
             .h = 11,
             .data = &dir_field,
             .see = see_text_field,
             .feel = dir_click};
Button b_dir_label{
    .next = &b_dir, .x = 96, .y = 131, .w = 34, .h = 8, .label = "Dir:", .see = see_label};
Button b_name{.next = &b_dir_label,
              .x = 132,
              .y = 116,
              .w = 183,
              .h = 11,
              .data = &name_field,
              .see = see_text_field,
              .feel = name_click};
Button b_name_label{
    .next = &b_name, .x = 96, .y = 118, .w = 34, .h = 8, .label = "File:", .see = see_label};
Button b_list{.next = &b_name_label,
              .x = 16,
              .y = 115,
              .w = 74,
              .h = 82,
              .see = see_list,
              .feel = list_click};
Button b_down{.next = &b_list,
              .x = 4,
              .y = 188,
              .w = 9,
              .h = 8,
              .data = &list_state,
              .see = see_list_down,
              .feel = feel_list_down};
Button b_bar{.next = &b_down,
             .x = 4,
             .y = 126,
             .w = 9,
             .h = 60,
             .see = see_scroll_bar,
             .feel = feel_scroll_bar};
Button b_up{.next = &b_bar,
            .x = 4,
            .y = 116,
            .w = 9,
            .h = 8,
            .data = &list_state,
            .see = see_list_up,
            .feel = feel_list_up};
Button b_title{.next = &b_up, .x = 4, .y = 105, .w = 311, .h = 8, .see = see_title};
// The list's keys, on a corner of the title, which takes the clicks there; linked before the
// title when the selector opens.
std::array<Button, kListKeys.size()> list_key_buttons{};
Button selector_root{.children = &b_title, .x = 0, .y = 103, .w = 319, .h = 96, .see = see_group};

// ---- The list -------------------------------------------------------------------------------

void show_list() {
    list_refresh(&b_bar, &b_list);
}

// Reads the directory's entries again; `top` is the first one shown.
void build_list(int top) {
    named_list_free(entries);
    entries = selector_list_build(dir_text.data(), wild_text.data());
    list_state.top = int16_t(top);
    list_init(list_state, entries, &b_bar, &b_list, list_lines(b_list.h), nullptr);
    last_clicked.clear();
}

void rebuild_and_show() {
    build_list(0);
    show_list();
}

// ---- The directory --------------------------------------------------------------------------

void set_field(Button* field, const std::string& text) {
    text_field_set(text.c_str(), field);
}

void set_directory(const std::string& dir) {
    set_field(&b_dir, dir);
    settings.set(field::current_dir, dir);
}

// Deliberate: a directory whose path does not fit the Settings record's field is refused with
// a message instead of being cut short or written past the field.
bool refuse_long(const std::string& dir) {
    if (dir_fits(dir)) return false;
    continue_box({"Directory path too long:", dir});
    return true;
}

// The directory field takes the current directory of the current drive. One that is too long
// to keep is left for the root of its drive. The field is not drawn here: the selector may not
// be on the display yet.
void adopt_current_dir() {
    std::string dir;
    if (!current_dir(dir)) return;
    if (refuse_long(dir)) {
        dir = dir_root(dir);
        change_dir(dir);
    }
    set_directory(dir);
}

void show_current_dir() {
    adopt_current_dir();
    redraw(&b_dir);
}

// Enters the directory when its path fits and it can be entered; the list follows.
bool enter_directory(const std::string& dir) {
    if (refuse_long(dir) || !change_dir(dir)) return false;
    show_current_dir();
    rebuild_and_show();
    return true;
}

// ---- Accepting ------------------------------------------------------------------------------

// The directory part of a path: everything before its last backslash, or its drive.
std::string directory_of(const std::string& path) {
    const size_t cut = path.rfind('\\');
    if (cut != std::string::npos) return path.substr(0, cut);
    return path.size() >= 2 && path[1] == ':' ? path.substr(0, 2) : std::string();
}

void accept() {
    std::string name = name_text.data();
    if (name.empty()) return;
    const std::string path = accepted_path(dir_text.data(), &name, extension);
    // Deliberate: a name typed with its own drive and directory is held to the same bound as
    // the directory field, since the directory it names may be kept in a fixed-length field.
    if (refuse_long(directory_of(path))) return;
    chosen_path = path;
    settings.set(field::file_name, name);
    accepted = true;
    modal_close();
}

// ---- The click handlers ---------------------------------------------------------------------

void name_click(Button* b) {
    if (edit_text_field(b)) accept();
}

// An edited directory that cannot be entered stays open for correction; one left by a press
// elsewhere goes back to the directory the selector is in.
void dir_click(Button* b) {
    for (;;) {
        const bool entered = edit_text_field(b) != 0;
        const std::string dir = dir_trimmed(dir_text.data());
        if (enter_directory(dir)) return;
        if (!entered) {
            show_current_dir();
            return;
        }
        set_field(b, dir);
        redraw(b);
    }
}

void wildcard_click(Button* b) {
    edit_text_field(b);
    rebuild_and_show();
}

void wildcard_toggle(Button*) {
    const std::string typed = "*" + extension;
    set_field(&b_wild, std::strcmp(wild_text.data(), "*.*") == 0 ? typed : "*.*");
    redraw(&b_wild);
    rebuild_and_show();
}

void list_click(Button* b) {
    const uint32_t now = jiffies();
    NameNode* node = list_pick(b);
    if (!node) return;
    if (selector_entry_is_dir(node->name)) {
        enter_directory(dir_enter(dir_text.data(), node->name));
        return;
    }
    const bool again = same_file_name(node->name, last_clicked.c_str()) &&
                       now - last_click_time <= kDoubleClickJiffies;
    last_clicked = node->name;
    last_click_time = now;
    set_field(&b_name, node->name);
    redraw(&b_name);
    if (again) accept();
}

void root_click(Button*) {
    enter_directory(dir_root(dir_text.data()));
}

void parent_click(Button*) {
    enter_directory(dir_parent(dir_text.data()));
}

void drive_click(Button* b) {
    if (!select_drive(b->identity)) return;
    show_current_dir();
    rebuild_and_show();
}

void plus_click(Button*) {
    std::string next;
    if (!next_series_name(name_text.data(), &next)) {
        continue_box({"Can't number past:", name_text.data()});
        return;
    }
    set_field(&b_name, next);
    redraw(&b_name);
    accept();
}

void ok_click(Button*) {
    accept();
}

void cancel_click(Button*) {
    modal_cancel();
}

// ---- Building the dialog --------------------------------------------------------------------

// Buttons beyond the drives present draw nothing and take neither clicks nor keys. A drive
// button shows the letter of the drive it selects.
void set_up_drive_buttons() {
    const DriveList& drives = drive_list();
    for (int i = 0; i < kDriveButtons; ++i) {
        Button& b = drive_buttons[size_t(i)];
        b = Button{.x = int16_t(96 + 22 * (i % kDriveColumns)),
                   .y = int16_t(157 + 10 * (i / kDriveColumns)),
                   .w = 18,
                   .h = 8};
        b.next = i + 1 < kDriveButtons ? &drive_buttons[size_t(i + 1)] : &b_plus;
        if (i >= drives.count) continue;
        const int drive = drives.drives[size_t(i)];
        const char letter = char('A' + drive);
        drive_labels[size_t(i)] = {letter, ':', '\0'};
        b.label = drive_labels[size_t(i)].data();
        b.see = see_button;
        b.feel = drive_click;
        b.identity = int16_t(drive);
        // Deliberate: a drive button answers the key of the letter it shows, so "c" selects C:
        // whichever drives come before it.
        b.key = uint16_t(letter - 'A' + 'a');
    }
    b_parent.next = &drive_buttons[0];
}

void set_up_list_key_buttons() {
    for (size_t i = 0; i < list_key_buttons.size(); ++i) {
        Button* next = i + 1 < list_key_buttons.size() ? &list_key_buttons[i + 1] : &b_title;
        list_key_buttons[i] =
            Button{.next = next, .x = 4, .y = 105, .feel = move_list_click, .key = kListKeys[i]};
    }
    selector_root.children = &list_key_buttons[0];
}

void open_selector(const std::string& prompt) {
    accepted = false;
    chosen_path.clear();
    b_title.label = prompt.c_str();
    set_up_list_key_buttons();
    set_up_drive_buttons();
    adopt_current_dir();
    set_field(&b_wild, "*" + extension);
    set_field(&b_name, name_without_extension(settings.get(field::file_name)) + extension);
    build_list(list_position);
}

void close_selector() {
    list_position = list_state.top;
    named_list_free(entries);
    entries = nullptr;
    list_state = ListState{};
    b_title.label = nullptr;
}

}  // namespace

bool file_select(const std::string& prompt, const std::string& default_extension,
                 std::string* path) {
    zoom_suspend();
    extension = default_extension;
    open_selector(prompt);
    const ModalStart start{name_click, &b_name};
    run_modal(&selector_root, wait_click, &start, true, false);
    close_selector();
    zoom_resume();
    if (accepted) *path = chosen_path;
    return accepted;
}

int file_list_position() {
    return list_position;
}

void set_file_list_position(int first_shown) {
    list_position = std::max(first_shown, 0);
}

}  // namespace kx
