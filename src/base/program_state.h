// The process-wide state of the running program that modules at every level read: the names of
// the scratch files and the two flags that say whether the picture or the flic changed.
// Start-up and the scratch-drive choice fill in the names.
#pragma once

#include <string>

namespace kx {

// The scratch files, in table order. Every name lives in the directory "KXT" on the scratch
// drive; other modules name scratch files only through this table.
enum class ScratchFile {
    temp_flic,       // "KXTEMP.FLX", the temporary flic
    temp_flic2,      // "KXTEMP2.FLX", second temporary flic (effects, joining)
    macro,           // "KXTEMP.REC", the macro being recorded
    swap,            // "KXTEMP.PIC", the swap screen parked
    picture,         // "KXTEMP2.PIC", the picture parked
    cel,             // "KXTEMP.CEL", the cel parked
    text,            // "KXTEMP.TXT", text of the text tool
    cluster,         // "KXTEMP.CCL", colour cluster
    mask,            // "KXTEMP.MSK", the mask parked
    poly,            // "KXTEMP.PLY", polygon
    tween_poly1,     // "KXTEMP1.PLY", first tween shape
    tween_poly2,     // "KXTEMP2.PLY", second tween shape
    optics_path,     // "KXTEMPP.PLY", optics path polygon
    snapshot,        // "KXTEMP3.PIC", where the seek cache's picture was kept; deleted on quit
    optics_scratch,  // "KXTEMP.XXX", scratch file of the optics
    optics_move,     // "KXTEMP.OPT", optics move
    temp_flic_new,   // "KXTEMP.NEW", a temporary flic being built to replace "KXTEMP.FLX"
    directory,       // "KXT", the scratch directory itself
};
inline constexpr int kScratchFileCount = 18;

// The full DOS name of a scratch file, starting with the scratch drive letter ("C:\KXT\...").
const std::string& scratch_file(ScratchFile which);
// Puts the drive letter ("A" + drive number) at the start of every name and creates the
// scratch directory; a directory that already exists is not an error.
void scratch_files_fill(int drive);
char scratch_drive_letter();

// The current frame differs from its copy in the temporary flic.
bool frame_dirty();
void set_frame_dirty(bool dirty);
// The flic changed since it was last created, loaded or saved.
bool unsaved_changes();
void set_unsaved_changes(bool unsaved);
// What every operation that changes the picture does: sets both flags.
void note_picture_changed();

}  // namespace kx
