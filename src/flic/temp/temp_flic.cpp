#include "flic/temp/temp_flic.h"

#include <cstdio>
#include <cstring>
#include <new>
#include <vector>

#include "files/parking.h"
#include "files/side_formats.h"
#include "flic/codec.h"
#include "flic/fli_file.h"
#include "frame/file_messages.h"
#include "frame/file_services.h"
#include "frame/memory.h"
#include "frame/messages.h"
#include "frame/program_state.h"
#include "frame/settings.h"
#include "platform/platform.h"

namespace kx {
namespace {

static_assert(sizeof(IndexEntry) == kIndexEntryBytes);

constexpr uint16_t kNewFlicSpeed = 5;
// A new flic's frame 0: a full colour chunk and a black chunk; its ring frame is empty.
constexpr uint32_t kBlackChunkBytes = kChunkHeaderBytes;
constexpr uint32_t kNewFrame0Bytes = kFrameHeaderBytes + kColourChunkKeyBytes + kBlackChunkBytes;
static_assert(kNewFrame0Bytes == 800);
// The most index entries one allocation can hold.
constexpr uint32_t kIndexEntriesLimit = kLargestRequest / kIndexEntryBytes;

int handle = 0;
FlicHeader header;
IndexEntry* index = nullptr;  // header.index_capacity entries
// Deliberate: the records that the index on disk names are kept apart, so that no record is
// placed over them before a newer index has reached the disk.
std::vector<IndexEntry> disk_entries;

TempViewHooks view_hooks_installed{};
void (*write_hook)() = nullptr;

const std::string& temp_name() { return scratch_file(ScratchFile::temp_flic); }
const std::string& snapshot_name() { return scratch_file(ScratchFile::snapshot); }
const std::string& new_temp_name() { return scratch_file(ScratchFile::temp_flic_new); }

uint32_t capacity() { return header.index_capacity; }
int frames() { return header.frames; }

std::span<const IndexEntry> live_entries() {
    return index ? std::span<const IndexEntry>(index, size_t(frames()) + 1)
                 : std::span<const IndexEntry>();
}

// ---- Writing to the temporary file ----------------------------------------------------------

bool write_at(int file, uint32_t offset, const void* data, uint32_t size) {
    if (write_hook) write_hook();
    if (file_seek(file, int32_t(offset), kSeekStart) != int32_t(offset)) return false;
    return file_write(file, data, size) == size;
}

bool flush_to_device() {
    if (write_hook) write_hook();
    return host_flush_to_device(handle);
}

// The header, the Settings record and the index as they lie at the start of the file. The
// control panel's position goes into the Settings record just before every write of it.
std::vector<uint8_t> header_block() {
    if (view_hooks_installed.store_panel_y) view_hooks_installed.store_panel_y();
    std::vector<uint8_t> block(kTempIndexOffset + kIndexEntryBytes * size_t(capacity()));
    write_flic_header(header, block.data());
    std::memcpy(&block[kTempSettingsOffset], settings.bytes.data(), kSettingsBytes);
    for (uint32_t i = 0; i < capacity(); ++i)
        write_index_entry(index[i], &block[kTempIndexOffset + kIndexEntryBytes * i]);
    return block;
}

// Deliberate: the header block goes down in one write between two flushes: the records it
// names reach the disk before it, and only once it is on disk may the space of records it no
// longer names be used again, so the file on disk is always a whole flic.
bool write_header_block() {
    flush_to_device();
    const std::vector<uint8_t> block = header_block();
    bool ok = write_at(handle, 0, block.data(), uint32_t(block.size()));
    ok = flush_to_device() && ok;
    if (ok) {
        disk_entries.assign(live_entries().begin(), live_entries().end());
    } else {
        // The disk may hold either index now; keep the records of both.
        disk_entries.insert(disk_entries.end(), live_entries().begin(), live_entries().end());
    }
    return ok;
}

// ---- Rebuilding the temporary file ---------------------------------------------------------

// A whole new temporary flic is built under "KXTEMP.NEW"; messages still name "KXTEMP.FLX",
// which is what the file becomes.
int create_new_temp() { return file_create(new_temp_name()); }

// Puts the new file in the place of "KXTEMP.FLX" once all of it has reached the device.
bool replace_temp_with_new() {
    if (!flush_to_device()) return false;
    if (write_hook) write_hook();
    return host_replace(new_temp_name(), temp_name());
}

// Closes the store and deletes the half-built file; "KXTEMP.FLX" stays as it was on disk.
void abandon_new_temp() {
    temp_close();
    file_delete(new_temp_name());
}

// ---- Frame buffers --------------------------------------------------------------------------

// A frame buffer found the way the write-back finds one: without a message, then after giving
// up the zoom view's buffer, then after parking everything, with the out-of-memory message.
struct FrameBuffer {
    uint8_t* bytes = nullptr;
    bool zoom_released = false;
    bool parked = false;
};

FrameBuffer get_frame_buffer(uint32_t size) {
    FrameBuffer fb;
    fb.bytes = static_cast<uint8_t*>(mem_alloc(size));
    if (!fb.bytes && view_hooks_installed.release_zoom_buffer &&
        view_hooks_installed.release_zoom_buffer()) {
        fb.zoom_released = true;
        fb.bytes = static_cast<uint8_t*>(mem_alloc(size));
    }
    if (!fb.bytes) {
        fb.parked = true;
        park_everything();
        fb.bytes = static_cast<uint8_t*>(mem_alloc_reported(size));
    }
    return fb;
}

void release_frame_buffer(FrameBuffer& fb) {
    mem_free_if(fb.bytes);
    fb.bytes = nullptr;
    if (fb.parked) unpark_everything();
    if (fb.zoom_released && view_hooks_installed.restore_zoom_buffer)
        view_hooks_installed.restore_zoom_buffer();
}

// ---- Reading frames -------------------------------------------------------------------------

// Deliberate: an entry is checked against what a frame buffer holds before it is read, so that a
// damaged index can neither overrun a buffer nor ask for an absurd allocation.
bool entry_readable(const IndexEntry& entry) {
    if (entry.offset != 0 && entry.size >= kFrameHeaderBytes && entry.size < kFrameBufferBytes)
        return true;
    msg_mangled(temp_name());
    return false;
}

// Reads the record of entry `frame` into `buffer` (at least its size) and decodes it.
bool read_and_play(Screen* screen, int frame, bool show, uint8_t* buffer) {
    const IndexEntry entry = index[frame];
    if (file_seek(handle, int32_t(entry.offset), kSeekStart) != int32_t(entry.offset))
        return false;
    if (file_read(handle, buffer, entry.size) != entry.size) {
        msg_truncated(temp_name());
        return false;
    }
    if (read_frame_header(buffer).magic != kFrameMagic) {
        error_box("Bad magic! Not a FLI frame.");
        return false;
    }
    flic_play_frame(screen, buffer, entry.size, show);
    return true;
}

bool frame_in_index(int frame) { return handle && index && frame >= 0 && frame <= frames(); }

void set_cache_frame(int frame) { settings.set(field::snapshot_frame, uint16_t(frame)); }

// Decodes frames `from` + 1 to `to` (or 0 to `to` going backwards) onto a Screen showing frame
// `from`, starting from the seek-cache picture when it lies between. `buffer` is null for a
// buffer of each record's own size.
bool advance(Screen* screen, int from, int to, uint8_t* buffer) {
    int cached = temp_cache_frame();
    if (cached != 0 && cached > to) {
        cached = 0;
        set_cache_frame(0);
    }
    int start = from;
    if (from < cached && cached <= to && file_exists(snapshot_name())) {
        if (pic_load(snapshot_name(), screen)) {
            start = cached;
        } else {
            // Deliberate: a snapshot that fails to load may have half overwritten the screen, so
            // the cache is forgotten and decoding starts again from the key frame.
            cached = 0;
            set_cache_frame(0);
            start = to + 1;
        }
    }
    if (start == to) return true;
    int first = start < to ? start + 1 : 0;
    if (buffer && start == 0) first = 0;
    for (int i = first; i <= to; ++i) {
        bool ok = buffer ? temp_read_frame_buffered(screen, i, false, buffer)
                         : temp_read_frame(screen, i, false);
        if (!ok) return false;
        if (i >= cached + 4 && i >= to - 3) {
            cached = pic_save(snapshot_name(), *screen, false) ? i : 0;
            set_cache_frame(cached);
        }
    }
    return true;
}

// ---- Building records -----------------------------------------------------------------------

uint32_t make_delta(uint8_t* buffer, const Screen* from, const Screen* to) {
    return flic_make_frame(buffer, from->pixels, from->cmap, to->pixels, to->cmap,
                           FrameKind::delta);
}

uint32_t make_key(uint8_t* buffer, const Screen* screen) {
    return flic_make_frame(buffer, nullptr, nullptr, screen->pixels, screen->cmap,
                           FrameKind::key);
}

// Stores the delta from the stored last frame to the stored first frame as the ring entry,
// in memory only. The render screen is left showing frame 0.
bool build_ring(uint8_t* buffer) {
    temp_forget_cache();
    if (!temp_goto(&undo_screen, frames() - 1) || !temp_goto(render_screen, 0)) return false;
    const uint32_t size = make_delta(buffer, &undo_screen, render_screen);
    const uint32_t offset = temp_store_record(buffer, size);
    if (!offset) return false;
    index[frames()] = {offset, size};
    return true;
}

// Zeroed index of `entries` entries, or null after the out-of-memory report.
IndexEntry* new_index(uint32_t entries) {
    void* block = mem_alloc_reported(entries * kIndexEntryBytes);
    if (!block) return nullptr;
    IndexEntry* table = static_cast<IndexEntry*>(block);
    for (uint32_t i = 0; i < entries; ++i) new (&table[i]) IndexEntry{};
    return table;
}

// ---- Writing back the current frame ---------------------------------------------------------

bool write_back(int c, uint8_t* buffer) {
    // The new record of frame c is placed while its old entry is still live, so the two never
    // overlap; the old space becomes a gap when the entry changes.
    if (!temp_read_frame_buffered(&undo_screen, 0, false, buffer)) return false;
    uint32_t size;
    if (c == 0) {
        size = make_key(buffer, render_screen);
    } else {
        if (!temp_advance_buffered(&undo_screen, 0, c - 1, buffer)) return false;
        size = make_delta(buffer, &undo_screen, render_screen);
    }
    uint32_t offset = temp_store_record(buffer, size);
    if (!offset) return false;
    const IndexEntry edited{offset, size};

    // The undo screen now shows the old picture of frame c + 1 (frame 0 after the last frame).
    if (!temp_read_frame_buffered(&undo_screen, c, false, buffer) ||
        !temp_read_frame_buffered(&undo_screen, c + 1, false, buffer))
        return false;
    index[c] = edited;

    size = make_delta(buffer, render_screen, &undo_screen);
    offset = temp_store_record(buffer, size);
    if (!offset) return false;
    index[c + 1] = {offset, size};

    if (c == 0) {
        // A new frame 0 needs a new ring frame from the last picture.
        if (!temp_advance_buffered(&undo_screen, 1, frames() - 1, buffer)) return false;
        size = make_delta(buffer, &undo_screen, render_screen);
        offset = temp_store_record(buffer, size);
        if (!offset) return false;
        index[frames()] = {offset, size};
    }
    return write_header_block();
}

// ---- Loading an FLI file --------------------------------------------------------------------

// Copies the FLI's frame records one after another into the new temporary file; returns how
// many were copied whole.
int copy_fli_frames(const std::string& name, int fli, uint8_t* buffer) {
    uint32_t offset = frame_area_start(capacity());
    for (int i = 0; i <= frames(); ++i) {
        if (file_read(fli, buffer, kFrameHeaderBytes) != kFrameHeaderBytes) return i;
        const FrameHeader frame = read_frame_header(buffer);
        // Deliberate: a record shorter than its own header is refused like an oversized one.
        if (frame.magic != kFrameMagic || frame.size >= kFrameBufferBytes ||
            frame.size < kFrameHeaderBytes) {
            msg_mangled(name);
            return i;
        }
        const uint32_t rest = frame.size - kFrameHeaderBytes;
        if (file_read(fli, buffer + kFrameHeaderBytes, rest) != rest) {
            msg_truncated(name);
            return i;
        }
        if (!write_at(handle, offset, buffer, frame.size)) {
            msg_truncated(temp_name());
            return i;
        }
        index[i] = {offset, frame.size};
        offset += frame.size;
    }
    return frames() + 1;
}

bool load_fli(const std::string& name) {
    set_frame_dirty(false);
    set_unsaved_changes(false);
    temp_close();
    FlicHeader loaded;
    const int fli = fli_open_read(name, &loaded);
    if (!fli) return false;
    // Deliberate: an FLI that claims no frames is refused as mangled, since a flic always has
    // at least one frame and the store could neither edit nor reopen one without.
    if (loaded.frames == 0) {
        file_close(fli);
        msg_mangled(name);
        return false;
    }
    // Deliberate: the loaded flic is built in "KXTEMP.NEW" and replaces "KXTEMP.FLX" only when
    // whole and on disk, so a run killed while loading reopens the flic it had before.
    handle = create_new_temp();
    if (!handle) {
        file_close(fli);
        msg_cant_create(temp_name());
        return false;
    }
    header = loaded;
    header.magic = kTempFlicMagic;
    header.index_capacity = loaded_capacity(header.frames);
    index = new_index(capacity());
    bool ok = index && write_at(handle, 0, header_block().data(), frame_area_start(capacity()));
    uint8_t* buffer = ok ? static_cast<uint8_t*>(mem_alloc_reported(kFrameBufferBytes)) : nullptr;
    ok = ok && buffer;
    if (buffer) {
        const int copied = copy_fli_frames(name, fli, buffer);
        if (copied <= frames()) {
            // The ring frame went with the broken record: keep the frames before it, less one,
            // and make a new ring frame.
            ok = false;
            for (int kept = copied - 1; kept > 0 && !ok; --kept) {
                header.frames = uint16_t(kept);
                ok = temp_make_ring();
            }
        } else {
            ok = write_header_block();
            if (!ok) msg_truncated(temp_name());
        }
        mem_free(buffer);
    }
    file_close(fli);
    temp_forget_cache();
    if (ok && !replace_temp_with_new()) {
        msg_cant_create(temp_name());
        ok = false;
    }
    if (!ok) abandon_new_temp();
    return ok;
}

// ---- Saving as an FLI file ------------------------------------------------------------------

bool copy_records_to(int out, const std::string& name, uint8_t* buffer, uint32_t* total) {
    for (int i = 0; i <= frames(); ++i) {
        const IndexEntry entry = index[i];
        if (!entry_readable(entry)) return false;
        if (file_seek(handle, int32_t(entry.offset), kSeekStart) != int32_t(entry.offset) ||
            file_read(handle, buffer, entry.size) != entry.size) {
            msg_truncated(temp_name());
            return false;
        }
        if (file_write(out, buffer, entry.size) != entry.size) {
            msg_truncated(name);
            return false;
        }
        *total += entry.size;
    }
    return true;
}

}  // namespace

// ---- Opening and closing --------------------------------------------------------------------

bool temp_create() {
    temp_close();
    // Deliberate: the new flic is built in "KXTEMP.NEW" and replaces "KXTEMP.FLX" only when
    // whole and on disk, so a run killed while creating it reopens the flic it had before.
    handle = create_new_temp();
    if (!handle) return false;
    header = FlicHeader{};
    header.index_capacity = kNewFlicCapacity;
    index = new_index(capacity());
    bool ok = index != nullptr;
    ok = ok && write_at(handle, 0, header_block().data(), frame_area_start(capacity()));

    uint8_t frame0[kNewFrame0Bytes] = {};
    write_frame_header({kNewFrame0Bytes, kFrameMagic, 2, {}}, frame0);
    uint8_t* chunk = frame0 + kFrameHeaderBytes;
    write_chunk_header({kColourChunkKeyBytes, kChunkColour}, chunk);
    put16le(chunk + kChunkHeaderBytes, 1);  // one packet: skip 0, count 0 (all 256 entries)
    std::memcpy(chunk + kChunkHeaderBytes + 4, render_screen->cmap->rgb.data(), kColorMapBytes);
    write_chunk_header({kBlackChunkBytes, kChunkBlack}, chunk + kColourChunkKeyBytes);
    uint8_t ring[kFrameHeaderBytes] = {};
    write_frame_header({kFrameHeaderBytes, kFrameMagic, 0, {}}, ring);

    const uint32_t frame0_at = frame_area_start(capacity());
    const uint32_t ring_at = frame0_at + kNewFrame0Bytes;
    ok = ok && write_at(handle, frame0_at, frame0, kNewFrame0Bytes) &&
         write_at(handle, ring_at, ring, kFrameHeaderBytes);
    if (ok) {
        index[0] = {frame0_at, kNewFrame0Bytes};
        index[1] = {ring_at, kFrameHeaderBytes};
        header.magic = kTempFlicMagic;
        header.frames = 1;
        header.width = kPictureWidth;
        header.height = kPictureHeight;
        header.depth = 8;
        header.speed = kNewFlicSpeed;
        ok = write_header_block();
    }
    if (!ok) {
        if (index) msg_truncated(temp_name());
        abandon_new_temp();
        return false;
    }
    if (!replace_temp_with_new()) {
        // Like a file that cannot be created, without a message.
        abandon_new_temp();
        return false;
    }
    temp_forget_cache();
    set_frame_dirty(false);
    set_unsaved_changes(false);
    return true;
}

bool temp_reopen() {
    temp_close();
    // Deliberate: a "KXTEMP.NEW" found here is what a run killed while building it left, and is
    // deleted unread since "KXTEMP.FLX" was never touched while it was built.
    file_delete(new_temp_name());
    const int file = file_open(temp_name(), kOpenReadWrite);
    if (!file) return false;
    auto fail = [file](void (*report)(const std::string&)) {
        if (report) report(temp_name());
        file_close(file);
        header = FlicHeader{};
        return false;
    };
    uint8_t bytes[kFlicHeaderBytes];
    if (file_read(file, bytes, kFlicHeaderBytes) != kFlicHeaderBytes) return fail(msg_truncated);
    FlicHeader stored = read_flic_header(bytes);
    if (stored.magic != kTempFlicMagic) {
        continue_box({temp_name(), "Isn't a FLI file, sorry"});
        return fail(nullptr);
    }
    // Deliberate: the stored settings replace the live ones only once the whole header block
    // has been read and checked, so a damaged file leaves the live settings as they were.
    Settings stored_settings;
    if (file_read(file, stored_settings.bytes.data(), kSettingsBytes) != kSettingsBytes)
        return fail(msg_truncated);
    // Deliberate: a flic without frames, or whose index cannot hold its frames and ring frame,
    // is refused as mangled instead of being read past its index.
    if (stored.frames == 0 || stored.index_capacity < uint32_t(stored.frames) + 1 ||
        stored.index_capacity > kIndexEntriesLimit)
        return fail(msg_mangled);
    header = stored;
    index = new_index(capacity());
    if (!index) return fail(nullptr);
    std::vector<uint8_t> raw(size_t(capacity()) * kIndexEntryBytes);
    if (file_read(file, raw.data(), uint32_t(raw.size())) != raw.size()) {
        mem_free(index);
        index = nullptr;
        return fail(msg_truncated);
    }
    for (uint32_t i = 0; i < capacity(); ++i)
        index[i] = read_index_entry(&raw[size_t(i) * kIndexEntryBytes]);
    handle = file;
    disk_entries.assign(live_entries().begin(), live_entries().end());
    settings = stored_settings;
    // Deliberate: a current frame beyond the stored frames becomes frame 0.
    if (temp_current_frame() >= frames()) temp_set_current_frame(0);
    temp_forget_cache();
    if (view_hooks_installed.apply_settings) view_hooks_installed.apply_settings();
    return true;
}

void temp_close() {
    file_close_if(handle);
    handle = 0;
    mem_free_if(index);
    index = nullptr;
    header.index_capacity = 0;
    disk_entries.clear();
    temp_set_current_frame(0);
}

bool temp_is_open() { return handle != 0; }

bool temp_write_header() {
    if (!handle) return false;
    return write_header_block();
}

const FlicHeader& temp_header() { return header; }
int temp_frames() { return frames(); }
void temp_set_frames(int n) { header.frames = uint16_t(n); }
uint32_t temp_capacity() { return capacity(); }
IndexEntry temp_entry(int i) { return index[i]; }
void temp_set_entry(int i, IndexEntry entry) { index[i] = entry; }
uint16_t temp_speed() { return header.speed; }
void temp_set_speed(uint16_t speed) { header.speed = speed; }

int temp_current_frame() { return settings.get(field::current_frame); }
void temp_set_current_frame(int frame) { settings.set(field::current_frame, uint16_t(frame)); }
int temp_cache_frame() { return settings.get(field::snapshot_frame); }
void temp_forget_cache() { set_cache_frame(0); }

// ---- Frame access ---------------------------------------------------------------------------

bool temp_read_frame(Screen* screen, int frame, bool show) {
    if (!frame_in_index(frame) || !entry_readable(index[frame])) return false;
    const uint32_t size = index[frame].size;
    uint8_t* buffer = static_cast<uint8_t*>(mem_alloc(size));
    bool parked = false;
    if (!buffer) {
        parked = true;
        park_everything();
        buffer = static_cast<uint8_t*>(mem_alloc_reported(size));
    }
    bool ok = buffer && read_and_play(screen, frame, show, buffer);
    mem_free_if(buffer);
    if (parked) unpark_everything();
    return ok;
}

bool temp_read_frame_buffered(Screen* screen, int frame, bool show, uint8_t* buffer) {
    if (!frame_in_index(frame) || !entry_readable(index[frame])) return false;
    return read_and_play(screen, frame, show, buffer);
}

bool temp_advance(Screen* screen, int from, int to) { return advance(screen, from, to, nullptr); }

bool temp_advance_buffered(Screen* screen, int from, int to, uint8_t* buffer) {
    return advance(screen, from, to, buffer);
}

bool temp_goto(Screen* screen, int frame) {
    return temp_read_frame(screen, 0, false) && temp_advance(screen, 0, frame);
}

int temp_wrap(int frame) {
    const int n = frames();
    if (n <= 0) return 0;
    while (frame < 0) frame += n;
    while (frame >= n) frame -= n;
    return frame;
}

// ---- Writing --------------------------------------------------------------------------------

bool temp_flush() {
    if (!frame_dirty()) return true;
    set_frame_dirty(false);
    if (!handle) return false;
    const int c = temp_current_frame();
    if (c == temp_cache_frame()) temp_forget_cache();
    FrameBuffer fb = get_frame_buffer(kFrameBufferBytes);
    bool ok = fb.bytes && write_back(c, fb.bytes);
    release_frame_buffer(fb);
    return ok;
}

uint32_t temp_find_space(uint32_t size, std::span<const IndexEntry> extra) {
    return first_fit(capacity(), size, {live_entries(), disk_entries, extra});
}

uint32_t temp_store_record(const uint8_t* record, uint32_t size) {
    const uint32_t offset = temp_find_space(size);
    if (!write_at(handle, offset, record, size)) {
        msg_truncated(temp_name());
        return 0;
    }
    return offset;
}

bool temp_ensure_capacity(int wanted) {
    if (uint32_t(wanted) + 1 <= capacity()) return true;
    if (wanted > int(kMaxFrames)) {
        char line[40];
        std::snprintf(line, sizeof line, "No more than %d frames!", int(kMaxFrames));
        error_box(line);
        return false;
    }
    const uint32_t grown = grown_capacity(uint32_t(wanted));
    IndexEntry* table = new_index(grown);
    if (!table) return false;
    for (int i = 0; i <= frames(); ++i) table[i] = index[i];
    // Deliberate: instead of sliding the whole frame area up under the index on disk, only the
    // records that lie where the grown index will go are copied above it; the old copies stay
    // named by the index on disk until the grown index replaces it in one write.
    const uint32_t area = frame_area_start(grown);
    uint8_t* buffer = nullptr;
    bool ok = true;
    for (int i = 0; ok && i <= frames(); ++i) {
        if (table[i].offset == 0 || table[i].offset >= area) continue;
        if (!buffer) buffer = static_cast<uint8_t*>(mem_alloc_reported(kFrameBufferBytes));
        ok = buffer && entry_readable(table[i]);
        if (!ok) break;
        if (file_seek(handle, int32_t(table[i].offset), kSeekStart) != int32_t(table[i].offset) ||
            file_read(handle, buffer, table[i].size) != table[i].size) {
            msg_truncated(temp_name());
            ok = false;
            break;
        }
        std::span<const IndexEntry> moved(table, size_t(frames()) + 1);
        const uint32_t offset = first_fit(grown, table[i].size, {moved, disk_entries});
        ok = write_at(handle, offset, buffer, table[i].size);
        if (!ok) msg_truncated(temp_name());
        table[i].offset = offset;
    }
    mem_free_if(buffer);
    if (!ok) {
        mem_free(table);
        return false;
    }
    mem_free(index);
    index = table;
    header.index_capacity = grown;
    return true;
}

bool temp_make_ring() {
    if (!handle) return false;
    FrameBuffer fb = get_frame_buffer(kFrameBufferBytes);
    // Deliberate: the whole header block is written, not the index alone, so that the frame
    // count on disk always matches the index it heads.
    bool ok = fb.bytes && build_ring(fb.bytes);
    release_frame_buffer(fb);
    if (ok && !write_header_block()) {
        msg_truncated(temp_name());
        ok = false;
    }
    return ok;
}

uint32_t temp_total_bytes() {
    uint32_t total = 0;
    for (const IndexEntry& entry : live_entries()) total += entry.size;
    return total;
}

// ---- Re-rendering a run ---------------------------------------------------------------------

bool temp_render_run(RenderRun run, RunOp op) {
    temp_flush();
    // Deliberate: a run must lie within the flic, the frame after it at most the ring frame,
    // since its new entries are copied over the entries from the run's first frame on.
    if (!handle || run.count < 1 || run.first < 0 || run.first + run.count > frames())
        return false;
    const int current = temp_current_frame();
    Screen* work = screen_create_full();
    if (!work) return false;
    IndexEntry* table = new_index(uint32_t(run.count) + 1);
    if (!table) {
        screen_free(work);
        return false;
    }
    int prev = temp_wrap(run.first - 1);
    copy_screen(render_screen, work);
    bool ok = temp_advance(work, current, prev);
    if (ok) copy_screen(work, &undo_screen);
    bool redid_frame0 = false;
    int done = 0;
    for (int k = 0; ok && k <= run.count; ++k) {
        if (ask_abort_render(uint16_t(k), uint16_t(run.count))) break;
        const int f = temp_wrap(prev + 1);
        prev = f;
        if (!temp_read_frame(&undo_screen, f, true)) break;
        copy_screen(&undo_screen, render_screen);
        show_palette();
        if (k < run.count) {
            op(run.position, run.count);
            run.position += run.direction;
        }
        make_frame_room();
        uint8_t* buffer = static_cast<uint8_t*>(mem_alloc_reported(kFrameBufferBytes));
        bool stored = false;
        if (buffer) {
            uint32_t size;
            if (f == 0) {
                size = make_key(buffer, render_screen);
                redid_frame0 = true;
            } else {
                size = make_delta(buffer, work, render_screen);
            }
            const uint32_t offset =
                temp_find_space(size, std::span<const IndexEntry>(table, size_t(k)));
            stored = write_at(handle, offset, buffer, size);
            if (stored)
                table[k] = {offset, size};
            else
                msg_no_scratch_space();
            mem_free(buffer);
        }
        end_frame_room();
        if (!stored) break;
        copy_screen(render_screen, work);
        ++done;
    }
    const bool complete = done == run.count + 1;
    if (complete) {
        for (int k = 0; k <= run.count; ++k) index[run.first + k] = table[k];
        if (redid_frame0) {
            // The ring frame is rebuilt before the new index goes to disk, so that the frames
            // and the ring frame on disk always belong together.
            FrameBuffer fb = get_frame_buffer(kFrameBufferBytes);
            if (!fb.bytes || !build_ring(fb.bytes)) msg_truncated(temp_name());
            release_frame_buffer(fb);
        }
        write_header_block();
    }
    temp_forget_cache();
    temp_goto(&undo_screen, current);
    temp_set_current_frame(current);
    copy_screen(&undo_screen, render_screen);
    show_palette();
    screen_free(work);
    mem_free(table);
    return complete;
}

// ---- FLI files ------------------------------------------------------------------------------

bool temp_load_fli(const std::string& name) {
    make_frame_room();
    const bool ok = load_fli(name);
    end_frame_room();
    return ok;
}

bool temp_save_fli(const std::string& name) {
    if (!handle) return false;
    temp_flush();
    temp_write_header();
    uint8_t* buffer = static_cast<uint8_t*>(mem_alloc_reported(kFrameBufferBytes));
    if (!buffer) return false;
    copy_screen(render_screen, &undo_screen);
    const int out = file_create(name);
    if (!out) {
        mem_free(buffer);
        msg_cant_create(name);
        return false;
    }
    FlicHeader saved = header;
    saved.magic = kFliMagic;
    uint8_t bytes[kFlicHeaderBytes];
    write_flic_header(saved, bytes);
    bool ok = file_write(out, bytes, kFlicHeaderBytes) == kFlicHeaderBytes;
    if (!ok) msg_truncated(name);
    uint32_t total = kFlicHeaderBytes;
    ok = ok && copy_records_to(out, name, buffer, &total);
    if (ok) {
        set_frame_dirty(false);
        set_unsaved_changes(false);
    }
    header.size = total;
    saved.size = total;
    write_flic_header(saved, bytes);
    if (file_seek(out, 0, kSeekStart) != 0 ||
        file_write(out, bytes, kFlicHeaderBytes) != kFlicHeaderBytes)
        ok = false;
    file_close(out);
    mem_free(buffer);
    copy_screen(render_screen, &undo_screen);
    if (view_hooks_installed.zoom_refresh) view_hooks_installed.zoom_refresh();
    if (!ok) {
        file_delete(name);
        return false;
    }
    // Deliberate: loading the file just written rebuilds the temporary flic without its gaps
    // beside the old one, so a run killed during the reload reopens the flic as it was saved.
    const int current = temp_current_frame();
    const bool reloaded = temp_load_fli(name);
    temp_set_current_frame(current);
    return reloaded;
}

// ---- Hooks ----------------------------------------------------------------------------------

void install_temp_view_hooks(const TempViewHooks& hooks) { view_hooks_installed = hooks; }
const TempViewHooks& temp_view_hooks() { return view_hooks_installed; }
void set_temp_write_hook(void (*hook)()) { write_hook = hook; }

}  // namespace kx
