#include "paint/text/text_files.h"

#include "base/config.h"
#include "base/file_messages.h"
#include "base/file_services.h"
#include "base/messages.h"
#include "base/program_state.h"
#include "base/settings.h"
#include "paint/text/font_file.h"
#include "paint/text/text_editor.h"
#include "paint/text/text_tool.h"

namespace kx {
namespace {

FileChooser chooser = nullptr;  // the file selector, installed at start-up

// Where the directory part of a drive path ends: after its last backslash, slash or colon.
size_t directory_end(const std::string& path) {
    const size_t at = path.find_last_of("\\/:");
    return at == std::string::npos ? 0 : at + 1;
}

std::string directory_of(const std::string& path) {
    std::string dir = path.substr(0, directory_end(path));
    if (dir.size() > 1 && (dir.back() == '\\' || dir.back() == '/') && dir[dir.size() - 2] != ':')
        dir.pop_back();
    return dir;
}

std::string font_name_of(const std::string& path) {
    std::string name = path.substr(directory_end(path));
    const size_t dot = name.find('.');
    if (dot != std::string::npos) name.erase(dot);
    return name;
}

}  // namespace

const std::string& scratch_text() {
    return scratch_file(ScratchFile::text);
}

bool font_load_file(const std::string& name) {
    const bool loaded = font_load(name);
    // Only a file that is not there makes the name "SYSTEM"; one that fails to load keeps its
    // name and directory for the user to see, beside the message that said why.
    if (!file_exists(name)) {
        settings.set(field::font_name, kSystemFontName);
        return false;
    }
    settings.set(field::font_name, font_name_of(name));
    const std::string dir = directory_of(name);
    if (!dir.empty() && dir != font_directory()) {
        set_config_font_dir(config(), dir);
        config_write();
    }
    return loaded;
}

bool text_load_file(const std::string& name) {
    if (!file_exists(name)) {
        msg_cant_find(name);
        return false;
    }
    // The file goes to the scratch text as it is; the editor's buffer drops its carriage
    // returns and keeps its first 15999 characters when it reads it.
    if (!file_copy_replacing(name, scratch_text())) return false;
    reset_editor_position();
    return true;
}

bool text_save_file(const std::string& name) {
    if (!file_exists(scratch_text())) return false;
    // Deliberate: an existing file is replaced only when the user agrees, and then only by a
    // whole new copy written beside it, so a failure leaves the old text as it was.
    if (!ask_overwrite(name)) return false;
    return file_copy_replacing(scratch_text(), name) != 0;
}

void install_text_file_chooser(FileChooser installed) {
    chooser = installed;
}

void text_load_button() {
    std::string chosen;
    if (chooser && chooser("Load Text?", ".TXT", settings.get(field::current_dir), &chosen))
        text_load_file(chosen);
}

void text_save_button() {
    std::string chosen;
    if (!file_exists(scratch_text())) return;
    if (chooser && chooser("Save Text?", ".TXT", settings.get(field::current_dir), &chosen))
        text_save_file(chosen);
}

void text_font_button() {
    std::string chosen;
    if (chooser && chooser("Select a Font", kFontSuffix, font_directory(), &chosen))
        font_load_file(chosen);
}

}  // namespace kx
