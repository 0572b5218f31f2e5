// Start-up and shutdown: the display check, the configuration, memory, the undo screen, the
// input device and clock, then the scratch files and the temporary flic, in that order.
#include <cstdio>
#include <string>

#include "files/menus/file_commands.h"
#include "files/menus/file_types.h"
#include "files/menus/files_panel.h"
#include "files/parking.h"
#include "flic/codec.h"
#include "flic/temp/temp_flic.h"
#include "base/config.h"
#include "base/config_dialog.h"
#include "base/drives.h"
#include "base/file_messages.h"
#include "base/file_services.h"
#include "base/memory.h"
#include "base/messages.h"
#include "color/default_cmap.h"
#include "program/main_menu.h"
#include "program/program.h"
#include "base/program_state.h"
#include "base/settings.h"
#include "base/settings_apply.h"
#include "base/settings_defaults.h"
#include "input/input.h"
#include "input/macro.h"
#include "platform/platform.h"
#include "raster/screen.h"
#include "ui/view/history/history.h"
#include "ui/view/overlay.h"
#include "ui/view/undo_hooks.h"
#include "ui/view/view_hooks.h"
#include "ui/view/zoom.h"
#include "paint/tools.h"
#include "paint/cel/cel.h"
#include "paint/cel/cel_commands.h"
#include "paint/text/text_tool.h"
#include "program/text_chooser.h"
#include "program/autosave.h"
#include "program/grid_paste.h"
#include "program/open_at_start.h"
#include "time/time_hooks.h"
#include "time/optics/optics_screen.h"
#include "ui/dialogs/dialogs.h"
#include "ui/menus/pull_menu.h"
#include "ui/panels/control_panel.h"
#include "ui/widgets/menus_shown.h"

