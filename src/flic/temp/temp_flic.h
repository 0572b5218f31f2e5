// The temporary flic: the flic being edited, kept in "KXTEMP.FLX" on the scratch drive as frame
// records with an index that says where each lies, together with the Settings record, so that
// the next run reopens flic and settings as they were left.
//
// The render screen shows the current frame and is where painting happens; the undo screen
// holds the current frame as the file holds it and is the work screen on which neighbouring
// frames are rebuilt by decoding.
#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "flic/fli_format.h"
#include "flic/temp/temp_layout.h"
#include "raster/fn_ref.h"
#include "raster/screen.h"

namespace kx {

// Opening and closing. Each returns success.
bool temp_create();  // a new one-frame flic; no message when the file cannot be created
// The file left by an earlier run, with its settings applied, once the whole of it has been
// checked: a damaged one is set aside with a message.
bool temp_reopen();
// Start-up: the flic the last run left; when there is none, or it is damaged (set aside with a
// message), a copy of "DEFAULT.FLX" from the current directory; else a new one-frame flic.
// False only when no flic could be opened, or a damaged one could not be set aside.
bool temp_open_or_start();
// A copy of "DEFAULT.FLX" put in place and reopened; else a new one-frame flic.
bool temp_start_default();
// Where a damaged temporary flic is kept: "KXTEMP.BAD" in the scratch directory.
std::string temp_set_aside_name();
void temp_close();
bool temp_is_open();
// Writes the header, the Settings record and the whole index from offset 0, unless the file
// holds them as they stand already.
bool temp_write_header();

// The header record and the index as they stand in memory.
const FlicHeader& temp_header();
int temp_frames();
void temp_set_frames(int frames);  // the caller keeps the index entries in step
uint32_t temp_capacity();
IndexEntry temp_entry(int i);
void temp_set_entry(int i, IndexEntry entry);
uint16_t temp_speed();
void temp_set_speed(uint16_t speed);

// The current frame and the frame whose picture the seek cache holds in memory (0 = none), both
// kept in the Settings record.
int temp_current_frame();
void temp_set_current_frame(int frame);
int temp_cache_frame();
void temp_forget_cache();

// Frame access. Each returns success; failures are reported where they happen.
bool temp_read_frame(Screen* screen, int frame, bool show);
bool temp_read_frame_buffered(Screen* screen, int frame, bool show, uint8_t* buffer);
// Brings a Screen showing frame `from` to frame `to`.
bool temp_advance(Screen* screen, int from, int to);
// The same, reading into the caller's 65060-byte buffer and assuming nothing about the Screen
// when it starts from frame 0.
bool temp_advance_buffered(Screen* screen, int from, int to, uint8_t* buffer);
bool temp_goto(Screen* screen, int frame);
int temp_wrap(int frame);

// Writes the current frame back if it is dirty; clears frame_dirty whatever the outcome.
bool temp_flush();
// Runs at the start of every temp_flush, dirty or not, while the picture is still the current
// frame's: the undo history ends the edit of the frame there.
void set_flush_hook(void (*hook)());
// Places a frame record in the file and returns its offset, or 0 after reporting a short write.
// The index is not touched; `pending` names records already stored for the same change that no
// entry names yet, which the new one must not overwrite.
uint32_t temp_store_record(const uint8_t* record, uint32_t size,
                           std::span<const IndexEntry> pending = {});
// Where a record of `size` bytes fits, clear of the live entries, of `extra`, and of every record
// the index on disk still names.
uint32_t temp_find_space(uint32_t size, std::span<const IndexEntry> extra = {});
// Grows the index so that `frames` frames and the ring frame fit; "No more than %d frames!"
// beyond 4000.
bool temp_ensure_capacity(int frames);
// Re-encodes the ring frame from the stored last and first frames and writes the index. The
// render screen is left showing frame 0.
bool temp_make_ring();
// The sum of the record sizes of the frames and the ring frame.
uint32_t temp_total_bytes();

// Re-renders a run of frames through a painting operation, called on the render screen with
// the run's position and count. Every frame of the run gets a new record, and so does the frame
// after it; the index changes only when all of them were written.
struct RenderRun {
    int first = 0;      // first frame
    int count = 1;      // frames in the run
    int position = 1;   // position handed to the operation for the first frame
    int direction = 1;  // +1 or -1, added to the position after each frame
};
using RunOp = FnRef<void(int position, int count)>;
bool temp_render_run(RenderRun run, RunOp op);

// Moving flics between FLI files and the temporary flic.
bool temp_load_fli(const std::string& name);
// The flic written as an FLI file, which replaces any file of the name only once it is whole;
// the current frame is written back first, and a save fails when it cannot be.
bool temp_write_fli(const std::string& name);
// temp_write_fli, then the file loaded back as the temporary flic to close its gaps (the flic
// stays as it was when that cannot be done); the flic counts as saved.
bool temp_save_fli(const std::string& name);

// What the store needs from the modules above it: applying the Settings record a reopen brought
// back, copying the control panel's position into it before it is written, giving up the zoom
// view's buffer when memory is short for a frame buffer, taking it back, and redrawing the zoom
// view. Until they are installed nothing is done.
struct TempViewHooks {
    void (*apply_settings)() = nullptr;
    // FLIC RESET: the default Settings and colour map into place, applied, zoom view refreshed.
    // Until installed, only the default Settings are copied.
    void (*load_defaults)() = nullptr;
    void (*store_panel_y)() = nullptr;
    bool (*release_zoom_buffer)() = nullptr;  // true when a buffer was given up
    void (*restore_zoom_buffer)() = nullptr;
    void (*zoom_refresh)() = nullptr;
    // A frame read found the flic damaged: it was set aside and a new flic started, whose frame
    // 0 the render and undo screens now show; the program loads the palette and redraws.
    void (*flic_replaced)() = nullptr;
    // Runs before every write of the header block, while the header on disk is still the old one.
    void (*before_header_write)() = nullptr;
};
void install_temp_view_hooks(const TempViewHooks& hooks);
const TempViewHooks& temp_view_hooks();

// Lets a crash test end the program between two writes to the temporary file: the hook runs
// before every write and every flush to the device, and before a rebuilt file replaces it.
void set_temp_write_hook(void (*hook)());

}  // namespace kx
