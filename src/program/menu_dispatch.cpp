// The command behind every pull-down item: one table row per menu, indexed by the item's place
// in its menu's list (not its place on the screen).
#include <array>
#include <string>

#include "assembly/assembly.h"
#include "base/config_dialog.h"
#include "color/screen/palette_screen.h"
#include "files/menus/browse_flics.h"
#include "files/menus/files_panel.h"
#include "flic/frames/frames.h"
#include "files/menus/file_types.h"
#include "flic/temp/flic_commands.h"
#include "flic/temp/temp_flic.h"
#include "input/macro.h"
#include "paint/cel/cel.h"
#include "paint/cel/cel_commands.h"
#include "paint/cel/cel_move.h"
#include "paint/cel/cel_transform.h"
#include "paint/trace/trace.h"
#include "program/grid_paste.h"
#include "program/pic_commands.h"
#include "program/program.h"
#include "time/effects/effects.h"
#include "time/optics/optics.h"
#include "ui/menus/menu_commands.h"
#include "ui/menus/pull_menu.h"
#include "ui/panels/frames_panel.h"
#include "ui/panels/tool_panels.h"
#include "ui/view/grid.h"
#include "ui/view/info.h"
#include "ui/view/undo_hooks.h"
#include "ui/widgets/menus_shown.h"
#include "time/titling/titling_panel.h"

namespace kx {
namespace {

using ItemFn = void (*)();

// The tables below hold functions that take no arguments, so wrappers like this one fill them in.
void tools_menu() { tools_panel(-1); }
void inks_menu() { inks_panel(-1); }
// The steps of the old flic cannot be taken back in the new one.
void new_flic() {
    // If flic_new returns false the undo steps are kept.
    if (flic_new()) clear_undo_history();
}
void reset_flic() {
    if (flic_reset()) clear_undo_history();
}
// Holds a separator's place in the list, so that the items after it keep their numbers:
// quit_prompt is item 10 of its menu only because both separators are counted. It also lets
// pull_dispatch call an entry without testing for null.
void separator() {}
void next_blue_item() { next_blue(); }
void insert_tween_item() { insert_tween(); }
void clip_changes_item() { clip_changes(); }
void repeat_changes_item() { repeat_changes(); }
void macro_files() { files_panel(kFileTypeRecord); }
void record_menu() { macro_menu(temp_frames(), macro_files); }

// The position in each of these arrays is the item number. The size must match the entries: too
// many do not compile, but too few leave null pointers at the end, which pull_dispatch would call.
constexpr std::array<ItemFn, 11> kKinetra{about_box, separator, browse_flics_cmd, frames_menu,
                                          optics_screen, palette_screen, tools_menu, inks_menu,
                                          titling_panel, separator, quit_prompt};
// save_backwards_cmd is item 4 and effects_menu item 5, the list order, though the screen shows
// them the other way round.
constexpr std::array<ItemFn, 7> kFlic{new_flic, reset_flic, composite_cmd,   join_cmd,
                                      save_backwards_cmd, effects_menu, flic_files_menu};
constexpr std::array<ItemFn, 6> kPic{pic_clear, pic_restore, pic_apply_ink,
                                     pic_separate, pic_view, picture_files_menu};
constexpr std::array<ItemFn, 5> kSwap{swap_clip, swap_trade, swap_paste, swap_view, swap_release};
constexpr std::array<ItemFn, 11> kCel{cel_clip,    cel_get,     cel_move, cel_paste,
                                      cel_below,   cel_stretch, cel_turn, cel_one_color,
                                      cel_options, cel_release, cel_files_menu};
constexpr std::array<ItemFn, 10> kTrace{blue_frame,          unblue_frame,      next_blue_item,
                                        insert_tween_item,   erase_guides,      clip_changes_item,
                                        repeat_changes_item, segment_loop,      segment_flip,
                                        flip_five};
constexpr std::array<ItemFn, 6> kExtra{mask_menu,           grid_menu,        record_menu,
                                       settings_files_menu, configure_dialog, info_box};

// Gives arrays of different lengths one common type, so that they can sit together in kMenus.
struct MenuRow {
    const ItemFn* items;
    int count;
};
// Takes the array by reference because the row keeps a pointer into it; the arrays above are
// constants with static storage, so that pointer stays good.
template <size_t N>
constexpr MenuRow row(const std::array<ItemFn, N>& items) {
    return {items.data(), int(N)};
}
// Indexed by menu number, 0 to 6, so the order must follow the kMenu constants: kSwap at 3 comes
// before kCel at 4.
constexpr std::array<MenuRow, 7> kMenus{row(kKinetra), row(kFlic), row(kPic),  row(kSwap),
                                        row(kCel),     row(kTrace), row(kExtra)};

}  // namespace

void run_menu_choice() {
    // Read before hide_menus, so the choice is already held in a local copy when the menus come
    // off and the command runs.
    MenuChoice choice = pull_choice();
    hide_menus();
    pull_dispatch(choice.menu, choice.item);
    // After a confirmed quit the machine is already restored; nothing more is drawn.
    if (!leaving()) show_menus();
}

void pull_dispatch(int menu, int item) {
    // Negative numbers are turned away before the cast to size_t, which would make them huge
    // indexes.
    if (menu < 0 || menu >= int(kMenus.size())) return;
    const MenuRow& r = kMenus[size_t(menu)];
    // The limit is the chosen menu's own count: kSwap has 5 entries, so item 4 runs swap_release
    // and item 5 runs nothing.
    if (item < 0 || item >= r.count) return;
    r.items[item]();
}

}  // namespace kx
