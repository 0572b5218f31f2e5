/*
 * Keeps a table of path names and two change flags as file-local state behind small accessors.
 * scratch_files_fill edits the names in place and must run before a name is used to reach a file.
 * Since scratch_file hands out a reference into the table, a reference held across a later fill
 * shows the new drive letter.
 */
#include "base/program_state.h"

#include <array>

#include "platform/platform.h"

namespace kx {
namespace {

// The "H" is a placeholder: start-up overwrites the first character of every name before any
// of them is used.
std::array<std::string, kScratchFileCount> scratch_names{
    "H:\\KXT\\KXTEMP.FLX",  "H:\\KXT\\KXTEMP2.FLX", "H:\\KXT\\KXTEMP.REC",
    "H:\\KXT\\KXTEMP.PIC",  "H:\\KXT\\KXTEMP2.PIC", "H:\\KXT\\KXTEMP.CEL",
    "H:\\KXT\\KXTEMP.TXT",  "H:\\KXT\\KXTEMP.CCL",  "H:\\KXT\\KXTEMP.MSK",
    "H:\\KXT\\KXTEMP.PLY",  "H:\\KXT\\KXTEMP1.PLY", "H:\\KXT\\KXTEMP2.PLY",
    "H:\\KXT\\KXTEMPP.PLY", "H:\\KXT\\KXTEMP3.PIC", "H:\\KXT\\KXTEMP.XXX",
    "H:\\KXT\\KXTEMP.OPT",  "H:\\KXT\\KXTEMP.NEW",  "H:\\KXT",
};

bool dirty_frame = false;
bool flic_unsaved = false;

}  // namespace

// The enum value is the index, so the table and ScratchFile must keep the same order.
const std::string& scratch_file(ScratchFile which) { return scratch_names[size_t(which)]; }

void scratch_files_fill(int drive) {
    char letter = char('A' + drive);
    for (std::string& name : scratch_names) name[0] = letter;
    // Has to follow the loop, as the directory's own name is in the table too: drive 2 creates
    // "C:\KXT".
    host_make_dir(scratch_file(ScratchFile::directory));
}

char scratch_drive_letter() { return scratch_names[0][0]; }

bool frame_dirty() { return dirty_frame; }
void set_frame_dirty(bool dirty) { dirty_frame = dirty; }
bool unsaved_changes() { return flic_unsaved; }
void set_unsaved_changes(bool unsaved) { flic_unsaved = unsaved; }
void note_picture_changed() {
    dirty_frame = true;
    flic_unsaved = true;
}

}  // namespace kx
