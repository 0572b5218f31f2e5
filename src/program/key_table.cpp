// The keyboard shortcuts of the main loop. A key first goes to the menu letters and the control
// panel's key equivalents; what they leave is looked up here by its character, and when the
// character means nothing, by its whole 16-bit code. The undo history's keys come last.
#include <array>

#include "color/screen/palette_screen.h"
#include "files/menus/file_commands.h"
#include "files/parking.h"
#include "flic/frames/frames.h"
#include "flic/temp/flic_commands.h"
#include "flic/temp/temp_flic.h"
#include "paint/cel/cel_commands.h"
#include "paint/cel/cel_move.h"
#include "program/history_keys.h"
#include "program/pic_commands.h"
#include "program/main_menu.h"
#include "program/program.h"
#include "base/program_state.h"
#include "base/settings.h"
#include "input/input.h"
#include "raster/screen.h"
#include "time/optics/optics.h"
#include "ui/view/info.h"
#include "ui/view/overlay.h"
#include "ui/view/undo_hooks.h"
#include "ui/menus/pull_menu.h"
#include "ui/panels/brush_button.h"
#include "ui/view/zoom.h"
#include "ui/widgets/menus_shown.h"
#include "ui/widgets/panel.h"

namespace kx {
namespace {

// Backspace exchanges the picture with the undo screen, so pressing it again re-does.
void undo_key() {
    swap_undo();
    show_palette();
    zoom_refresh();
    note_picture_changed();
}

// Writes everything out to the scratch files and reads it back, as the next run would.
void write_out_and_back() {
    zoom_suspend();
    park_everything();
    temp_write_header();
    temp_close();
    temp_reopen();
    unpark_everything();
    zoom_resume();
}

void new_flic_key() {
    if (flic_new()) clear_undo_history();
}
void first_frame_key() { frame_first(); }
void previous_frame_key() { frame_prev(); }
void next_frame_key() { frame_next(); }
void play_key() { frame_play(kPlayUntilStopped); }

void pick_up_color() {
    poll_with_cursor();
    const InputState& in = input_state();
    const Screen* picture = render_screen;
    if (in.x >= 0 && in.x < picture->width && in.y >= 0 && in.y < picture->height) {
        settings.set(field::ccolor, picture->pixels[in.y * picture->row_bytes + in.x]);
    }
    settings.set(field::cycle_draw, 0);
}

// The keys looked up by character (A to Z as a to z), each with what it does as the user would
// say it.
constexpr auto kCharKeys = std::to_array<KeyEntry>({
    {8, "undo", undo_key},
    {9, "cel clip", cel_clip},
    {13, "trace segment flip", segment_flip},
    {27, "cel get", cel_get},
    {' ', "menus on/off", toggle_menus},
    {'5', "trace flip five", flip_five},
    {'?', "extra info", info_box},
    {'@', "palette menu", palette_screen},
    {'`', "cel paste", cel_paste},
    {'b', "brush toggle", brush_toggle},
    {'l', "load a flic", flic_load_cmd},
    {'m', "cel move", cel_move},
    {'n', "new flic", new_flic_key},
    {'o', "optics menu", optics_screen},
    {'q', "quit", quit_prompt},
    {'u', "write out and read back", write_out_and_back},
    {'x', "clear picture", pic_clear},
    {'z', "zoom on/off", zoom_toggle},
});
static_assert(kCharKeys.size() == 18);

constexpr auto kCodeKeys = std::to_array<KeyEntry>({
    {0x3B00, "pick up colour", pick_up_color},  // F1
    {kKeyUp, "first frame", first_frame_key},
    {kKeyLeft, "previous frame", previous_frame_key},
    {kKeyRight, "next frame", next_frame_key},
    {kKeyDown, "play", play_key},
});
static_assert(kCodeKeys.size() == 5);

// The bar the menu letters answer to. With the menus off they still drop the program's boxes
// down, over the bare picture.
PullMenu* letters_bar() {
    return menus_toggled_on() ? shown_menu_bar() : program_menu_bar();
}

}  // namespace

const KeyEntry* find_key_entry(uint16_t key_code) {
    uint8_t ch = uint8_t(key_code);
    if (ch >= 'A' && ch <= 'Z') ch = uint8_t(ch - 'A' + 'a');
    for (const KeyEntry& entry : kCharKeys) {
        if (entry.key == ch) return &entry;
    }
    for (const KeyEntry& entry : kCodeKeys) {
        if (entry.key == key_code) return &entry;
    }
    return find_history_key(key_code);
}

void key_dispatch() {
    uint16_t key = input_state().key;
    update_disabled();
    int by_menu = menu_by_key(letters_bar(), key);
    if (by_menu == 1) {
        run_menu_choice();
        return;
    }
    if (by_menu == -1) return;  // the menu dropped down and took the key
    if (menus_toggled_on() && current_panel() && panel_key(current_panel())) return;
    const KeyEntry* entry = find_key_entry(key);
    hide_menus();
    if (entry) entry->action();
    // After a confirmed quit the machine is already restored; nothing more is drawn.
    if (!leaving()) show_menus();
}

}  // namespace kx
