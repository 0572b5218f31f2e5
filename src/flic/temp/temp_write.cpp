// Writing to the temporary flic: placing frame records first-fit, writing the edited frame
// back, making the ring frame and growing the index.
#include <array>
#include <cstdio>

#include "base/file_messages.h"
#include "base/memory.h"
#include "base/messages.h"
#include "base/program_state.h"
#include "files/parking.h"
#include "flic/codec.h"
#include "flic/temp/temp_internal.h"

namespace kx {
namespace temp_detail {

// ---- Frame buffers --------------------------------------------------------------------------

FrameBuffer get_frame_buffer(uint32_t size) {
    const TempViewHooks& hooks = temp_view_hooks();
    FrameBuffer fb;
    fb.bytes = static_cast<uint8_t*>(mem_alloc(size));
    if (!fb.bytes && hooks.release_zoom_buffer && hooks.release_zoom_buffer()) {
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
    if (fb.zoom_released && temp_view_hooks().restore_zoom_buffer)
        temp_view_hooks().restore_zoom_buffer();
}

// ---- Building records -----------------------------------------------------------------------

uint32_t make_delta(uint8_t* buffer, const Screen* from, const Screen* to) {
    return flic_make_frame(buffer, from->pixels, from->cmap, to->pixels, to->cmap,
                           FrameKind::delta);
}

uint32_t make_key(uint8_t* buffer, const Screen* screen) {
    return flic_make_frame(buffer, nullptr, nullptr, screen->pixels, screen->cmap, FrameKind::key);
}

bool build_ring(uint8_t* buffer) {
    temp_forget_cache();
    if (!temp_goto(&undo_screen, frames() - 1) || !temp_goto(render_screen, 0)) return false;
    const uint32_t size = make_delta(buffer, &undo_screen, render_screen);
    const uint32_t offset = temp_store_record(buffer, size);
    if (!offset) return false;
    index_entries()[frames()] = {offset, size};
    return true;
}

}  // namespace temp_detail

using namespace temp_detail;

namespace {

void (*flush_hook)() = nullptr;

// ---- Writing back the current frame ---------------------------------------------------------

bool write_back(int c, uint8_t* buffer) {
    // The new records are placed while the old entries are still live, so they never overlap
    // the records they replace; the old space becomes a gap when the entries change.
    // Deliberate: no entry is repointed before every record the write-back needs is stored, so
    // a write that fails (disk full) leaves the stored flic exactly as it was.
    std::array<IndexEntry, 3> pending{};  // frame c, frame c + 1, the ring frame
    int stored = 0;
    auto store = [&](uint32_t size) {
        const uint32_t offset =
            temp_store_record(buffer, size, std::span<const IndexEntry>(pending.data(), stored));
        if (offset) pending[stored++] = {offset, size};
        return offset != 0;
    };

    if (!temp_read_frame_buffered(&undo_screen, 0, false, buffer)) return false;
    if (c > 0 && !temp_advance_buffered(&undo_screen, 0, c - 1, buffer)) return false;
    if (!store(c == 0 ? make_key(buffer, render_screen)
                      : make_delta(buffer, &undo_screen, render_screen)))
        return false;

    if (c == 0 && frames() == 1) {
        // The only frame: the ring frame turns it into itself.
        copy_screen(render_screen, &undo_screen);
        if (!store(make_delta(buffer, &undo_screen, render_screen))) return false;
        index_entries()[0] = pending[0];
        index_entries()[1] = pending[1];
        return write_header_block();
    }

    // The undo screen now shows the old picture of frame c + 1 (frame 0 after the last frame).
    if (!temp_read_frame_buffered(&undo_screen, c, false, buffer) ||
        !temp_read_frame_buffered(&undo_screen, c + 1, false, buffer))
        return false;
    if (!store(make_delta(buffer, render_screen, &undo_screen))) return false;
    if (c == 0) {
        // A new frame 0 needs a new ring frame from the last picture.
        if (!temp_advance_buffered(&undo_screen, 1, frames() - 1, buffer)) return false;
        if (!store(make_delta(buffer, &undo_screen, render_screen))) return false;
    }

    IndexEntry* entries = index_entries();
    entries[c] = pending[0];
    entries[c + 1] = pending[1];
    if (c == 0) entries[frames()] = pending[2];
    return write_header_block();
}

}  // namespace

void set_flush_hook(void (*hook)()) { flush_hook = hook; }

bool temp_flush() {
    if (flush_hook) flush_hook();
    if (!frame_dirty()) return true;
    if (!temp_handle()) {
        set_frame_dirty(false);
        return false;
    }
    const int c = temp_current_frame();
    if (c == temp_cache_frame()) temp_forget_cache();
    FrameBuffer fb = get_frame_buffer(kFrameBufferBytes);
    const bool ok = fb.bytes && write_back(c, fb.bytes);
    release_frame_buffer(fb);
    // Deliberate: a write-back that failed is not taken as done: the edit stays unsaved, so the
    // frame is written again at the next move instead of being lost without a word.
    if (ok) set_frame_dirty(false);
    return ok;
}

// ---- Placing records ------------------------------------------------------------------------

uint32_t temp_find_space(uint32_t size, std::span<const IndexEntry> extra) {
    return first_fit(capacity(), size, {live_entries(), disk_entries(), extra});
}

uint32_t temp_store_record(const uint8_t* record, uint32_t size,
                           std::span<const IndexEntry> pending) {
    const uint32_t offset = temp_find_space(size, pending);
    if (!write_at(temp_handle(), offset, record, size)) {
        msg_truncated(temp_name());
        return 0;
    }
    return offset;
}

// ---- Growing the index ----------------------------------------------------------------------

bool temp_ensure_capacity(int wanted) {
    // Deliberate: the limit is checked before the room, since a loaded flic's index has room
    // for more than 4000 frames and would otherwise take them.
    if (wanted > int(kMaxFrames)) {
        char line[40];
        std::snprintf(line, sizeof line, "No more than %d frames!", int(kMaxFrames));
        error_box(line);
        return false;
    }
    if (uint32_t(wanted) + 1 <= capacity()) return true;
    const uint32_t grown = grown_capacity(uint32_t(wanted));
    IndexEntry* table = new_index(grown);
    if (!table) return false;
    for (int i = 0; i <= frames(); ++i) table[i] = index_entries()[i];
    // Deliberate: instead of sliding the whole frame area up under the index on disk, only the
    // records that lie where the grown index will go are copied above it; the old copies stay
    // named by the index on disk until the grown index replaces it in one write.
    const uint32_t area = frame_area_start(grown);
    uint8_t* buffer = nullptr;
    bool ok = true;
    for (int i = 0; ok && i <= frames(); ++i) {
        if (table[i].offset == 0 || table[i].offset >= area) continue;
        if (!buffer) buffer = static_cast<uint8_t*>(mem_alloc_reported(kFrameBufferBytes));
        ok = buffer && read_record(table[i], buffer);
        if (!ok) break;
        std::span<const IndexEntry> moved(table, size_t(frames()) + 1);
        const uint32_t offset = first_fit(grown, table[i].size, {moved, disk_entries()});
        ok = write_at(temp_handle(), offset, buffer, table[i].size);
        if (!ok) msg_truncated(temp_name());
        table[i].offset = offset;
    }
    mem_free_if(buffer);
    if (!ok) {
        mem_free(table);
        return false;
    }
    adopt_index(table);
    header_record().index_capacity = grown;
    return true;
}

// ---- The ring frame -------------------------------------------------------------------------

bool temp_make_ring() {
    if (!temp_handle()) return false;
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

}  // namespace kx
