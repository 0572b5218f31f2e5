/*
 * Shows a panel whose radio buttons pick one file type and whose load, save and delete buttons act
 * on it through the file type table. The picked type lives in chosen_type, which the radio buttons
 * share through kChosenType and the commands read at the moment they run. Opening the panel links
 * the button tree once, sets the type and then hands control to run_panel.
 */
#include "files/menus/files_panel.h"

#include <algorithm>
#include <array>

#include "base/file_messages.h"
#include "base/file_services.h"
#include "files/menus/file_commands.h"
#include "files/menus/file_selector.h"
#include "files/menus/file_types.h"
#include "ui/widgets/handlers.h"
#include "ui/widgets/home.h"
#include "ui/widgets/menus_shown.h"
#include "ui/widgets/panel.h"

namespace kx {
namespace {

inline constexpr int kTop = 150;
inline constexpr int kTypeColumns = 4;

int16_t chosen_type = kFileTypeFlic;
const Var16 kChosenType{&chosen_type};

// Menus come off while a command runs, so what it draws on the picture is seen, and the panel
// is drawn again over the result.
template <void (*command)()>
void run(Button*) {
    hide_menus();
    command();
    show_menus();
}

void load_chosen() {
    file_type(chosen_type).load();
}

void save_chosen() {
    // Tested again at the click, since the disabled flag is only as fresh as the button's last
    // drawing. It also keeps a null save command from being called. The scratch check below
    // follows failed and cancelled saves too, as the command returns no result.
    if (!file_type_can_save(chosen_type)) return;
    file_type(chosen_type).save();
    if (file_menu_hooks().check_scratch_space) file_menu_hooks().check_scratch_space();
}

void exit_click(Button*) {
    modal_close();
}

// "save" is drawn disabled, and swallows clicks, while the chosen type has nothing to save.
void see_save(Button* b) {
    b->disabled = !file_type_can_save(chosen_type);
    see_button(b);
}

Button save_button{.x = 4,
                   .y = kTop + 25,
                   .w = 40,
                   .h = 10,
                   .label = "save",
                   .see = see_save,
                   .feel = run<save_chosen>,
                   .key = 's'};

void type_click(Button* b) {
    // The radio handler goes first, so chosen_type already holds the new type when see_save works
    // out whether "save" is disabled.
    feel_radio(b);
    redraw(&save_button);
}

// Filled during static initialization, so file_type() must give valid rows by then. Type 6 lands
// in column 2 of row 1: x = 52 + 66 * 2 = 184, y = 150 + 13 + 12 = 175.
std::array<Button, kFileTypeCount> type_buttons = [] {
    std::array<Button, kFileTypeCount> buttons{};
    for (int i = 0; i < kFileTypeCount; ++i) {
        buttons[size_t(i)] = Button{.x = int16_t(52 + 66 * (i % kTypeColumns)),
                                    .y = int16_t(kTop + 13 + 12 * (i / kTypeColumns)),
                                    .w = 62,
                                    .h = 10,
                                    .label = file_type(i).button,
                                    .see = see_button,
                                    .feel = type_click,
                                    .group = &kChosenType,
                                    .identity = int16_t(i)};
    }
    return buttons;
}();

Button controls[] = {
    {.x = 4,
     .y = kTop + 2,
     .w = 40,
     .h = 8,
     .label = "FILES",
     .see = see_title,
     .feel = home_drag,
     .right_feel = exit_click},
    {.x = 275,
     .y = kTop + 2,
     .w = 40,
     .h = 8,
     .label = "exit",
     .see = see_button,
     .feel = exit_click,
     .key = 'e'},
    {.x = 4,
     .y = kTop + 13,
     .w = 40,
     .h = 10,
     .label = "load",
     .see = see_button,
     .feel = run<load_chosen>,
     .key = 'l'},
    {.x = 4,
     .y = kTop + 37,
     .w = 40,
     .h = 10,
     .label = "delete",
     .see = see_button,
     .feel = run<file_delete_cmd>,
     .key = 'd'},
};

// The frame controls the control panel owns, brought here while the panel is drawn.
Button frames_container{.x = 60, .y = kTop + 4, .see = see_container};

Button files_root{.x = 0, .y = kTop, .w = 319, .h = 199 - kTop, .see = see_group};

void build_tree() {
    // Later openings reuse the tree; appending the same buttons again would corrupt their sibling
    // links.
    if (files_root.children) return;
    ChildList list{&files_root};
    for (Button& b : controls) list.append(&b);
    list.append(&save_button);
    for (Button& b : type_buttons) list.append(&b);
    list.append(&frames_container);
}

}  // namespace

void files_panel(int type) {
    build_tree();
    // Out-of-range types are pulled to the nearest row, 12 to 11 and -1 to 0, because chosen_type
    // indexes the table unchecked.
    chosen_type = int16_t(std::clamp(type, 0, kFileTypeCount - 1));
    run_panel(&files_root);
}

void install_files_panel_controls(Button* frame_controls) {
    frames_container.children = frame_controls;
}

void file_delete_cmd() {
    std::string name;
    if (!file_select("Delete a file?", file_type(chosen_type).extension, &name)) return;
    // A name can be typed as well as picked, so the file may not exist.
    if (!file_exists(name)) {
        msg_cant_find(name);
        return;
    }
    if (ask_delete(name)) file_delete(name);
}

void flic_files_menu() {
    files_panel(kFileTypeFlic);
}
void picture_files_menu() {
    files_panel(kFileTypePicture);
}
void cel_files_menu() {
    files_panel(kFileTypeCel);
}
void mask_files_menu() {
    files_panel(kFileTypeMask);
}
void settings_files_menu() {
    files_panel(kFileTypeSettings);
}

}  // namespace kx
