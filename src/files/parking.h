// Scratch parking: when memory runs short for a frame buffer, the swap screen, the cel and the
// mask are written to their scratch files and freed, and brought back later; the picture on the
// screen is parked the same way around a few operations. Parking nests: every caller may park
// and unpark without knowing whether an outer caller already did, and only the outermost pair
// writes and reads. What is still parked at quit is found again at the next start-up, because
// start-up sets every counter to 1 before its first unpark.
//
// The files of the swap screen, the cel and the mask also outlast their unparking: each stays
// on the disk while it holds the thing as it stands, is written again when the program is idle
// and the thing has changed, and goes when the thing is released. So whatever way a run ends, the
// next start finds the swap screen, cel and mask of its last idle moment.
#pragma once

namespace kx {

// Each returns success. A failed park leaves the thing in memory; a failed unpark leaves the
// scratch file in place for a later attempt. A park writes nothing when the file already holds
// the thing as it is.
bool park_swap();
bool park_cel();
bool park_mask();
bool park_picture();  // the render screen; the picture stays on the screen
bool unpark_swap();
bool unpark_cel();
bool unpark_mask();
bool unpark_picture();

// While the program is idle: the swap screen, cel and mask that changed since their files were
// written are written again (a failure is tried again at the next idle moment), and the file of
// one released since is deleted. Parked things are left alone.
void keep_for_next_run();
// Whether keep_for_next_run has anything to write or delete.
bool kept_files_behind();
// SWAP RELEASE, CEL RELEASE and the mask's Release: the file goes at once, so that the thing
// released does not come back at the next start.
void drop_released_swap();
void drop_released_cel();
void drop_released_mask();

bool park_all();          // swap screen, cel, mask, stopping at the first failure
bool park_everything();   // park_all, then the picture
bool unpark_all();        // swap screen, cel, mask
bool unpark_everything();  // the picture, then unpark_all

// The same for a multi-frame cel paste or composite: the thing the current ink reads stays in
// memory (the swap screen under Scrape, the cel under Tile).
bool park_all_but_ink_source();
bool unpark_all_but_ink_source();

// Brackets an operation that needs 65060-byte frame buffers: at the outermost call, when one
// trial allocation fails, the swap screen, cel and mask are parked until the matching end.
void make_frame_room();
void end_frame_room();

// Start-up: every parking counter becomes 1, so that the first unpark of each brings back what
// the previous run left in the scratch files. That first unpark of the picture leaves its file
// in place: start-up deletes it or keeps it as the autosave of the picture brought back.
void parking_restart();
// Whether the last unpark of the picture brought a picture back.
bool picture_came_back();
// Whether the picture is parked now (its scratch file belongs to the parking).
bool picture_parked();

}  // namespace kx
