#include "files/menus/file_commands.h"

#include "base/file_messages.h"
#include "base/file_services.h"
#include "base/memory.h"
#include "base/messages.h"
#include "base/program_state.h"
#include "base/settings_file.h"
#include "base/strings.h"
#include "color/menu/palette_commands.h"
#include "files/gif.h"
#include "files/menus/file_selector.h"
#include "files/menus/files_panel.h"
#include "files/menus/import_commands.h"
#include "files/side_formats.h"
#include "flic/flic_source.h"
#include "flic/temp/temp_flic.h"
#include "input/macro.h"
#include "paint/cel/cel.h"
#include "paint/cel/cel_commands.h"
#include "paint/polygon.h"
#include "paint/text/text_tool.h"
#include "platform/platform.h"
#include "raster/screen.h"
#include "ui/view/overlay.h"
#include "ui/view/undo_hooks.h"

namespace kx {
namespace {

FileMenuHooks hooks;

// Asks for a name and runs the operation on it; a cancelled selector does nothing.
void with_chosen_name(const char* prompt, const char* extension,
                      bool (*operation)(const std::string& name)) {
    std::string name;
    if (file_select(prompt, extension, &name)) operation(name);
}

void after_flic_replaced() {
    copy_screen(render_screen, &undo_screen);
    show_palette();
    set_frame_dirty(false);
    set_unsaved_changes(false);
    temp_forget_cache();
    zoom_refresh();
}

// Deliberate: a flic that failed to load is replaced by the one that was open before (the load
// builds the new flic beside it), and only when that is gone by a new empty flic, so a damaged
// file never costs the user the flic being edited.
void back_to_old_flic(int old_frame) {
    if (temp_reopen()) {
        temp_set_current_frame(old_frame);
        if (temp_goto(&undo_screen, temp_current_frame())) {
            copy_screen(&undo_screen, render_screen);
            show_palette();
            zoom_refresh();
            return;
        }
    }
    temp_create();
    clear_undo_history();
    clear_screen(render_screen, 0);
    temp_set_current_frame(0);
    after_flic_replaced();
}

bool is_pic_name(const std::string& name) {
    return str_has_suffix(name.c_str(), ".PIC") != 0;
}

bool is_gif_name(const std::string& name) {
    return str_has_suffix(name.c_str(), ".GIF") || str_has_suffix(name.c_str(), ".VXL");
}

// A polygon file is read and checked whole before it replaces the scratch file, so a damaged
// one leaves the last polygon as it was.
bool copy_in_polygon(const std::string& name, ScratchFile which) {
    Poly checked;
    if (!poly_load(name, &checked)) return false;
    poly_free(checked);
    return file_copy_replacing(name, scratch_file(which)) != 0;
}

bool copy_out(ScratchFile which, const std::string& name) {
    const std::string& scratch = scratch_file(which);
    if (!file_exists(scratch)) return false;
    return file_copy_replacing(scratch, name) != 0;
}

}  // namespace

void install_file_menu_hooks(const FileMenuHooks& installed) {
    hooks = installed;
    set_mask_files_command(mask_files_menu);
}

const FileMenuHooks& file_menu_hooks() {
    return hooks;
}

// ---- Flics ----------------------------------------------------------------------------------

bool flic_load_file(const std::string& name) {
    if (!flic_source_check(name)) {
        // Deliberate: a name that is not a flic is reported instead of being passed over
        // in silence.
        if (file_exists(name)) {
            error_box("Isn't a FLI file, sorry");
        } else {
            msg_cant_find(name);
        }
        return false;
    }
    const int old_frame = temp_current_frame();
    if (temp_is_open()) {
        temp_flush();
        temp_write_header();
    }
    if (!temp_load_fli(name)) {
        back_to_old_flic(old_frame);
        return false;
    }
    clear_undo_history();
    temp_set_current_frame(0);
    const bool shown = temp_read_frame(render_screen, 0, true);
    after_flic_replaced();
    if (hooks.check_scratch_space) hooks.check_scratch_space();
    return shown;
}

bool flic_save_file(const std::string& name) {
    return ask_overwrite(name) && temp_save_fli(name);
}

// ---- Pictures -------------------------------------------------------------------------------

bool picture_load_file(const std::string& name) {
    save_undo();
    const bool loaded = picture_load(name, render_screen);
    if (!loaded) restore_undo();
    note_picture_changed();
    zoom_refresh();
    show_palette();
    return loaded;
}

bool picture_save_file(const std::string& name) {
    // Deliberate: a name the program cannot write a picture as is refused with a message
    // instead of saving nothing in silence.
    if (!is_pic_name(name) && !is_gif_name(name)) {
        continue_box({"Pictures are saved as .GIF or .PIC, not:", name});
        return false;
    }
    if (!ask_overwrite(name)) return false;
    if (is_pic_name(name)) return pic_save(name, *render_screen, true);
    return gif_save(name, *render_screen);
}

// ---- Cels -----------------------------------------------------------------------------------

bool cel_load_file(const std::string& name) {
    // The file is read into a new cel first, so a damaged file leaves the current cel alone.
    Cel* loaded = cel_load(name);
    if (!loaded) return false;
    set_cel(loaded);
    cel_flash();
    return true;
}

bool cel_save_file(const std::string& name) {
    if (!cel || !ask_overwrite(name)) return false;
    return pic_save(name, *cel, true);
}

// ---- Masks ----------------------------------------------------------------------------------

bool mask_load_file(const std::string& name) {
    // Deliberate: the file is read whole into a new mask before the old one is freed, so a
    // missing or short file leaves the mask as it was.
    auto* bits = static_cast<uint8_t*>(mem_alloc_reported(kMaskBytes));
    if (!bits) return false;
    if (!file_read_all(name, bits, kMaskBytes)) {
        mem_free(bits);
        return false;
    }
    mask_free();
    mask = bits;
    return true;
}

bool mask_save_file(const std::string& name) {
    if (!mask || !ask_overwrite(name)) return false;
    return mask_save(name);
}

// ---- Polygons and paths ---------------------------------------------------------------------

bool poly_load_file(const std::string& name) {
    return copy_in_polygon(name, ScratchFile::poly);
}

bool path_load_file(const std::string& name) {
    return copy_in_polygon(name, ScratchFile::optics_path);
}

bool poly_save_file(const std::string& name) {
    return copy_out(ScratchFile::poly, name);
}

bool path_save_file(const std::string& name) {
    return copy_out(ScratchFile::optics_path, name);
}

// ---- The commands ---------------------------------------------------------------------------

void flic_load_cmd() {
    with_chosen_name("Load a flic?", ".FLI", flic_load_or_import);
}
void flic_save_cmd() {
    with_chosen_name("Save a flic?", ".FLI", flic_save_file);
}
void picture_load_cmd() {
    with_chosen_name("Load a Picture?", ".GIF", picture_load_or_import);
}
void picture_save_cmd() {
    with_chosen_name("Save a Picture?", ".GIF", picture_save_file);
}
void cel_load_cmd() {
    with_chosen_name("Load Cel?", ".CEL", cel_load_file);
}
void cel_save_cmd() {
    if (cel) with_chosen_name("Save Cel?", ".CEL", cel_save_file);
}
void mask_load_cmd() {
    with_chosen_name("Load Mask?", ".MSK", mask_load_file);
}
void mask_save_cmd() {
    if (mask) with_chosen_name("Save Mask?", ".MSK", mask_save_file);
}
void poly_load_cmd() {
    with_chosen_name("Load polygon file?", ".PLY", poly_load_file);
}
void poly_save_cmd() {
    with_chosen_name("Save polygon file?", ".PLY", poly_save_file);
}
void path_load_cmd() {
    with_chosen_name("Load path file?", ".PLY", path_load_file);
}
void path_save_cmd() {
    with_chosen_name("Save path file?", ".PLY", path_save_file);
}

void palette_load_cmd() {
    std::string name;
    if (file_select("Load a Palette?", ".COL", &name)) palette_load_file(name);
}
void palette_save_cmd() {
    std::string name;
    if (file_select("Save a Palette?", ".COL", &name)) palette_save_file(name);
}
void settings_load_cmd() {
    std::string name;
    if (file_select("Load settings file?", ".SET", &name)) settings_load_file(name);
}
void settings_save_cmd() {
    std::string name;
    if (file_select("Save settings file?", ".SET", &name)) settings_save_file(name);
}
void macro_load_cmd() {
    with_chosen_name("Load a macro recording file?", ".REC", macro_load_from);
}
void macro_save_cmd() {
    if (macro_save_ready()) with_chosen_name("Save a macro recording file?", ".REC", macro_save_to);
}
void text_load_cmd() {
    text_load_button();
}
void text_save_cmd() {
    text_save_button();
}
void font_load_cmd() {
    text_font_button();
}

}  // namespace kx
