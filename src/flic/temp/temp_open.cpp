// The temporary flic's open file, header record and index: creating a new flic, reopening the
// one an earlier run left, closing, and writing the header block.
#include <cstring>
#include <new>
#include <vector>

#include "flic/temp/frame_cache.h"
#include "flic/temp/temp_internal.h"
#include "base/file_messages.h"
#include "base/file_services.h"
#include "base/messages.h"
#include "base/program_state.h"
#include "base/settings.h"
#include "platform/platform.h"

namespace kx {
namespace temp_detail {
namespace {

static_assert(sizeof(IndexEntry) == kIndexEntryBytes);

int open_handle = 0;
FlicHeader flic_header;
IndexEntry* index_table = nullptr;  // flic_header.index_capacity entries
std::vector<IndexEntry> disk_table;
// The header block as the open file holds it; empty when that is not known.
std::vector<uint8_t> disk_block;

TempViewHooks view_hooks_installed{};
void (*write_hook)() = nullptr;

const std::string& new_temp_name() { return scratch_file(ScratchFile::temp_flic_new); }

bool flush_to_device() {
    if (write_hook) write_hook();
    return host_flush_to_device(open_handle);
}

}  // namespace

int temp_handle() { return open_handle; }
FlicHeader& header_record() { return flic_header; }
IndexEntry* index_entries() { return index_table; }

void adopt_index(IndexEntry* table) {
    frame_cache_clear();
    mem_free_if(index_table);
    index_table = table;
}

std::span<const IndexEntry> live_entries() {
    return index_table ? std::span<const IndexEntry>(index_table, size_t(frames()) + 1)
                       : std::span<const IndexEntry>();
}

std::span<const IndexEntry> disk_entries() { return disk_table; }

const std::string& temp_name() { return scratch_file(ScratchFile::temp_flic); }

void set_cache_frame(int frame) { settings.set(field::snapshot_frame, uint16_t(frame)); }

IndexEntry* new_index(uint32_t entries) {
    void* block = mem_alloc_reported(entries * kIndexEntryBytes);
    if (!block) return nullptr;
    IndexEntry* table = static_cast<IndexEntry*>(block);
    for (uint32_t i = 0; i < entries; ++i) new (&table[i]) IndexEntry{};
    return table;
}

// ---- Writing to the temporary file ----------------------------------------------------------

bool write_at(int file, uint32_t offset, const void* data, uint32_t size) {
    if (write_hook) write_hook();
    frame_cache_note_write(offset, size);
    if (file_seek(file, int32_t(offset), kSeekStart) != int32_t(offset)) return false;
    return file_write(file, data, size) == size;
}

// The control panel's position goes into the Settings record just before every write of it.
std::vector<uint8_t> header_block() {
    if (view_hooks_installed.before_header_write) view_hooks_installed.before_header_write();
    if (view_hooks_installed.store_panel_y) view_hooks_installed.store_panel_y();
    std::vector<uint8_t> block(kTempIndexOffset + kIndexEntryBytes * size_t(capacity()));
    write_flic_header(flic_header, block.data());
    std::memcpy(&block[kTempSettingsOffset], settings.bytes.data(), kSettingsBytes);
    for (uint32_t i = 0; i < capacity(); ++i)
        write_index_entry(index_table[i], &block[kTempIndexOffset + kIndexEntryBytes * i]);
    return block;
}

// Deliberate: the header block goes down in one write between two flushes: the records it
// names reach the disk before it, and only once it is on disk may the space of records it no
// longer names be used again, so the file on disk is always a whole flic.
bool write_header_block() {
    const std::vector<uint8_t> block = header_block();
    // Deliberate: a header block that the file already holds is not written again, so that a
    // session in which nothing changed leaves the flic as it found it.
    if (block == disk_block) return true;
    flush_to_device();
    bool ok = write_at(open_handle, 0, block.data(), uint32_t(block.size()));
    ok = flush_to_device() && ok;
    if (ok) {
        disk_table.assign(live_entries().begin(), live_entries().end());
        disk_block = block;
    } else {
        // The disk may hold either index now; keep the records of both.
        disk_table.insert(disk_table.end(), live_entries().begin(), live_entries().end());
        disk_block.clear();
    }
    return ok;
}

// ---- Rebuilding the temporary file ---------------------------------------------------------

bool begin_new_temp() {
    disk_block.clear();
    open_handle = file_create(new_temp_name());
    return open_handle != 0;
}

bool replace_temp_with_new() {
    if (!flush_to_device()) return false;
    if (write_hook) write_hook();
    return host_replace(new_temp_name(), temp_name());
}

void abandon_new_temp() {
    temp_close();
    file_delete(new_temp_name());
}

}  // namespace temp_detail

using namespace temp_detail;

namespace {

constexpr uint16_t kNewFlicSpeed = 5;
constexpr const char* kDefaultFlic = "DEFAULT.FLX";
// A new flic's frame 0: a full colour chunk and a black chunk; its ring frame is empty.
constexpr uint32_t kBlackChunkBytes = kChunkHeaderBytes;
constexpr uint32_t kNewFrame0Bytes = kFrameHeaderBytes + kColourChunkKeyBytes + kBlackChunkBytes;
static_assert(kNewFrame0Bytes == 800);

// Frame 0 of a new flic: every colour of the render screen's map, then a black picture.
void build_new_frame0(uint8_t* frame0) {
    write_frame_header({kNewFrame0Bytes, kFrameMagic, 2, {}}, frame0);
    uint8_t* chunk = frame0 + kFrameHeaderBytes;
    write_chunk_header({kColourChunkKeyBytes, kChunkColour}, chunk);
    put16le(chunk + kChunkHeaderBytes, 1);  // one packet: skip 0, count 0 (all 256 entries)
    std::memcpy(chunk + kChunkHeaderBytes + 4, render_screen->cmap->rgb.data(), kColorMapBytes);
    write_chunk_header({kBlackChunkBytes, kChunkBlack}, chunk + kColourChunkKeyBytes);
}

}  // namespace

// ---- Opening and closing --------------------------------------------------------------------

bool temp_create() {
    temp_close();
    // Deliberate: the new flic is built in "KXTEMP.NEW" and replaces "KXTEMP.FLX" only when
    // whole and on disk, so a run killed while creating it reopens the flic it had before.
    if (!begin_new_temp()) return false;
    flic_header = FlicHeader{};
    flic_header.index_capacity = kNewFlicCapacity;
    index_table = new_index(capacity());
    bool ok = index_table != nullptr;
    ok = ok && write_at(open_handle, 0, header_block().data(), frame_area_start(capacity()));

    uint8_t frame0[kNewFrame0Bytes] = {};
    build_new_frame0(frame0);
    uint8_t ring[kFrameHeaderBytes] = {};
    write_frame_header({kFrameHeaderBytes, kFrameMagic, 0, {}}, ring);

    const uint32_t frame0_at = frame_area_start(capacity());
    const uint32_t ring_at = frame0_at + kNewFrame0Bytes;
    ok = ok && write_at(open_handle, frame0_at, frame0, kNewFrame0Bytes) &&
         write_at(open_handle, ring_at, ring, kFrameHeaderBytes);
    if (ok) {
        index_table[0] = {frame0_at, kNewFrame0Bytes};
        index_table[1] = {ring_at, kFrameHeaderBytes};
        flic_header.magic = kTempFlicMagic;
        flic_header.frames = 1;
        flic_header.width = kPictureWidth;
        flic_header.height = kPictureHeight;
        flic_header.depth = 8;
        flic_header.speed = kNewFlicSpeed;
        ok = write_header_block();
    }
    if (!ok) {
        if (index_table) msg_truncated(temp_name());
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

namespace {

// What reopening found.
enum class Reopened { opened, missing, damaged, failed };
// What becomes of a damaged file: the user's flic is kept under another name; a copy of the
// default flic is only deleted, since "DEFAULT.FLX" itself is still there.
enum class OnDamage { set_aside, discard };

// Deliberate: a damaged temporary flic is never used nor deleted: it is renamed aside,
// replacing an older one, and the user is told where it went. The file may still be open.
bool set_aside_damaged() {
    if (!host_replace(temp_name(), temp_set_aside_name())) {
        continue_box({"Can't move the damaged flic", temp_name()});
        return false;
    }
    continue_box({"Damaged flic moved to", temp_set_aside_name()});
    return true;
}

Reopened put_away(int file, OnDamage on_damage) {
    if (on_damage == OnDamage::discard) {
        file_close(file);
        file_delete(temp_name());
        return Reopened::damaged;
    }
    const bool moved = set_aside_damaged();
    file_close(file);
    return moved ? Reopened::damaged : Reopened::failed;
}

Reopened reopen_checked(OnDamage on_damage) {
    temp_close();
    // Deliberate: a "KXTEMP.NEW" found here is what a run killed while building it left, and is
    // deleted unread since "KXTEMP.FLX" was never touched while it was built.
    file_delete(new_temp_name());
    const int file = file_open(temp_name(), kOpenReadWrite);
    if (!file) return Reopened::missing;
    auto damaged = [file, on_damage](void (*report)(const std::string&)) {
        if (report) report(temp_name());
        adopt_index(nullptr);
        flic_header = FlicHeader{};
        return put_away(file, on_damage);
    };
    uint8_t bytes[kFlicHeaderBytes];
    if (file_read(file, bytes, kFlicHeaderBytes) != kFlicHeaderBytes) return damaged(msg_truncated);
    FlicHeader stored = read_flic_header(bytes);
    if (stored.magic != kTempFlicMagic) {
        continue_box({temp_name(), "Isn't a FLI file, sorry"});
        return damaged(nullptr);
    }
    // Deliberate: the stored settings replace the live ones only once the whole header block
    // has been read and checked, so a damaged file leaves the live settings as they were.
    Settings stored_settings;
    if (file_read(file, stored_settings.bytes.data(), kSettingsBytes) != kSettingsBytes)
        return damaged(msg_truncated);
    // Deliberate: a flic without frames, or whose index cannot hold its frames and ring frame,
    // is refused as mangled instead of being read past its index.
    if (stored.frames == 0 || stored.index_capacity < uint32_t(stored.frames) + 1 ||
        stored.index_capacity > kIndexEntriesLimit)
        return damaged(msg_mangled);
    flic_header = stored;
    index_table = new_index(capacity());
    if (!index_table) {
        file_close(file);
        flic_header = FlicHeader{};
        return Reopened::failed;
    }
    std::vector<uint8_t> raw(size_t(capacity()) * kIndexEntryBytes);
    if (file_read(file, raw.data(), uint32_t(raw.size())) != raw.size())
        return damaged(msg_truncated);
    for (uint32_t i = 0; i < capacity(); ++i)
        index_table[i] = read_index_entry(&raw[size_t(i) * kIndexEntryBytes]);
    const int current = stored_settings.get(field::current_frame);
    switch (check_flic(file, {index_table, capacity()}, frames(), current)) {
        case RecordCheck::sound:
            break;
        case RecordCheck::past_end:
            return damaged(msg_truncated);
        case RecordCheck::mangled:
            return damaged(msg_mangled);
        case RecordCheck::bad_magic:
            error_box("Bad magic! Not a FLI frame.");
            return damaged(nullptr);
    }
    open_handle = file;
    disk_table.assign(live_entries().begin(), live_entries().end());
    disk_block.assign(bytes, bytes + kFlicHeaderBytes);
    disk_block.insert(disk_block.end(), stored_settings.bytes.begin(), stored_settings.bytes.end());
    disk_block.insert(disk_block.end(), raw.begin(), raw.end());
    settings = stored_settings;
    temp_forget_cache();
    if (view_hooks_installed.apply_settings) view_hooks_installed.apply_settings();
    return Reopened::opened;
}

// The copy takes the place of "KXTEMP.FLX" only once whole, so a run killed while copying
// finds no half-copied flic.
bool copy_default_into_place() { return file_copy_replacing(kDefaultFlic, temp_name()); }

// The flic that is open, taken out of the store while a new one is started in its place.
struct HeldFlic {
    int handle = 0;
    int current_frame = 0;
    FlicHeader header;
    IndexEntry* index = nullptr;
    std::vector<IndexEntry> disk;
};

HeldFlic take_open_flic() {
    HeldFlic held{open_handle, temp_current_frame(), flic_header, index_table, disk_table};
    open_handle = 0;
    index_table = nullptr;
    disk_table.clear();
    flic_header = FlicHeader{};
    return held;
}

void put_back(HeldFlic& held) {
    temp_close();
    open_handle = held.handle;
    flic_header = held.header;
    index_table = held.index;
    disk_table = held.disk;
    temp_set_current_frame(held.current_frame);
}

void drop(HeldFlic& held) {
    file_close_if(held.handle);
    mem_free_if(held.index);
}

// The new flic's frame 0 on the undo and render screens, as after any new flic.
void show_first_frame() {
    temp_set_current_frame(0);
    if (temp_read_frame(&undo_screen, 0, false)) copy_screen(&undo_screen, render_screen);
    set_frame_dirty(false);
    set_unsaved_changes(false);
    if (view_hooks_installed.flic_replaced) view_hooks_installed.flic_replaced();
}

bool replacing_damaged = false;

}  // namespace

bool temp_reopen() {
    return reopen_checked(OnDamage::set_aside) == Reopened::opened;
}

bool temp_open_or_start() {
    switch (reopen_checked(OnDamage::set_aside)) {
        case Reopened::opened:
            return true;
        case Reopened::failed:
            return false;
        case Reopened::missing:
        case Reopened::damaged:
            break;
    }
    return temp_start_default();
}

bool temp_start_default() {
    temp_close();
    if (copy_default_into_place() && reopen_checked(OnDamage::discard) == Reopened::opened)
        return true;
    return temp_create();
}

std::string temp_set_aside_name() {
    return scratch_file(ScratchFile::directory) + "\\KXTEMP.BAD";
}

namespace temp_detail {

// Deliberate: a flic whose frame turns out damaged when read is set aside like one found
// damaged at start-up, and a new flic takes its place, instead of showing half a picture.
void replace_damaged_flic() {
    // A damaged record in the flic just started is not chased again.
    if (replacing_damaged || !open_handle) return;
    replacing_damaged = true;
    // Renamed while still open: a flic that cannot be set aside stays in use.
    if (set_aside_damaged()) {
        HeldFlic held = take_open_flic();
        if (temp_start_default()) {
            drop(held);
            show_first_frame();
        } else {
            // No new flic could be made: the damaged one comes back rather than none at all.
            host_replace(temp_set_aside_name(), temp_name());
            put_back(held);
        }
    }
    replacing_damaged = false;
}

}  // namespace temp_detail

void temp_close() {
    file_close_if(open_handle);
    open_handle = 0;
    adopt_index(nullptr);
    flic_header.index_capacity = 0;
    disk_table.clear();
    disk_block.clear();
    temp_set_current_frame(0);
}

bool temp_is_open() { return open_handle != 0; }

bool temp_write_header() {
    if (!open_handle) return false;
    return write_header_block();
}

// ---- The header and the index as they stand -------------------------------------------------

const FlicHeader& temp_header() { return flic_header; }
int temp_frames() { return frames(); }
void temp_set_frames(int n) { flic_header.frames = uint16_t(n); }
uint32_t temp_capacity() { return capacity(); }
IndexEntry temp_entry(int i) { return index_table[i]; }
void temp_set_entry(int i, IndexEntry entry) { index_table[i] = entry; }
uint16_t temp_speed() { return flic_header.speed; }
void temp_set_speed(uint16_t speed) { flic_header.speed = speed; }

int temp_current_frame() { return settings.get(field::current_frame); }
void temp_set_current_frame(int frame) { settings.set(field::current_frame, uint16_t(frame)); }
int temp_cache_frame() { return settings.get(field::snapshot_frame); }
void temp_forget_cache() { set_cache_frame(0); }

uint32_t temp_total_bytes() {
    uint32_t total = 0;
    for (const IndexEntry& entry : live_entries()) total += entry.size;
    return total;
}

// ---- Hooks ----------------------------------------------------------------------------------

void install_temp_view_hooks(const TempViewHooks& hooks) { view_hooks_installed = hooks; }
const TempViewHooks& temp_view_hooks() { return view_hooks_installed; }
void set_temp_write_hook(void (*hook)()) { write_hook = hook; }

}  // namespace kx
