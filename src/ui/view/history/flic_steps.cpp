// Operations over frames. Before the operation the temporary flic's index and the records it may
// rewrite are read aside; after it, the records of the new index are read. The entry keeps each
// record that only one side names, and for every other index entry which entry of the other
// side names the same record: an operation keeps a record only where the pictures it joins stay
// the same. Taking the step stores the other side's own records in the temporary flic, takes the
// shared ones from the index as it stands, and puts the side's index in place. A shared record
// written again since (an edit taken back and its frame written back) joins the same pictures,
// so it serves as well, whatever bytes the encoder gave it.
//
// A current frame whose picture was not written back belongs to a side as a record from its
// stored picture to it. Writing that frame back later rewrites its own record, the next one and
// (for frame 0) the ring frame's with that picture in them, so a side never shares those entries.
#include <algorithm>
#include <cstring>
#include <new>
#include <vector>

#include "base/file_messages.h"
#include "base/file_services.h"
#include "base/program_state.h"
#include "flic/fli_format.h"
#include "flic/temp/temp_flic.h"
#include "ui/view/history/history.h"
#include "ui/view/history/history_internal.h"
#include "ui/view/overlay.h"

namespace kx::history_detail {
namespace {

int depth = 0;  // brackets open

// The flic as the running operation found it; `usable` when every record the operation may
// rewrite could be read aside.
struct Snapshot {
    bool usable = false;
    int frames = 0;
    int current = 0;
    uint16_t speed = 0;
    std::vector<IndexEntry> index;
    std::vector<Kept> records;  // null bytes where not read
    Kept unwritten;
};
Snapshot found;

const std::string& temp_name() {
    return scratch_file(ScratchFile::temp_flic);
}

bool same_bytes(const Kept& a, const Kept& b) {
    return a.size == b.size && std::memcmp(a.bytes, b.bytes, a.size) == 0;
}

// The temporary flic opened a second time, for reading records aside.
class RecordReader {
  public:
    RecordReader() : handle_(file_open(temp_name(), kOpenRead)) {}
    ~RecordReader() { file_close_if(handle_); }
    RecordReader(const RecordReader&) = delete;
    RecordReader& operator=(const RecordReader&) = delete;

    // The record in a block from `alloc`; null bytes when it cannot be read.
    Kept read(const IndexEntry& entry, uint8_t* (*alloc)(uint32_t)) const {
        Kept kept;
        if (!handle_ || entry.size == 0 || entry.size > kFrameBufferBytes) return kept;
        kept.bytes = alloc(entry.size);
        if (!kept.bytes) return kept;
        kept.size = entry.size;
        const int32_t at = int32_t(entry.offset);
        if (file_seek(handle_, at, kSeekStart) != at ||
            file_read(handle_, kept.bytes, entry.size) != entry.size)
            release(kept);
        return kept;
    }

