#include "files/menus/import_commands.h"

#include <vector>

#include "base/file_messages.h"
#include "base/file_services.h"
#include "base/messages.h"
#include "base/program_state.h"
#include "base/strings.h"
#include "files/gif.h"
#include "files/import/animation_import.h"
#include "files/menus/file_commands.h"
#include "files/picture_import.h"
#include "flic/flic_source.h"
#include "raster/screen.h"
#include "ui/view/overlay.h"

namespace kx {
namespace {

// The FLI the import writes on the scratch drive, loaded as the flic as any FLI is.
std::string imported_flic_name() {
    return scratch_file(ScratchFile::directory) + "\\KXIMPORT.FLI";
}

bool has_name_suffix(const std::string& name, const char* suffix) {
    return str_has_suffix(name.c_str(), suffix) != 0;
}

}  // namespace

bool ask_to_import(const std::string& shown) {
    return yes_no_box({shown, "Import it, scaled to fit in 256 colours?"});
}

bool picture_import_file(const std::string& name, const std::string& shown,
                         bool (*confirm)(const std::string& shown)) {
    std::vector<uint8_t> pixels(kPictureBytes);
    ColorMap map;
    Screen imported;
    imported.width = kPictureWidth;
    imported.height = kPictureHeight;
    imported.row_bytes = kPictureWidth;
    imported.pixels = pixels.data();
    imported.cmap = &map;
    std::string problem;
    if (!import_picture(name, ImportFit::fit, &imported, &problem)) {
        continue_box({shown, problem});
        return false;
    }
    if (confirm && !confirm(shown)) return false;
    save_undo();
    copy_screen(&imported, render_screen);
    note_picture_changed();
    zoom_refresh();
    show_palette();
    return true;
}

bool flic_import_file(const std::string& name, const std::string& shown) {
    const std::string fli = imported_flic_name();
    ImportProblem problem;
    bool ok = import_to_fli({name}, ImportFit::fit, -1, fli, &problem) > 0;
    if (!ok && !problem.why.empty()) continue_box({shown, problem.why});
    ok = ok && flic_load_file(fli);
    file_delete(fli);
    // The flic is kept nowhere but in the temporary flic until it is saved.
    if (ok) set_unsaved_changes(true);
    return ok;
}

bool picture_load_or_import(const std::string& name) {
    if (!has_name_suffix(name, ".PNG")) {
        if (picture_load_file(name)) return true;
        // A PIC name is read by the PIC reader, whose refusals the import cannot mend.
        if (has_name_suffix(name, ".PIC") || !gif_refused_as_other_kind()) return false;
    } else if (!file_exists(name)) {
        msg_cant_find(name);
        return false;
    }
    return ask_to_import(name) && picture_import_file(name, name);
}

bool flic_load_or_import(const std::string& name) {
    if (flic_source_check(name) || !is_importable_animation(name)) return flic_load_file(name);
    flic_load_file(name);  // refuses it with its own message
    return ask_to_import(name) && flic_import_file(name, name);
}

}  // namespace kx
