// The program's menu tree, built once from the tables below: one row per item with its text,
// its row in the box, the command it runs and what it needs to be chosen.
#include "program/main_menu.h"

#include <array>
#include <cstddef>

#include "assembly/assembly.h"
#include "base/config_dialog.h"
#include "color/screen/palette_screen.h"
#include "files/menus/browse_flics.h"
#include "files/menus/file_types.h"
#include "files/menus/files_panel.h"
#include "flic/frames/frames.h"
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
#include "raster/screen.h"
#include "time/effects/effects.h"
#include "time/optics/optics.h"
#include "time/titling/titling_panel.h"
#include "ui/menus/menu_builder.h"
#include "ui/menus/menu_commands.h"
#include "ui/menus/pull_menu.h"
#include "ui/panels/frames_panel.h"
#include "ui/panels/tool_panels.h"
#include "ui/view/grid.h"
#include "ui/view/info.h"
#include "ui/view/undo_hooks.h"
#include "ui/widgets/menus_shown.h"

namespace kx {
namespace {

// The run column of kItems holds functions without arguments, so small wrappers like this one
// supply them.
void tools_menu() {
    tools_panel(-1);
}
void inks_menu() {
    inks_panel(-1);
}
// The steps of the old flic cannot be taken back in the new one.
void new_flic() {
    // The history goes only when flic_new returns true; otherwise the steps stay usable.
    if (flic_new()) clear_undo_history();
}
void reset_flic() {
    if (flic_reset()) clear_undo_history();
}
void next_blue_item() {
    next_blue();
}
void insert_tween_item() {
    insert_tween();
}
void clip_changes_item() {
    clip_changes();
}
void repeat_changes_item() {
    repeat_changes();
}
void macro_files() {
    files_panel(kFileTypeRecord);
}
void record_menu() {
    // The frame count is read each time the item runs, so it is the current one. macro_files is
    // handed over as a function and is not called here.
    macro_menu(temp_frames(), macro_files);
}

// What an item needs before it can be chosen; without it the item is greyed out.
enum class Need { nothing, cel, two_frames, swap_screen };

// Looks at the program's state at the moment of the call, so the answer can change from one
// pull-down to the next. With one frame Need::two_frames is missing, with two it is met;
// Need::nothing falls to the default and is never missing.
bool missing(Need need) {
    switch (need) {
        case Need::cel:
            return cel == nullptr;
        case Need::two_frames:
            return temp_frames() < 2;
        case Need::swap_screen:
            return swap_screen == nullptr;
        default:
            return false;
    }
}

// An item's number is not stored: it is the row's place among the rows of the same menu. A row
// that leaves out need gets Need::nothing and is never greyed out by update_disabled.
struct MainMenuItem {
    int menu;
    const char* text;
    int16_t row;    // inside the box
    void (*run)();  // null for a separator line
    Need need = Need::nothing;
};

// A title's place in this list is its menu number, so SWAP must stay at 3 and CEL at 4 to agree
// with kMenuSwap and kMenuCel.
constexpr auto kTitles = std::to_array<MenuTitleSpec>({
    {"KINETRA", 0, 50, 0, 89, 91},
    {"FLIC", 66, 46, -7, 77, 59},
    {"PIC", 114, 40, -13, 71, 51},
    {"SWAP", 240, 38, -19, 77, 43},
    {"CEL", 156, 36, -19, 71, 91},
    {"TRACE", 192, 42, -25, 107, 83},
    {"EXTRA", 282, 40, -39, 77, 51},
});
static_assert(kTitles.size() == kMenuCount);

// In list order, which is the dispatcher's numbering; the rows give the order on the screen.
constexpr auto kItems = std::to_array<MainMenuItem>({
    {kMenuKinetra, "ABOUT KINETRA", 1, about_box},
    {kMenuKinetra, "--------------", 9, nullptr},
    {kMenuKinetra, "BROWSE FLICS", 17, browse_flics_cmd},
    {kMenuKinetra, "FRAMES", 25, frames_menu},
    {kMenuKinetra, "OPTICS       O", 33, optics_screen},
    {kMenuKinetra, "PALETTE      @", 41, palette_screen},
    {kMenuKinetra, "DRAW TOOLS", 49, tools_menu},
    {kMenuKinetra, "INK TYPES", 57, inks_menu},
    {kMenuKinetra, "TITLING", 65, titling_panel},
    {kMenuKinetra, "--------------", 73, nullptr},
    {kMenuKinetra, "QUIT         Q", 81, quit_prompt},
    {kMenuFlic, "NEW        N", 1, new_flic},
    {kMenuFlic, "RESET", 9, reset_flic},
    {kMenuFlic, "COMPOSITE...", 17, composite_cmd},
    {kMenuFlic, "JOIN...", 25, join_cmd},
    // BACKWARDS... comes before EFFECTS... in the list but is shown below it.
    {kMenuFlic, "BACKWARDS...", 41, save_backwards_cmd},
    {kMenuFlic, "EFFECTS...", 33, effects_menu},
    {kMenuFlic, "FILES...  FF", 49, flic_files_menu},
    {kMenuPic, "CLEAR     X", 1, pic_clear},
    {kMenuPic, "RESTORE", 9, pic_restore},
    {kMenuPic, "APPLY INK", 17, pic_apply_ink},
    {kMenuPic, "SEPARATE", 25, pic_separate},
    {kMenuPic, "View", 33, pic_view},
    {kMenuPic, "FILES... PF", 41, picture_files_menu},
    {kMenuSwap, "CLIP SWAP", 1, swap_clip},
    {kMenuSwap, "SWAP", 9, swap_trade, Need::swap_screen},
    {kMenuSwap, "PASTE SWAP", 17, swap_paste, Need::swap_screen},
    {kMenuSwap, "VIEW SWAP", 25, swap_view, Need::swap_screen},
    {kMenuSwap, "RELEASE SWAP", 33, swap_release, Need::swap_screen},
    {kMenuCel, "CLIP  [tab]", 1, cel_clip},
    {kMenuCel, "GET   [esc]", 9, cel_get},
    {kMenuCel, "MOVE      M", 17, cel_move, Need::cel},
    {kMenuCel, "PASTE     `", 25, cel_paste, Need::cel},
    {kMenuCel, "BELOW", 33, cel_below, Need::cel},
    {kMenuCel, "STRETCH", 41, cel_stretch, Need::cel},
    {kMenuCel, "TURN", 49, cel_turn, Need::cel},
    {kMenuCel, "1 COLOR", 57, cel_one_color, Need::cel},
    {kMenuCel, "OPTIONS...", 65, cel_options},
    {kMenuCel, "RELEASE", 73, cel_release, Need::cel},
    {kMenuCel, "FILES... CF", 81, cel_files_menu},
    {kMenuTrace, "BLUE FRAME", 1, blue_frame},
    {kMenuTrace, "UNBLUE FRAME", 9, unblue_frame},
    {kMenuTrace, "NEXT BLUE", 17, next_blue_item, Need::two_frames},
    {kMenuTrace, "INSERT TWEEN", 25, insert_tween_item},
    {kMenuTrace, "ERASE GUIDES", 33, erase_guides},
    {kMenuTrace, "CLIP CHANGES", 41, clip_changes_item},
    {kMenuTrace, "REPEAT CHANGES", 49, repeat_changes_item, Need::two_frames},
    {kMenuTrace, "LOOP SEGMENT", 57, segment_loop},
    {kMenuTrace, "SEGMENT FLIP [cr]", 65, segment_flip, Need::two_frames},
    {kMenuTrace, "FLIP FIVE       5", 73, flip_five, Need::two_frames},
    {kMenuExtra, "MASK...", 1, mask_menu},
    {kMenuExtra, "GRID...", 9, grid_menu},
    {kMenuExtra, "Record...", 17, record_menu},
    {kMenuExtra, "SETTINGS...", 25, settings_files_menu},
    {kMenuExtra, "CONFIGURE...", 33, configure_dialog},
    {kMenuExtra, "INFO       ?", 41, info_box},
});
// The seven menus have 11, 7, 6, 5, 11, 10 and 6 rows; adding or removing an item means changing
// this count too.
static_assert(kItems.size() == 56);

// Built at compile time from kItems; update_disabled and pull_dispatch count on one index naming
// the same item in kItems and in tree.items.
constexpr std::array<MenuItemSpec, kItems.size()> kItemSpecs = item_specs(kItems);
constexpr size_t kTextBytes = 20;
// The longest item texts, such as SEGMENT FLIP [cr], have 17 characters. A text that fails the
// check stops the build.
static_assert(menu_texts_fit(kTitles, kItemSpecs, kTextBytes));
static_assert(items_grouped_by_menu(kItemSpecs));

// Filled on the first call of menu_bar. The pointers that menu_bar and menu_item give out lead
// into this object, so they stay valid for the whole run and callers must not free them.
BuiltMenuBar<kTitles.size(), kItems.size(), kTextBytes> tree;

// Follows next along one level and calls itself for the children, so a call on the bar reaches the
// items as well as the titles. A null list ends at once, which is what stops the recursion.
void clear_disabled(PullMenu* m) {
    for (; m; m = m->next) {
        m->disabled = false;
        clear_disabled(m->children);
    }
}

}  // namespace

PullMenu* menu_bar() {
    if (!tree.built) build_menu_bar(tree, kTitles, kItemSpecs);
    return &tree.bar;
}

PullMenu* menu_item(int menu, int item) {
    // Called for its effect: the tree must be built before it is searched.
    menu_bar();
    const int at = tree.index_of(menu, item);
    return at < 0 ? nullptr : &tree.items[size_t(at)];
}

void update_disabled() {
    // The loop below only sets marks, so the old ones must go first; otherwise PASTE would stay
    // grey after a cel had been picked up. The call also builds the tree if nothing has yet.
    clear_disabled(menu_bar());
    for (size_t i = 0; i < kItems.size(); ++i) {
        if (missing(kItems[i].need)) tree.items[i].disabled = true;
    }
}

// Turns the menu and item numbers into one index over all rows. Item 4 of FLIC is row 11 + 4 = 15,
// BACKWARDS..., although the screen shows it below EFFECTS... The disabled mark is not looked at
// here, so a caller that must respect it checks before calling.
void pull_dispatch(int menu, int item) {
    menu_bar();
    const int at = tree.index_of(menu, item);
    if (at < 0) return;
    // A separator line has a null run, so choosing one does nothing.
    if (void (*run)() = kItems[size_t(at)].run) run();
}

void run_menu_choice() {
    // The choice is fetched first, and the menus come off before the command runs, so that it
    // works on the user's picture and not on the menus drawn over it.
    MenuChoice choice = pull_choice();
    hide_menus();
    pull_dispatch(choice.menu, choice.item);
    // After a confirmed quit the machine is already restored; nothing more is drawn.
    if (!leaving()) show_menus();
}

}  // namespace kx