  private:
    int handle_;
};

// The entry being made clears the history when it cannot be kept, so the oldest entries are
// given up first to make room for it.
uint8_t* alloc_making_room(uint32_t size) {
    while (!history_can_take(size) && drop_oldest()) {
    }
    return history_alloc(size);
}

std::vector<IndexEntry> current_index() {
    std::vector<IndexEntry> index(size_t(temp_frames()) + 1);
    for (size_t i = 0; i < index.size(); ++i) index[i] = temp_entry(int(i));
    return index;
}

// The record from the current frame's stored picture to the picture, when the picture was not
// written back; false when it could not be made.
bool record_unwritten(Kept* unwritten) {
    if (!frame_dirty()) return true;
    Screen* stored = history_can_take(kPictureBytes) ? screen_create_full() : nullptr;
    bool made = false;
    if (stored && temp_goto(stored, temp_current_frame())) {
        const WholePicture picture;
        if (picture.get()) *unwritten = encode_change(*stored, *picture.get());
        made = unwritten->bytes != nullptr;
    }
    screen_free(stored);
    return made;
}

// Reads the records of entries `first` .. `last` and of the ring frame aside; false when they
// pass the history's bound or cannot be read.
bool read_aside(int first, int last) {
    const int ring = found.frames;
    first = std::clamp(first, 0, ring);
    last = std::clamp(last, first, ring);
    uint64_t total = 0;
    for (int i = first; i <= last; ++i) total += found.index[size_t(i)].size;
    if (last < ring) total += found.index[size_t(ring)].size;
    if (total > kMaxHistoryBytes) return false;
    const RecordReader reader;
    auto read = [&](int i) {
        Kept& kept = found.records[size_t(i)];
        kept = reader.read(found.index[size_t(i)], history_alloc);
        return kept.bytes != nullptr;
    };
    for (int i = first; i <= last; ++i) {
        if (!read(i)) return false;
    }
    return last == ring || read(ring);
}

void forget_snapshot() {
    for (Kept& kept : found.records) release(kept);
    release(found.unwritten);
    found = Snapshot{};
}

bool make_side(FlicSide* side, int frames, int current, uint16_t speed) {
    side->frames = frames;
    side->current = current;
    side->speed = speed;
    const uint32_t size = uint32_t(sizeof(Slot)) * uint32_t(frames + 1);
    side->slots.bytes = alloc_making_room(size);
    if (!side->slots.bytes) return false;
    side->slots.size = size;
    for (int i = 0; i <= frames; ++i) new (side->slot_table() + i) Slot{};
    return true;
}

// Entries whose records a later write-back of the side's unwritten picture would rewrite.
bool rewritten_later(const FlicSide& side, int i) {
    if (!side.unwritten.bytes) return false;
    return i == side.current || i == side.current + 1 || (side.current == 0 && i == side.frames);
}

// The first entry of `index` naming the same record as `entry`, or -1.
int same_record(const std::vector<IndexEntry>& index, const IndexEntry& entry) {
    const auto at = std::find(index.begin(), index.end(), entry);
    return at == index.end() ? -1 : int(at - index.begin());
}

// Pairs the records both sides name. A record the old index named too is the same only when its
// bytes are, where they were read aside (an operation may have written a whole new file); one
// outside what the operation may rewrite is the same record. The after side keeps the records
// it does not share.
bool fill_after(Entry* entry, const std::vector<IndexEntry>& index) {
    Slot* before = entry->before.slot_table();
    Slot* after = entry->after.slot_table();
    const RecordReader reader;
    for (int j = 0; j <= entry->after.frames; ++j) {
        int i = same_record(found.index, index[size_t(j)]);
        const bool compared = i >= 0 && found.records[size_t(i)].bytes;
        Kept read;
        if (i < 0 || compared || rewritten_later(entry->before, i) ||
            rewritten_later(entry->after, j)) {
            read = reader.read(index[size_t(j)], alloc_making_room);
            if (!read.bytes) return false;
        }
        if (compared && !same_bytes(found.records[size_t(i)], read)) i = -1;
        if (i >= 0 && before[i].shared < 0) {
            if (!rewritten_later(entry->after, j)) {
                before[i].shared = j;
            } else if (!found.records[size_t(i)].bytes) {
                found.records[size_t(i)] = keep_copy(read.bytes, read.size);
            }
        }
        if (i >= 0 && !rewritten_later(entry->before, i)) {
            after[j].shared = i;
            release(read);
        } else {
            after[j].record = read;
        }
    }
    return true;
}

// The before side keeps every record the after side does not share: it must have been read.
bool fill_before(Entry* entry) {
    Slot* before = entry->before.slot_table();
    for (int i = 0; i <= entry->before.frames; ++i) {
        if (before[i].shared >= 0) continue;
        if (!found.records[size_t(i)].bytes) return false;
        before[i].record = found.records[size_t(i)];
        found.records[size_t(i)] = Kept{};
    }
    return true;
}

uint32_t side_bytes(const FlicSide& side) {
    uint32_t bytes = side.slots.size + side.unwritten.size;
    for (int i = 0; i <= side.frames; ++i) bytes += side.slot_table()[i].record.size;
    return bytes;
}

bool make_flic_entry(const std::vector<IndexEntry>& index, Kept* unwritten, Entry* entry) {
    entry->flic = true;
    if (!make_side(&entry->before, found.frames, found.current, found.speed) ||
        !make_side(&entry->after, temp_frames(), temp_current_frame(), temp_speed()))
        return false;
    entry->before.unwritten = found.unwritten;
    found.unwritten = Kept{};
    entry->after.unwritten = *unwritten;
    *unwritten = Kept{};
    if (!fill_after(entry, index) || !fill_before(entry)) return false;
    entry->bytes = side_bytes(entry->before) + side_bytes(entry->after);
    return entry->bytes <= kMaxHistoryBytes;
}

bool same_unwritten(const Kept& a, const Kept& b) {
    return (!a.bytes && !b.bytes) || (a.bytes && b.bytes && same_bytes(a, b));
}

void record_change() {
    if (!temp_is_open()) {
        clear_with_notice();
        return;
    }
    const std::vector<IndexEntry> index = current_index();
    Kept unwritten;
    const bool recorded = record_unwritten(&unwritten);
    if (recorded && index == found.index && temp_speed() == found.speed &&
        same_unwritten(unwritten, found.unwritten)) {
        release(unwritten);
        return;
    }
    Entry entry;
    // An operation over frames that cannot be kept would leave every older entry pointing at
    // frames that are no longer the same, so the history is given up and says so.
    if (!found.usable || !recorded || !make_flic_entry(index, &unwritten, &entry)) {
        release(unwritten);
        release_entry(entry);
        clear_with_notice();
        return;
    }
    push_entry(entry);
}

// The side's index with its own records stored in the flic; false after the store's message
// when one could not be written.
bool store_side(const FlicSide& target, std::vector<IndexEntry>* next) {
    std::vector<IndexEntry> stored;
    const Slot* slots = target.slot_table();
    for (int i = 0; i <= target.frames; ++i) {
        const Slot& slot = slots[i];
        if (slot.shared >= 0) {
            (*next)[size_t(i)] = temp_entry(slot.shared);
            continue;
        }
        const uint32_t offset = temp_store_record(slot.record.bytes, slot.record.size, stored);
        if (!offset) return false;
        (*next)[size_t(i)] = {offset, slot.record.size};
        stored.push_back((*next)[size_t(i)]);
    }
    return true;
}

// The speed comes back only when the operation changed it, so a later change of it stays.
void put_index(const FlicSide& target, const FlicSide& shown, const std::vector<IndexEntry>& next) {
    const int old_frames = temp_frames();
    temp_set_frames(target.frames);
    for (int i = 0; i <= target.frames; ++i) temp_set_entry(i, next[size_t(i)]);
    for (int i = target.frames + 1; i <= old_frames; ++i) temp_set_entry(i, {});
    if (target.speed != shown.speed) temp_set_speed(target.speed);
    temp_forget_cache();
    if (!temp_write_header()) msg_truncated(temp_name());
}

void show_side(const FlicSide& side) {
    temp_set_current_frame(std::clamp(side.current, 0, temp_frames() - 1));
    if (temp_goto(&undo_screen, temp_current_frame())) copy_screen(&undo_screen, render_screen);
    set_frame_dirty(side.unwritten.bytes && play_on_picture(side.unwritten));
    show_palette();
    zoom_refresh();
    set_unsaved_changes(true);
}

}  // namespace

void flic_changing(int first, int last, bool write_back) {
    if (depth++ > 0) return;
    end_edit();
    found = Snapshot{};
    if (!temp_is_open() || (write_back && !temp_flush())) return;
    found.frames = temp_frames();
    found.current = temp_current_frame();
    found.speed = temp_speed();
    found.index = current_index();
    found.records.resize(found.index.size());
    found.usable = record_unwritten(&found.unwritten) && read_aside(first, last);
}

void flic_changed() {
    if (depth == 0 || --depth > 0) return;
    record_change();
    forget_snapshot();
}

bool flic_change_running() {
    return depth > 0;
}

void forget_flic_change() {
    found.usable = false;
}

bool take_flic_step(const Entry& entry, bool undo) {
    const FlicSide& target = undo ? entry.before : entry.after;
    const FlicSide& shown = undo ? entry.after : entry.before;
    if (!temp_is_open()) return false;
    // The picture of the side shown that was not written back comes with the step; anything
    // else is written back first, so the index holds it.
    const bool shown_unwritten = shown.unwritten.bytes && temp_current_frame() == shown.current;
    if (!shown_unwritten && !temp_flush()) return false;
    if (temp_frames() != shown.frames) {
        clear_with_notice();
        return false;
    }
    if (!temp_ensure_capacity(target.frames)) return false;
    std::vector<IndexEntry> next(size_t(target.frames) + 1);
    if (!store_side(target, &next)) return false;
    put_index(target, shown, next);
    show_side(target);
    return true;
}

}  // namespace kx::history_detail
