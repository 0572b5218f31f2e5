// The browser's screen: a grid of twelve cells over the top 150 lines with a scroll bar at the
// left, and a panel below with the actions, the chosen name and its thumbnail, the drives and
// the directory. The list scrolls a row of four entries at a time.
#include "files/menus/browse_flics.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <string_view>
#include <vector>

#include "base/drives.h"
#include "base/file_messages.h"
#include "base/file_services.h"
#include "base/lists.h"
#include "base/settings.h"
#include "color/menu_colors.h"
#include "files/menus/browse_thumbnail.h"
#include "files/menus/file_commands.h"
#include "files/menus/file_selector.h"
#include "files/menus/selector_names.h"
#include "files/parking.h"
#include "flic/temp/temp_flic.h"
#include "input/input.h"
#include "platform/platform.h"
#include "raster/pixel_ops.h"
#include "raster/screen.h"
#include "ui/dialogs/scroll_list.h"
#include "ui/text/menu_font.h"
#include "ui/view/overlay.h"
#include "ui/view/zoom.h"
#include "ui/widgets/handlers.h"
#include "ui/widgets/menu_text.h"
#include "ui/widgets/panel.h"

namespace kx {
namespace {

// ---- Geometry -------------------------------------------------------------------------------

constexpr int kColumns = 4;
constexpr int kRows = 3;
constexpr int kCells = kColumns * kRows;
constexpr int kGridX = 20;
constexpr int kColumnStep = 77;
constexpr int kRowStep = 50;
constexpr int kCellW = 67;      // the outline from x to x + 66
constexpr int kCellH = 43;      // and from y to y + 42
constexpr int kNameChars = 11;  // what fits under a cell
constexpr int kPanelY = 150;
constexpr int kScrollX = 12;  // the rows moved by a scroll start right of the scroll bar
constexpr int kThumbFrameX = 103;
constexpr int kThumbFrameY = 156;
constexpr int kDriveButtons = 12;
constexpr uint32_t kDoubleClickJiffies = 30;
constexpr uint16_t kEnterKey = 13;

enum Action : int16_t { kLoad = 0, kView = 1, kInfo = 2, kDelete = 3 };

int cell_x(int cell) {
    return kGridX + kColumnStep * (cell % kColumns);
}
int cell_y(int cell) {
    return kRowStep * (cell / kColumns);
}

// ---- State of the open browser --------------------------------------------------------------

std::string dir;
// The entries as the file selector lists them; a deleted entry keeps its place with no name.
std::vector<std::string> entries;
// One node per row of four entries, for the scroll bar, which counts and moves in rows.
std::vector<NameNode> rows;
ListState list{};
int shown_top = 0;  // the row at the top of the grid as it is drawn now
std::string chosen_name;
std::string chosen_path;
int chosen_entry = -1;  // the chosen file's place in `entries`; -1 once the list changed
int16_t action = kLoad;
const Var16 action_var{&action};
bool loaded = false;
std::string title_text;
std::string first_label;
std::array<std::array<char, 2>, kDriveButtons> drive_labels{};

int first_visible() {
    return kColumns * list.top;
}

void see_grid(Button* b);
void grid_click(Button* b);
void see_chosen(Button* b);
void see_chosen_thumb(Button* b);
void see_path(Button* b);
void action_click(Button* b);
void ok_click(Button*);
void cancel_click(Button*);
void drive_click(Button* b);
void root_click(Button*);
void parent_click(Button*);
void show_scrolled(ListState& s);

Button b_grid{.x = kGridX - 2,
              .y = 0,
              .w = 319 - (kGridX - 2),
              .h = kPanelY - 2,
              .see = see_grid,
              .feel = grid_click};
Button b_down{.next = &b_grid,
              .x = 0,
              .y = 136,
              .w = 11,
              .h = 10,
              .data = &list,
              .see = see_list_down,
              .feel = feel_list_down};
Button b_bar{.next = &b_down,
             .x = 1,
             .y = 12,
             .w = 9,
             .h = 121,
             .see = see_scroll_bar,
             .feel = feel_scroll_bar};
Button b_up{.next = &b_bar,
            .x = 0,
            .y = 0,
            .w = 11,
            .h = 10,
            .data = &list,
            .see = see_list_up,
            .feel = feel_list_up};
Button b_path{.next = &b_up, .x = 206, .y = 184, .w = 112, .h = 10, .see = see_path};
Button b_path_label{
    .next = &b_path, .x = 174, .y = 185, .w = 28, .h = 8, .label = "path", .see = see_label};
Button b_parent{.next = &b_path_label,
                .x = 174,
                .y = 173,
                .w = 13,
                .h = 8,
                .label = "..",
                .see = see_button,
                .feel = parent_click,
                .key = '.'};
Button b_root{.next = &b_parent,
              .x = 190,
              .y = 173,
              .w = 13,
              .h = 8,
              .label = "\\",
              .see = see_button,
              .feel = root_click,
              .key = '\\'};
std::array<Button, kDriveButtons> drive_buttons{};
Button b_drive_label{.x = 174, .y = 164, .w = 28, .h = 8, .label = "drive", .see = see_label};
Button b_thumb{.next = &b_drive_label,
               .x = kThumbFrameX,
               .y = kThumbFrameY,
               .w = kCellW - 1,
               .h = kCellH - 1,
               .see = see_chosen_thumb};
Button b_chosen{.next = &b_thumb, .x = 174, .y = 152, .w = 52, .h = 9, .see = see_chosen};
Button b_cancel{.next = &b_chosen,
                .x = 52,
                .y = 181,
                .w = 44,
                .h = 16,
                .label = "cancel",
                .see = see_rounded,
                .feel = cancel_click};
Button b_ok{.next = &b_cancel,
            .x = 52,
            .y = 162,
            .w = 44,
            .h = 15,
            .label = "ok",
            .see = see_rounded,
            .feel = ok_click,
            .key = kEnterKey};
Button b_delete{.next = &b_ok,
                .x = 4,
                .y = 189,
                .w = 44,
                .h = 8,
                .label = "delete",
                .see = see_button,
                .feel = action_click,
                .group = &action_var,
                .identity = kDelete};
Button b_info{.next = &b_delete,
              .x = 4,
              .y = 180,
              .w = 44,
              .h = 8,
              .label = "info",
              .see = see_button,
              .feel = action_click,
              .group = &action_var,
              .identity = kInfo};
Button b_view{.next = &b_info,
              .x = 4,
              .y = 171,
              .w = 44,
              .h = 8,
              .label = "view",
              .see = see_button,
              .feel = action_click,
              .group = &action_var,
              .identity = kView};
Button b_load{.next = &b_view,
              .x = 4,
              .y = 162,
              .w = 44,
              .h = 8,
              .see = see_button,
              .feel = action_click,
              .group = &action_var,
              .identity = kLoad};
Button b_title{.next = &b_load, .x = 4, .y = 152, .w = 92, .h = 8, .see = see_title};
Button b_panel{
    .next = &b_title, .x = 0, .y = kPanelY, .w = 319, .h = 199 - kPanelY, .see = see_group};
Button root{.children = &b_panel, .x = 0, .y = 0, .w = 319, .h = 199, .see = see_fill0};

// ---- Cells ----------------------------------------------------------------------------------

std::string entry_path(const std::string& name) {
    return dir_enter(dir, name);
}

void outline_cell(int cell, uint8_t colour) {
    const int x = cell_x(cell), y = cell_y(cell);
    rect_outline(colour, x, y, x + kCellW, y + kCellH);
}

void clear_cell(int cell) {
    fill_rect(display_screen.pixels, cell_x(cell) - 2, cell_y(cell), 71, 49, menu_color(0));
    outline_cell(cell, menu_color(2));
}

// The name under a cell, without the ".FLI" of a file, centred on the thumbnail.
void draw_cell_name(int cell, const std::string& entry) {
    std::string text = selector_entry_is_dir(entry.c_str()) ? entry : name_without_extension(entry);
    text.resize(std::min(text.size(), size_t(kNameChars)));
    const int x = cell_x(cell) + (65 - kMenuCharWidth * int(text.size())) / 2;
    draw_menu_text(text, x, cell_y(cell) + kCellH - 1, menu_color(2));
}

// A cell past the end of the list or of a deleted entry stays empty.
void draw_cell(int cell) {
    clear_cell(cell);
    const size_t entry = size_t(first_visible() + cell);
    if (entry >= entries.size() || entries[entry].empty()) return;
    const std::string& name = entries[entry];
    if (!selector_entry_is_dir(name.c_str())) {
        flic_thumbnail(cell_x(cell) + 1, cell_y(cell) + 1, entry_path(name));
    }
    draw_cell_name(cell, name);
}

void draw_cells(int first, int end) {
    for (int cell = first; cell < end; ++cell) draw_cell(cell);
}

void see_grid(Button*) {
    shown_top = list.top;
    draw_cells(0, kCells);
}

// Scrolling down by one row moves the two lower rows up on the display and draws only the
// new bottom row; any other move draws the grid again.
void show_scrolled(ListState& s) {
    if (s.top == shown_top + 1) {
        const int width = kPictureWidth - kScrollX;
        for (int y = kRowStep; y < kRowStep * kRows; ++y) {
            uint8_t* row = display_screen.pixels + y * kPictureWidth + kScrollX;
            std::memmove(row - kRowStep * kPictureWidth, row, size_t(width));
        }
        shown_top = s.top;
        draw_cells(kCells - kColumns, kCells);
    } else {
        see_grid(&b_grid);
    }
    redraw(&b_bar);
}

// ---- The list -------------------------------------------------------------------------------

void build_list(int top_row) {
    entries.clear();
    NameNode* names = selector_list_build(dir, "*.FLI");
    for (const NameNode* n = names; n; n = n->next) entries.emplace_back(n->name);
    named_list_free(names);
    rows.assign((entries.size() + kColumns - 1) / kColumns, NameNode{nullptr, ""});
    for (size_t i = 0; i + 1 < rows.size(); ++i) rows[i].next = &rows[i + 1];
    list = ListState{};
    list.top = int16_t(top_row);
    list_init(list, rows.empty() ? nullptr : rows.data(), &b_bar, &b_grid, kRows, show_scrolled);
    chosen_entry = -1;
}

// ---- The directory --------------------------------------------------------------------------

// Deliberate: a directory whose path does not fit the Settings record's field is refused with
// a message, as the file selector refuses it, instead of being cut short.
bool refuse_long(const std::string& d) {
    if (dir_fits(d)) return false;
    continue_box({"Directory path too long:", d});
    return true;
}

void adopt_current_dir() {
    std::string d;
    if (!current_dir(d)) return;
    if (refuse_long(d)) {
        d = dir_root(d);
        change_dir(d);
    }
    dir = d;
    settings.set(field::current_dir, dir);
}

void show_directory() {
    adopt_current_dir();
    build_list(0);
    redraw(&b_path);
    see_grid(&b_grid);
    redraw(&b_bar);
}

void enter_directory(const std::string& d) {
    if (refuse_long(d) || !change_dir(d)) return;
    show_directory();
}

void root_click(Button*) {
    enter_directory(dir_root(dir));
}
void parent_click(Button*) {
    enter_directory(dir_parent(dir));
}
void drive_click(Button* b) {
    if (select_drive(b->identity)) show_directory();
}

void see_path(Button* b) {
    fill_rect(display_screen.pixels, b->x, b->y, b->w + 1, b->h + 1, menu_color(2));
    const size_t fits = size_t((b->w - 2) / kMenuCharWidth);
    draw_menu_text(std::string_view(dir).substr(0, fits), b->x + 2, b->y + 2, menu_color(0));
}

// Drives "a" to "l"; one not present is drawn disabled and takes no clicks.
void set_up_drive_buttons() {
    const DriveList& drives = drive_list();
    for (int i = 0; i < kDriveButtons; ++i) {
        Button& b = drive_buttons[size_t(i)];
        drive_labels[size_t(i)] = {char('a' + i), '\0'};
        b = Button{.x = int16_t(206 + 19 * (i % 6)),
                   .y = int16_t(164 + 9 * (i / 6)),
                   .w = 15,
                   .h = 8,
                   .label = drive_labels[size_t(i)].data(),
                   .see = see_button,
                   .feel = drive_click,
                   .identity = int16_t(i)};
        b.disabled = std::find(drives.drives.begin(), drives.drives.begin() + drives.count,
                               uint8_t(i)) == drives.drives.begin() + drives.count;
        b.next = i + 1 < kDriveButtons ? &drive_buttons[size_t(i + 1)] : &b_root;
    }
    b_drive_label.next = &drive_buttons[0];
}

// ---- The chosen file ------------------------------------------------------------------------

void see_chosen(Button* b) {
    fill_rect(display_screen.pixels, b->x, b->y, b->w + 1, b->h + 1, menu_color(2));
    rect_outline(menu_color(1), b->x, b->y, b->x + b->w + 1, b->y + b->h + 1);
    draw_menu_text(chosen_name.substr(0, 8), b->x + 2, b->y + 2, menu_color(0));
}

void see_chosen_thumb(Button* b) {
    fill_rect(display_screen.pixels, b->x, b->y, b->w + 1, b->h + 1, menu_color(0));
    rect_outline(menu_color(2), b->x, b->y, b->x + b->w + 1, b->y + b->h + 1);
    if (!chosen_path.empty()) flic_thumbnail(b->x + 1, b->y + 1, chosen_path);
}

void show_chosen() {
    redraw(&b_chosen);
    redraw(&b_thumb);
}

void choose(size_t entry) {
    chosen_name = name_without_extension(entries[entry]);
    chosen_path = entry_path(entries[entry]);
    chosen_entry = int(entry);
    show_chosen();
}

void forget_chosen() {
    chosen_name.clear();
    chosen_path.clear();
    chosen_entry = -1;
    show_chosen();
}

// ---- Actions --------------------------------------------------------------------------------

void view_chosen() {
    if (!park_picture()) return;
    flic_view(chosen_path);
    unpark_picture();
    show_palette();
}

void delete_chosen() {
    if (!ask_delete(chosen_path)) return;
    if (!file_delete(chosen_path)) {
        msg_cant_find(chosen_path);
        return;
    }
    const int cell = chosen_entry - first_visible();
    if (chosen_entry >= 0) entries[size_t(chosen_entry)].clear();
    if (cell >= 0 && cell < kCells) clear_cell(cell);
    forget_chosen();
}

// Deliberate: with no name chosen (none yet, or the one chosen was deleted) nothing is done,
// so a delete happens once and nothing is loaded or played without a name.
void take_action() {
    if (chosen_path.empty()) return;
    switch (action) {
        case kLoad:
            loaded = true;
            modal_close();
            break;
        case kView:
            view_chosen();
            break;
        case kInfo:
            flic_info(chosen_path);
            break;
        case kDelete:
            delete_chosen();
            break;
        default:
            break;
    }
}

void action_click(Button* b) {
    group_unmark(&root, &action_var);
    action = b->identity;
    group_mark(&root, &action_var);
}

void ok_click(Button*) {
    take_action();
}

void cancel_click(Button*) {
    modal_cancel();
}

// ---- A click in the grid --------------------------------------------------------------------

// The cell under the display position, or -1 outside the grid.
int cell_at(int x, int y) {
    if (x < kGridX - 2 || y < 0 || y >= kRowStep * kRows) return -1;
    const int column = std::min((x - kGridX) / kColumnStep, kColumns - 1);
    return y / kRowStep * kColumns + std::max(column, 0);
}

// A second press on the same cell within 30 jiffies takes the action; after one that does not
// close the browser the watching goes on. Any other press or key ends the watching and is left
// for the panel, so a click on a button right after choosing is not lost.
void watch_for_second_press(int cell) {
    const InputState& in = input_state();
    uint32_t until = jiffies() + kDoubleClickJiffies;
    while (!jiffies_reached(until) && !quit_requested()) {
        poll_n(1);
        const bool on_cell = cell_at(in.screen_x, in.screen_y) == cell;
        if (on_cell && fresh_press(kButtonLeft)) {
            take_action();
            if (loaded || chosen_path.empty()) return;
            until = jiffies() + kDoubleClickJiffies;
            continue;
        }
        if (in.key_hit || fresh_press(kButtonLeft) || fresh_press(kButtonRight)) {
            skip_next_poll();
            return;
        }
        if (!on_cell) return;
    }
}

void grid_click(Button*) {
    const InputState& in = input_state();
    const int cell = cell_at(in.screen_x, in.screen_y);
    if (cell < 0) return;
    const size_t entry = size_t(first_visible() + cell);
    // Deliberate: an empty cell and a deleted entry take no click, so nothing past the end of
    // the list is chosen and a deleted file cannot be chosen again.
    if (entry >= entries.size() || entries[entry].empty()) return;
    outline_cell(cell, menu_color(4));
    if (selector_entry_is_dir(entries[entry].c_str())) {
        enter_directory(entry_path(entries[entry]));
        return;
    }
    choose(entry);
    watch_for_second_press(cell);
    if (!loaded) outline_cell(cell, menu_color(2));
}

// ---- Opening and closing --------------------------------------------------------------------

void open_browser(const std::string& title, const std::string& label) {
    title_text = title;
    first_label = label;
    b_title.label = title_text.c_str();
    b_load.label = first_label.c_str();
    loaded = false;
    chosen_name.clear();
    chosen_path.clear();
    set_up_drive_buttons();
    adopt_current_dir();
    build_list(file_list_position() / kColumns);
    write_color_cube(render_screen->cmap);
    show_palette();
    load_menu_colors();
    draw_panel(&root);
    redraw(&b_bar);
}

void close_browser() {
    set_file_list_position(first_visible());
    entries.clear();
    rows.clear();
    list = ListState{};
    b_title.label = nullptr;
    b_load.label = nullptr;
}

}  // namespace

bool browse_flics(const std::string& title, const std::string& first_action, std::string* path) {
    const bool zoom_was_on = zoom_release_buffer();
    park_all();
    save_undo();
    open_browser(title, first_action);
    run_modal(&root, wait_click, nullptr, false, false);
    const bool chosen = loaded;
    if (chosen) *path = chosen_path;
    close_browser();
    restore_undo();
    show_palette();
    unpark_all();
    if (zoom_was_on) zoom_restore_buffer();
    return chosen;
}

void browse_flics_cmd() {
    std::string path;
    if (!browse_flics("Browse Flics", "Load", &path)) return;
    if (flic_load_file(path)) temp_forget_cache();
}

}  // namespace kx
