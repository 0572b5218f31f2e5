#include "program/open_at_start.h"

#include <algorithm>
#include <cctype>
#include <cstring>

#include "base/file_services.h"
#include "base/messages.h"
#include "base/program_state.h"
#include "files/menus/file_commands.h"
#include "files/import/animation_import.h"
#include "files/import/flc_frames.h"
#include "files/menus/import_commands.h"
#include "flic/flic_source.h"
#include "flic/temp/temp_flic.h"
#include "platform/platform.h"
#include "raster/screen.h"
#include "ui/view/overlay.h"

namespace kx {
namespace {

std::string file_to_open;

std::string upper_extension(const std::string& name) {
    const size_t dot = name.find_last_of('.');
    const size_t slash = name.find_last_of("/\\");
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return "";
    std::string ext = name.substr(dot);
    for (char& c : ext) c = char(std::toupper(static_cast<unsigned char>(c)));
    return ext;
}

// A GIF the program's own reader takes: GIF87a with a logical screen of 320 by 200.
bool is_screen_gif87(const std::string& name) {
    uint8_t head[10] = {};
    const int handle = file_open(name, kOpenRead);
    if (!handle) return false;
    const bool read = file_read(handle, head, sizeof head) == sizeof head;
    file_close(handle);
    return read && std::memcmp(head, "GIF87a", 6) == 0 && (head[6] | head[7] << 8) == 320 &&
           (head[8] | head[9] << 8) == 200;
}

bool picture_is_blank() {
    for (int y = 0; y < kDisplayHeight; ++y) {
        const uint8_t* row = picture_row(y);  // the picture's own row, also under the menus
        if (row && std::any_of(row, row + kDisplayWidth, [](uint8_t c) { return c != 0; }))
            return false;
    }
    return true;
}

// The flic continued from the last run may never have been saved, so it is replaced without a
// question only when there is nothing in it: one frame of colour 0.
bool flic_is_blank() { return temp_frames() == 1 && picture_is_blank(); }

bool may_replace_flic(const std::string& shown) {
    const char* why = unsaved_changes() ? "(You have unsaved changes.)"
                                        : "(It replaces the flic you were working on.)";
    return flic_is_blank() || yes_no_box({"Open " + shown + "?", why});
}

// A picture replaces the current frame only after asking, as a flic does, unless the frame is
// empty.
bool may_replace_picture(const std::string& shown) {
    const std::string frame = std::to_string(temp_current_frame() + 1);
    return picture_is_blank() ||
           yes_no_box({"Open " + shown + "?", "(It replaces the picture in frame " + frame + ".)"});
}

void open_flic(const std::string& name, const std::string& shown) {
    // A file that is not a flic is named and refused before anything is asked; an FLC of
    // another size comes in through the import.
    const bool flic = flic_source_check(name);
    if (!flic && !is_flc_file(name)) {
        continue_box({shown, "Isn't a FLI file, sorry"});
        return;
    }
    if (!may_replace_flic(shown)) return;
    if (flic) {
        flic_load_file(name);
    } else {
        flic_import_file(name, shown);
    }
}

void open_picture(const std::string& name, const std::string& shown) {
    const std::string ext = upper_extension(name);
    const bool own = ext == ".PIC" || (ext == ".GIF" && is_screen_gif87(name));
    if (!own && is_importable_animation(name)) {
        if (may_replace_flic(shown)) flic_import_file(name, shown);
        return;
    }
    // A picture the import cannot read is refused before anything is asked.
    if (!own) {
        picture_import_file(name, shown, may_replace_picture);
    } else if (may_replace_picture(shown)) {
        picture_load_file(name);
    }
}

}  // namespace

void set_file_to_open(const std::string& host_path) {
    file_to_open = host_path;
}

void open_file_at_start() {
    if (file_to_open.empty()) return;
    const std::string shown = file_to_open;
    const std::string name = dos_name_of_host(file_to_open);
    name_file_as_given(name, shown);
    file_to_open.clear();
    if (!file_exists(name)) {
        continue_box({shown, "No such file."});
        return;
    }
    const std::string ext = upper_extension(name);
    if (ext == ".FLI" || ext == ".FLC") {
        open_flic(name, shown);
    } else {
        open_picture(name, shown);
    }
}

}  // namespace kx
