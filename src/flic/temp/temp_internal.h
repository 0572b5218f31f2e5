// What the files of the temporary flic share: the open file, the header record and the index
// (owned by temp_open.cpp), the writes that go through the crash-test hook, the frame buffers
// and the building of frame records. Nothing outside src/flic/temp/ includes this.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "flic/fli_format.h"
#include "flic/temp/temp_flic.h"
#include "flic/temp/temp_layout.h"
#include "base/memory.h"
#include "raster/screen.h"

namespace kx::temp_detail {

// The most index entries one allocation can hold.
inline constexpr uint32_t kIndexEntriesLimit = kLargestRequest / kIndexEntryBytes;

// ---- The store's state (temp_open.cpp) ------------------------------------------------------

int temp_handle();             // 0 when no temporary flic is open
FlicHeader& header_record();   // the header record as it stands in memory
IndexEntry* index_entries();   // header_record().index_capacity entries, or null
// Frees the index in use and puts `table` (or null) in its place.
void adopt_index(IndexEntry* table);
// Entries 0 to frames: the frames and the ring frame.
std::span<const IndexEntry> live_entries();
// Deliberate: the records that the index on disk names are kept apart, so that no record is
// placed over them before a newer index has reached the disk.
std::span<const IndexEntry> disk_entries();

inline uint32_t capacity() { return header_record().index_capacity; }
inline int frames() { return header_record().frames; }

// The frame whose picture the seek cache holds, kept in the Settings record (0 = none).
void set_cache_frame(int frame);

const std::string& temp_name();

// Zeroed index of `entries` entries, or null after the out-of-memory report.
IndexEntry* new_index(uint32_t entries);

// ---- Writing to the file (temp_open.cpp) ----------------------------------------------------

// Every write to the temporary file goes through here (and through the crash-test hook).
bool write_at(int file, uint32_t offset, const void* data, uint32_t size);
// The header, the Settings record and the index as they lie at the start of the file.
std::vector<uint8_t> header_block();
// Writes the header block in one write between two flushes to the device, unless the file
// holds it as it stands already.
bool write_header_block();

// A whole new temporary flic is built under "KXTEMP.NEW" and becomes the open file; messages
// still name "KXTEMP.FLX", which is what the file becomes. Returns whether it was created.
bool begin_new_temp();
// Puts the new file in the place of "KXTEMP.FLX" once all of it has reached the device.
bool replace_temp_with_new();
// Closes the store and deletes the half-built file; "KXTEMP.FLX" stays as it was on disk.
void abandon_new_temp();

// ---- Damage (temp_open.cpp) ----------------------------------------------------------------

// A read found damage the reopen could not see: the flic is set aside and a new one started
// with frame 0 showing on the render and undo screens. The open flic stays in use when it
// cannot be set aside, so the program is never left without one.
void replace_damaged_flic();

// ---- Checking a whole flic (temp_check.cpp) -------------------------------------------------

// Decodes a flic's records in order, frames 0 to `frames` - 1 and then the ring frame, onto a
// picture of its own that starts black. When `rebuilding`, a record that is not sound may be
// made anew by the caller, so the picture before it is kept; otherwise the walk is meant to
// stop at the first such record.
class RecordWalk {
  public:
    RecordWalk(int frames, bool rebuilding);
    // Decodes the next record as a play would; returns whether it was sound (the strict check).
    // After a record that was not, colour components above 63 are taken as 63, which is what a
    // record made anew from the picture must hold.
    bool step(const uint8_t* record, uint32_t size);
    // The picture the records decoded so far give, frame 0's, and, when rebuilding, the one
    // before the last record if that record was not sound or was the ring frame.
    const Screen& picture() const { return now_.screen; }
    const Screen& first() const { return first_.screen; }
    const Screen& before() const { return before_.screen; }
    // After the ring frame: whether it gave frame 0's picture back.
    bool ring_leads_home() const;

  private:
    struct Held {
        std::vector<uint8_t> pixels;
        ColorMap map;
        Screen screen;
    };
    int frames_;
    bool rebuilding_;
    int next_ = 0;
    Held now_, first_, before_;
};

enum class RecordCheck { sound, past_end, mangled, bad_magic };
// Checks the flic open as `file`, whose index (all its capacity) heads `frames` frames at
// current frame `current`, against its file and by decoding every record once.
RecordCheck check_flic(int file, std::span<const IndexEntry> index, int frames, int current);

// ---- Reading records (temp_read.cpp) --------------------------------------------------------

// Deliberate: an entry is checked against what a frame buffer holds before it is read, so that a
// damaged index can neither overrun a buffer nor ask for an absurd allocation.
bool entry_readable(const IndexEntry& entry);
// Reads the record an entry names into `buffer` without decoding it; false after reporting a
// bad entry, a short read or a record that is no frame. Damage found in the file replaces the
// flic (replace_damaged_flic).
bool read_record(const IndexEntry& entry, uint8_t* buffer);

// ---- Frame buffers and records (temp_write.cpp) ---------------------------------------------

// A frame buffer found the way the write-back finds one: without a message, then after giving
// up the zoom view's buffer, then after parking everything, with the out-of-memory message.
struct FrameBuffer {
    uint8_t* bytes = nullptr;
    bool zoom_released = false;
    bool parked = false;
};
FrameBuffer get_frame_buffer(uint32_t size);
void release_frame_buffer(FrameBuffer& fb);

uint32_t make_delta(uint8_t* buffer, const Screen* from, const Screen* to);
uint32_t make_key(uint8_t* buffer, const Screen* screen);

// Stores the delta from the stored last frame to the stored first frame as the ring entry,
// in memory only. The render screen is left showing frame 0.
bool build_ring(uint8_t* buffer);

}  // namespace kx::temp_detail
