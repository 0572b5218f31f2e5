/*
 * Saving and loading both work on a local copy of the record. A load replaces the live one only
 * after the file has been read and its type word accepted, which is why the early returns need no
 * undo.
 */
#include "base/settings_file.h"

#include "base/file_messages.h"
#include "base/messages.h"
#include "base/settings_apply.h"

namespace kx {
namespace {

int (*shown_panel_y)() = nullptr;

}  // namespace

void set_shown_panel_y_source(int (*source)()) {
    shown_panel_y = source;
}

int settings_save_file(const std::string& name) {
    Settings record = settings;
    // Set in the copy alone, so the live record keeps its own type word.
    record.set(field::type_word, kSettingsFileType);
    return file_write_all(name, record.bytes.data(), uint32_t(kSettingsBytes));
}

int settings_load_file(const std::string& name) {
    Settings record;
    if (!file_read_all(name, record.bytes.data(), uint32_t(kSettingsBytes))) return 0;
    if (record.get(field::type_word) != kSettingsFileType) {
        error_box("Not a good settings file");
        return 0;
    }
    // What belongs to this run rather than to the user's preferences stays as it is.
    record.set(field::current_frame, settings.get(field::current_frame));
    record.set(field::snapshot_frame, settings.get(field::snapshot_frame));
    record.set(field::zoom_on, settings.get(field::zoom_on));
    if (shown_panel_y) {
        const int y = shown_panel_y();
        // With no source installed, or a negative answer, the y from the file stands.
        if (y >= 0) record.set(field::panel_y, uint16_t(y));
    }
    record.set(field::type_word, kLoadedSettingsType);
    // Must come before settings_apply, which takes the directory from the live record.
    settings = record;
    settings_apply();
    return 1;
}

}  // namespace kx