namespace kx {
namespace {

// What start-up took, so that shutdown gives back exactly that and no more.
struct Machine {
    int entry_video_mode = kModeText;
    bool mode_known = false;
    bool clock_installed = false;
    bool tablet_active = false;
};
Machine machine;
bool program_leaving = false;

void optics_files_menu() { files_panel(kFileTypeOptics); }
void (*prompt_answer)() = nullptr;

constexpr uint32_t kLeftToSystem = 256;
constexpr uint32_t kLeastArena = 9000;

// Messages before the graphics screen is usable go to the text screen, and wait for a key
// so that they can be read.
void text_mode_message(const char* message) {
    backend().set_video_mode(machine.entry_video_mode);
    std::printf("%s\nHit <enter> to continue\n", message);
    std::fflush(stdout);
    if (prompt_answer) {
        prompt_answer();
    } else {
        std::getchar();
    }
}

bool check_display() {
    machine.entry_video_mode = backend().get_video_mode();
    machine.mode_known = true;
    backend().set_video_mode(kModeVga256);
    if (backend().get_video_mode() != kModeVga256) {
        std::printf("Not a VGA/MCGA display, sorry\n");
        std::fflush(stdout);
        return false;
    }
    return true;
}

// Takes the largest block the system has, less 256 paragraphs left to it, and then a little
// less each time that is refused, until a block of at least 9000 paragraphs is given.
bool take_memory() {
    uint32_t largest = dos_largest_block_paragraphs();
    uint32_t size = largest > kLeftToSystem ? largest - kLeftToSystem : 0;
    while (size >= kLeastArena) {
        if (uint8_t* block = dos_allocate(size)) {
            mem_add_block(block, size);
            return true;
        }
        size = uint32_t(size * 15) / 16;  // the product is taken in 32 bits
    }
    text_mode_message("Not enough memory, sorry");
    return false;
}

void read_start_dir() {
    std::string dir;
    if (!current_dir(dir)) {
        change_dir(start_dir());
        current_dir(dir);
    }
    settings.set(field::current_dir, dir);
    set_start_dir(dir);
}

void init_input_device() {
    if (config().input_device != kDeviceMouse) {
        machine.tablet_active = init_tablet(config().serial_port);
    } else if (!init_mouse()) {
        continue_box({"Mouse not installed."});
    }
}

void install_clock_as_configured() {
    set_clock_mode(config().clock_mode);
    install_clock();
    machine.clock_installed = true;
}

void remove_clock_now() {
    remove_clock();
    machine.clock_installed = false;
}

void write_and_close_temp_flic() {
    temp_flush();
    temp_write_header();
    temp_close();
}

// Between the frames of a long render, one poll with the cursor drawn tells whether the user
// asked to stop: the right button just went down or a key was hit.
bool render_interrupted() {
    poll_with_cursor();
    return fresh_press(kButtonRight) || input_state().key_hit;
}

// The information box's figures of the temporary flic and the scratch drive.
FlicFigures temp_flic_figures() {
    FlicFigures figures;
    const int current = temp_current_frame();
    figures.this_update = int32_t(temp_entry(current).size);
    figures.next_update = int32_t(temp_entry(current + 1).size);
    figures.total_updates = int32_t(temp_total_bytes());
    figures.frames = temp_frames();
    figures.scratch_drive = config().scratch_drive;
    return figures;
}

const std::string& temp_flic_name() { return scratch_file(ScratchFile::temp_flic); }
void reopen_temp_flic() { temp_reopen(); }

void load_defaults() {
    fill_default_settings(settings);
    *display_screen.cmap = default_cmap();
}

// FLIC RESET brings back the default settings and colours as a fresh start does.
void reset_to_defaults() {
    load_defaults();
    settings_apply();
    zoom_refresh();
}

// A damaged flic was set aside and a new one put in its place: its first frame is shown, and
// the old flic's steps are gone with it.
void show_replaced_flic() {
    clear_undo_history();
    show_palette();
    zoom_refresh();
}

// The bar and its titles drawn again over the status line, which writes into the bar's rows.
void redraw_menu_bar() {
    PullMenu* bar = shown_menu_bar();
    if (!bar || !menus_drawn()) return;
    bar->see(bar->x, bar->y, bar);
    for (PullMenu* title = bar->children; title; title = title->next) {
        title->see(bar->x + title->x, bar->y + title->y, title);
    }
}

}  // namespace

// The modules below this one reach the menus bracket and the program's own services through
// the hooks they offer.
void install_program_hooks() {
    set_scratch_drive_handler(scratch_files_fill);
    FileMessageHooks file_hooks;
    file_hooks.load_screen_palette = show_palette;
    file_hooks.render_interrupted = render_interrupted;
    install_file_message_hooks(file_hooks);
    // A corrupted block ends the process; the system clock must not stay reprogrammed.
    set_mem_fatal_cleanup(remove_clock);
    ViewHooks view = view_hooks();
    view.hide_menus = hide_menus;
    view.show_menus = show_menus;
    view.flic_figures = temp_flic_figures;
    view.redraw_zoom_button = redraw_zoom_button;
    view.redraw_menu_bar = redraw_menu_bar;
    view.paste_grid = paste_grid;
    install_view_hooks(view);
    ConfigActions actions;
    actions.choose_scratch_drive = choose_scratch_drive;
    actions.write_and_close_temp_flic = write_and_close_temp_flic;
    actions.temp_flic_name = temp_flic_name;
    actions.reopen_temp_flic = reopen_temp_flic;
    actions.clock_remove = remove_clock_now;
    actions.clock_install = install_clock_as_configured;
    actions.input_reinit = init_input_device;
    install_config_actions(actions);
    TempViewHooks temp_hooks;
    temp_hooks.apply_settings = settings_apply;
    temp_hooks.load_defaults = reset_to_defaults;
    temp_hooks.zoom_refresh = zoom_refresh;
    temp_hooks.release_zoom_buffer = zoom_release_buffer;
    temp_hooks.restore_zoom_buffer = zoom_restore_buffer;
    temp_hooks.flic_replaced = show_replaced_flic;
    install_temp_view_hooks(temp_hooks);
    // The control panel adds its own hooks and settings steps to those above.
    install_control_panel();
    install_time_hooks({check_scratch_space});
    install_file_menu_hooks({check_scratch_space});
    install_text_tool();
    install_text_chooser();
    install_cel_commands();
    set_mask_files_command(mask_files_menu);
    install_optics_file_hooks({optics_files_menu, path_load_cmd, path_save_cmd});
    // Between two strokes a tool waits as the main loop does, keeping the picture when idle.
    set_tool_wait(autosave_wait_input);
    install_dialog_handlers();
    install_macro();
    install_undo_history();
    set_program_menus(menu_bar(), control_panel());
}

// Deliberate: a parked picture counts as a change to the frame only when it differs from the
// stored frame (an autosave from a run that ended abnormally), so that a start and a quit
// without edits write nothing to the flic.
void show_frame_at_start() {
    const bool stored = temp_goto(&undo_screen, settings.get(field::current_frame));
    if (picture_came_back()) {
        const bool edit = !stored || !screens_equal(render_screen, &undo_screen);
        set_frame_dirty(edit);
        if (edit) {
            autosave_adopt_returned_picture();
        } else {
            file_delete(scratch_file(ScratchFile::picture));
        }
        return;
    }
    copy_screen(&undo_screen, render_screen);
    show_palette();
}

bool startup() {
    install_program_hooks();
    if (!check_display()) return false;
    // Reading the configuration also names the scratch files and makes their directory.
    config_read();
    fill_default_settings(settings);
    if (!take_memory()) return false;
    if (!screens_init()) {
        text_mode_message("Not enough memory");
        return false;
    }
    *display_screen.cmap = default_cmap();
    settings.set(field::current_frame, 0);
    clear_screen(render_screen, 0);
    show_palette();
    read_start_dir();
    init_input_device();
    poll_with_cursor();
    reset_history();
    if (!machine.clock_installed) install_clock_as_configured();
    // Disk errors never prompt on this machine: a failing call simply reports failure to its
    // caller, which is what the critical-error handler is there to arrange.
    build_drive_list();

    load_defaults();
    settings_apply();
    if (!configured()) {
        continue_box({"Kinetra isn't configured.", "Assuming defaults."});
        config_write();
    }
    tidy_scratch_folder();
    parking_restart();
    // Deliberate: the temporary flic is opened before the swap screen, cel and mask come back, so
    // that memory too short for all of them goes first to the flic, without which nothing runs,
    // instead of failing its index and being reported as trouble with the drive; what does not
    // fit after it waits in its file.
    unpark_picture();
    if (!open_scratch_flic()) return false;
    show_frame_at_start();
    unpark_all();
    // The zoom level sets the window size and scale whether or not zoom is on, so that the
    // first switch to zoom after a start uses the level the user chose.
    zoom_startup();
    check_scratch_space();
    return true;
}

void shutdown() {
    temp_close();
    change_dir(start_dir());
    if (machine.clock_installed) remove_clock_now();
    if (machine.tablet_active) {
        tablet_stop();
        machine.tablet_active = false;
    }
    if (machine.mode_known) backend().set_video_mode(machine.entry_video_mode);
}

namespace {

// Parks the swap screen, the cel and the mask even after one fails, so that a quit that goes on
// anyway keeps the most.
bool park_each_thing() {
    const bool swap = park_swap();
    const bool cel = park_cel();
    const bool mask = park_mask();
    return swap && cel && mask;
}

void leave() {
    // Deliberate: a recording still running is ended, so the events recorded up to the quit
    // are kept rather than left behind a header that counts none.
    if (macro_recording()) record_end();
    shutdown();
    program_leaving = true;
}

}  // namespace

bool save_and_leave() {
    // Deliberate: a write-back, header write or parking that fails is not taken as saved: the
    // program stays up and the caller decides, so edits are never lost behind an exit of 0.
    const bool flushed = temp_flush();
    // Deliberate: the seek cache is forgotten after the write-back, whose own decoding may fill
    // it, so that the header the next run finds never names a cache frame; the next run would
    // forget it and write the header again at a quit without edits.
    file_delete(scratch_file(ScratchFile::snapshot));
    temp_forget_cache();
    // With no flic open there is no header to write; the picture parked keeps the work.
    const bool header = !temp_is_open() || temp_write_header();
    const bool things = park_each_thing();
    const bool picture = park_picture();
    // Deliberate: the parked picture only matters when the frame could not be written back, so a
    // quit says its work could not be saved only when something was really not saved.
    if (!(header && (flushed || picture) && things)) return false;
    leave();
    return true;
}

void leave_unsaved() { leave(); }

void stay_after_failed_save() { unpark_everything(); }

bool leaving() { return program_leaving; }

void set_text_prompt_answer(void (*answer)()) { prompt_answer = answer; }

void quit_prompt() {
    Lines question{"Exit Vexmoor Kinetra?"};
    if (unsaved_changes()) question.push_back("(You have unsaved changes.)");
    if (!yes_no_box(question) || save_and_leave()) return;
    // Deliberate: a quit whose work could not be saved says so and asks again; on no the
    // program runs on with the picture and the flic as they were.
    if (yes_no_box({"Your work could not be saved.", "Quit anyway?"}))
        leave_unsaved();
    else
        stay_after_failed_save();
}

int program_main() {
    // The program starts in the root of its own folder, drive C:.
    select_drive(2);
    change_dir("\\");
    if (!startup()) {
        shutdown();
        return kExitFailed;
    }
    // The file named on the command line opens as a menu command does, with the menus off.
    open_file_at_start();
    show_menus();
    return main_loop();
}

}  // namespace kx
