// What the files of the undo history share. Nothing outside src/ui/view/history/ includes this.
#pragma once

#include <cstdint>

#include "raster/screen.h"

namespace kx::history_detail {

// A block of the allocator that an entry owns: a frame record or a table.
struct Kept {
    uint8_t* bytes = nullptr;
    uint32_t size = 0;
};

// One index entry of a flic side: the entry of the other side that names the same record (when
// the operation kept it), or the record.
struct Slot {
    int32_t shared = -1;
    Kept record;
};

// The temporary flic as it stood before or after an operation over frames: its frame count,
// current frame and speed, frames + 1 slots (the ring frame's last) in one block, and, when the
// current frame's picture was not written back, the record from its stored picture to it.
struct FlicSide {
    int frames = 0;
    int current = 0;
    uint16_t speed = 0;
    Kept slots;
    Kept unwritten;
    Slot* slot_table() const { return reinterpret_cast<Slot*>(slots.bytes); }
};

struct Entry {
    bool flic = false;
    // An edit of one picture: its frame, and the frame records that bring the picture after it
    // back to the picture before it (undo) and forward again (redo).
    int frame = 0;
    Kept undo;
    Kept redo;
    // An operation over frames: the flic before and after it.
    FlicSide before;
    FlicSide after;
    uint32_t bytes = 0;  // all the blocks above
};

// ---- Memory (history_list.cpp) --------------------------------------------------------------

// Whether the allocator can give the history `size` bytes and still leave the program what it
// needs for its own work; a block for the history, or null when it cannot.
bool history_can_take(uint32_t size);
uint8_t* history_alloc(uint32_t size);
Kept keep_copy(const uint8_t* data, uint32_t size);  // null bytes when there is no memory
void release(Kept& kept);
void release_entry(Entry& entry);

// ---- The list (history_list.cpp) ------------------------------------------------------------

// Ends the steps that were taken back: a new edit cannot be redone past.
void drop_redo();
// Drops the redo steps and adds the entry, dropping the oldest while the bounds are passed.
void push_entry(const Entry& entry);
// Gives up the oldest entry to make room; false when there was none.
bool drop_oldest();
void clear_entries();
int entry_count();
int entry_position();  // entries in effect: the next undo takes entry position - 1
Entry& entry_at(int i);
void set_entry_position(int position);
uint32_t entry_bytes();

// ---- Edits of one picture (picture_steps.cpp) -----------------------------------------------

// The picture as one full Screen: the render screen itself, or, while a menu keeps some of its
// rows, a copy of it that is written back at the end when `changed` says so. Null when the copy
// finds no memory.
class WholePicture {
  public:
    WholePicture();
    ~WholePicture();
    WholePicture(const WholePicture&) = delete;
    WholePicture& operator=(const WholePicture&) = delete;
    Screen* get() const;
    bool changed = false;

  private:
    Screen* copy_ = nullptr;
};

// The frame record that brings `from` to `to`, in a block of its own size; null bytes when
// memory is short.
Kept encode_change(const Screen& from, const Screen& to);
// Applies a kept record to the picture and loads its colours.
bool play_on_picture(const Kept& record);

// The edit that runs ends: it becomes an entry when it changed the picture.
void end_edit();
// The picture as it stands is the "before" of a new edit of the current frame.
void begin_edit();
// The edit that runs is forgotten.
void forget_edit();
// Brings the picture to the other side of the entry, on the entry's frame.
bool take_picture_step(const Entry& entry, bool undo);

// ---- Operations over frames (flic_steps.cpp) ------------------------------------------------

void flic_changing(int first, int last, bool write_back);
void flic_changed();
bool flic_change_running();
// The flic the running operation began on is gone: the operation cannot become a step.
void forget_flic_change();
bool take_flic_step(const Entry& entry, bool undo);

// ---- Notices (history.cpp) ------------------------------------------------------------------

// The history had to be given up: it is cleared and the notice says so.
void clear_with_notice();

}  // namespace kx::history_detail
