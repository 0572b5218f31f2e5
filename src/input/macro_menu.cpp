// The "Macro Recording" menu and the entry points of the file menu of macro files.
#include <string>

#include "base/file_messages.h"
#include "base/file_services.h"
#include "base/messages.h"
#include "base/program_state.h"
#include "input/macro.h"
#include "input/macro_file.h"
#include "input/macro_internal.h"

namespace kx {
namespace {

const Lines kMenuItems{"start record",    "end record", "use macro", "repeat macro",
                       "realtime record", "files...",   "CANCEL"};

void repeat_macro(int frame_count) {
    int16_t passes = int16_t(frame_count - 1);
    if (ask_number("Repeat macro how many times?", &passes, 1, 100) && passes >= 0) {
        play_start(passes);
    }
}

// Reads the header of `name`; false with its message when it is not a macro file.
bool check_macro_file(const std::string& name) {
    const int handle = file_open(name, kOpenRead);
    if (!handle) {
        msg_cant_find(name);
        return false;
    }
    MacroHeaderBytes bytes{};
    const bool whole = file_read(handle, bytes.data(), kMacroHeaderBytes) == kMacroHeaderBytes;
    file_close(handle);
    if (!whole || macro_header_from(bytes).magic != kMacroMagic) {
        error_box("Not a good macro file.");
        return false;
    }
    return true;
}

}  // namespace

void macro_menu(int frame_count, void (*files_menu)()) {
    switch (choice_menu("Macro Recording", kMenuItems)) {
        case 1:
            record_start(false);
            break;
        case 2:
            record_end();
            break;
        case 3:
            play_start(1);
            break;
        case 4:
            repeat_macro(frame_count);
            break;
        case 5:
            record_start(true);
            break;
        case 6:
            if (files_menu) files_menu();
            break;
        default:
            break;
    }
}

bool macro_save_ready() {
    record_end();
    if (file_exists(macro_detail::macro_scratch_name())) return true;
    error_box("No macro recording defined.");
    return false;
}

bool macro_save_to(const std::string& name) {
    if (!macro_save_ready()) return false;
    return file_copy_replacing(macro_detail::macro_scratch_name(), name) != 0;
}

bool macro_load_from(const std::string& name) {
    // Deliberate: no macro is loaded while one plays, because it would replace the file being
    // played. No box either: its answer would come from the macro itself.
    if (macro_detail::play_active()) return false;
    record_end();
    if (!check_macro_file(name)) return false;
    return file_copy_replacing(name, macro_detail::macro_scratch_name()) != 0;
}

}  // namespace kx
