/*
 * Maps a type number to the row of commands behind one FILES panel button, so the panel loads,
 * saves and deletes through the row without knowing the type. Whether saving is possible is worked
 * out afresh at each call, from the cel and mask pointers or from a scratch file on disk.
 */
#include "files/menus/file_types.h"

#include "base/file_services.h"
#include "base/program_state.h"
#include "files/menus/file_commands.h"
#include "files/menus/file_selector.h"
#include "files/side_formats.h"
#include "raster/screen.h"
#include "time/optics/optics_file.h"

namespace kx {
namespace {

bool cel_exists() {
    return cel != nullptr;
}
bool mask_exists() {
    return mask != nullptr;
}
bool text_exists() {
    return file_exists(scratch_file(ScratchFile::text)) != 0;
}
// Deliberate: the polygon's "save" is disabled too while there is no polygon scratch file, as
// the path's is, since there would be nothing to copy.
bool polygon_exists() {
    return file_exists(scratch_file(ScratchFile::poly)) != 0;
}
bool path_exists() {
    return file_exists(scratch_file(ScratchFile::optics_path)) != 0;
}

void optics_load_cmd() {
    std::string name;
    if (file_select("Load Optics Move?", ".OPT", &name)) optics_load_file(name);
}
void optics_save_cmd() {
    std::string name;
    if (file_select("Save Optics Move?", ".OPT", &name)) optics_save_file(name);
}

// A row's position is its type number, so the order must match the kFileType constants: "mask"
// stands at index 10, kFileTypeMask. A row that omits the last member gets a null there.
constexpr std::array<FileType, kFileTypeCount> kFileTypes{{
    {"flic", ".FLI", flic_load_cmd, flic_save_cmd},
    {"picture", ".GIF", picture_load_cmd, picture_save_cmd},
    {"cel", ".CEL", cel_load_cmd, cel_save_cmd, cel_exists},
    {"palette", ".COL", palette_load_cmd, palette_save_cmd},
    {"text", ".TXT", text_load_cmd, text_save_cmd, text_exists},
    {"font", ".FNT", font_load_cmd, nullptr},
    {"polygon", ".PLY", poly_load_cmd, poly_save_cmd, polygon_exists},
    {"path", ".PLY", path_load_cmd, path_save_cmd, path_exists},
    // Deliberate: optics moves are ".OPT" files here as everywhere else.
    {"optic", ".OPT", optics_load_cmd, optics_save_cmd},
    {"settings", ".SET", settings_load_cmd, settings_save_cmd},
    {"mask", ".MSK", mask_load_cmd, mask_save_cmd, mask_exists},
    {"record", ".REC", macro_load_cmd, macro_save_cmd},
}};
static_assert(kFileTypes.size() == 12);

}  // namespace

// The index is not checked; callers keep it in range, as files_panel does by clamping.
const FileType& file_type(int type) {
    return kFileTypes[size_t(type)];
}

bool file_type_can_save(int type) {
    const FileType& row = file_type(type);
    // The font's null save gives false, the flic's null test gives true, and a cel depends on
    // cel_exists.
    return row.save && (!row.has_something_to_save || row.has_something_to_save());
}

}  // namespace kx
