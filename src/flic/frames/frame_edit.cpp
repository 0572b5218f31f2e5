// Changing the frame count: inserting empty frames, deleting frames, setting the count and
// multiplying. Only the index and the records that neighbour a change are rewritten; every
// other stored frame keeps its record and its picture.
#include <algorithm>
#include <array>
#include <cstdio>
#include <vector>

#include "base/memory.h"
#include "base/messages.h"
#include "base/program_state.h"
#include "files/parking.h"
#include "flic/codec.h"
#include "flic/fli_format.h"
#include "flic/frames/frames.h"
#include "flic/frames/frames_internal.h"
#include "flic/temp/temp_flic.h"
#include "raster/screen.h"
#include "ui/view/overlay.h"
#include "ui/view/undo_hooks.h"

namespace kx {

using namespace frames_detail;

namespace {

// A 65060-byte frame buffer, with room made for it, for the life of the holder.
class FrameBuffer {
  public:
    FrameBuffer() {
        make_frame_room();
        bytes_ = static_cast<uint8_t*>(mem_alloc_reported(kFrameBufferBytes));
    }
    ~FrameBuffer() {
        mem_free_if(bytes_);
        end_frame_room();
    }
    FrameBuffer(const FrameBuffer&) = delete;
    FrameBuffer& operator=(const FrameBuffer&) = delete;
    uint8_t* bytes() const { return bytes_; }

  private:
    uint8_t* bytes_ = nullptr;
};

void report_too_many() {
    char line[40];
    std::snprintf(line, sizeof line, "No more than %d frames!", int(kMaxFrames));
    error_box(line);
}

// Entries `from` .. `frames` (the ring entry included) moved to start at `to`; the entries
// above the new ring entry are cleared.
void shift_entries_down(int from, int to) {
    const int frames = temp_frames();
    for (int i = from; i <= frames; ++i) temp_set_entry(to + i - from, temp_entry(i));
    for (int i = to + frames - from + 1; i <= frames; ++i) temp_set_entry(i, {});
    temp_set_frames(frames - (from - to));
}

// Deletes `count` frames at frame `at`, which need not be the current frame.
// Deliberate: the new records are stored before any index entry is shifted, so a failed write
// leaves the flic as it was instead of with shifted entries and a missing record.
bool delete_at(int at, int count, uint8_t* buffer) {
    const int frames = temp_frames();
    if (at > 0) {
        count = std::min(count, frames - at);
        if (count < 1) return true;
        // The undo screen shows frame at - 1; the picture, frame at + count (the ring entry,
        // frame 0's picture, when the deletion reaches the end).
        if (!temp_goto(&undo_screen, at - 1)) return false;
        copy_screen(&undo_screen, render_screen);
        if (!temp_advance(render_screen, at - 1, at + count)) return false;
        const uint32_t size =
            flic_make_frame(buffer, undo_screen.pixels, undo_screen.cmap, render_screen->pixels,
                            render_screen->cmap, FrameKind::delta);
        const uint32_t offset = temp_store_record(buffer, size);
        if (!offset) return false;
        shift_entries_down(at + count, at);
        temp_set_entry(at, {offset, size});
        return true;
    }
    count = std::min(count, frames - 1);
    if (count < 1) return true;  // a flic never loses its last frame
    if (!temp_goto(&undo_screen, frames - 1) || !temp_goto(render_screen, count)) return false;
    std::array<IndexEntry, 2> stored{};
    uint32_t size = flic_make_frame(buffer, nullptr, nullptr, render_screen->pixels,
                                    render_screen->cmap, FrameKind::key);
    stored[0] = {temp_store_record(buffer, size), size};
    if (!stored[0].offset) return false;
    size = flic_make_frame(buffer, undo_screen.pixels, undo_screen.cmap, render_screen->pixels,
                           render_screen->cmap, FrameKind::delta);
    stored[1] = {temp_store_record(buffer, size, std::span(stored.data(), 1)), size};
    if (!stored[1].offset) return false;
    shift_entries_down(count, 0);
    temp_set_entry(0, stored[0]);
    temp_set_entry(temp_frames(), stored[1]);
    return true;
}

// After a change of the frame count: the current frame within the flic, shown from the store.
bool settle_current() {
    temp_forget_cache();
    temp_set_current_frame(frame_in_flic(temp_current_frame()));
    return show_stored_current();
}

}  // namespace

bool frames_insert(int count, int after) {
    if (count < 1 || after < 0 || after >= temp_frames()) return false;
    const FlicChange change;
    if (!temp_ensure_capacity(temp_frames() + count)) return false;
    const uint32_t bytes = kFrameHeaderBytes * uint32_t(count);
    uint8_t* block = static_cast<uint8_t*>(mem_alloc_reported(bytes));
    if (!block) return false;
    for (int i = 0; i < count; ++i)
        write_frame_header({kFrameHeaderBytes, kFrameMagic, 0, {}}, block + kFrameHeaderBytes * i);
    const uint32_t offset = temp_store_record(block, bytes);
    mem_free(block);
    if (!offset) return false;
    // An empty frame repeats the picture before it, so no other record changes.
    const int frames = temp_frames();
    for (int i = frames; i > after; --i) temp_set_entry(i + count, temp_entry(i));
    for (int i = 0; i < count; ++i)
        temp_set_entry(after + 1 + i,
                       {offset + kFrameHeaderBytes * uint32_t(i), kFrameHeaderBytes});
    temp_set_frames(frames + count);
    temp_forget_cache();
    set_unsaved_changes(true);
    return true;
}

bool frames_insert_here(int count) {
    MenusHidden hidden;
    const FlicChange change;
    return flush_current() && frames_insert(count, temp_current_frame());
}

bool frames_delete(int count) {
    if (count < 1) return false;
    MenusHidden hidden;
    const FlicChange change;
    if (!flush_current()) return false;
    FrameBuffer buffer;
    const bool ok = buffer.bytes() && delete_at(temp_current_frame(), count, buffer.bytes());
    if (ok) set_unsaved_changes(true);
    settle_current();
    return ok;
}

bool frames_set_count(int count) {
    if (count < 1) return false;
    MenusHidden hidden;
    const FlicChange change;
    if (!flush_current()) return false;
    const int frames = temp_frames();
    bool ok = true;
    if (count > frames) {
        ok = frames_insert(count - frames, frames - 1);
    } else if (count < frames) {
        // The frames from `count` on are deleted at frame `count`, wherever the current frame is.
        FrameBuffer buffer;
        ok = buffer.bytes() && delete_at(count, frames - count, buffer.bytes());
    }
    if (ok) set_unsaved_changes(true);
    return settle_current() && ok;
}

bool frames_multiply(int factor) {
    if (factor < 2) return false;
    MenusHidden hidden;
    const FlicChange change;
    if (!flush_current()) return false;
    const int before = temp_frames();
    const int current = temp_current_frame();
    // Deliberate: room for the whole result is made once, up front, and the first insertion
    // that would pass the limit ends the multiplying with one message.
    if (!temp_ensure_capacity(std::min(before * factor, int(kMaxFrames)))) return false;
    int done = 0;  // frames followed by their repeats
    bool ok = true;
    while (ok && done < before) {
        if (temp_frames() + factor - 1 > int(kMaxFrames)) {
            report_too_many();
            ok = false;
        } else {
            ok = frames_insert(factor - 1, factor * done);
            if (ok) ++done;
        }
    }
    // The current frame keeps its picture: it moved up by the repeats inserted before it.
    temp_set_current_frame(current + (factor - 1) * std::min(done, current));
    if (done > 0) set_unsaved_changes(true);
    settle_current();
    return ok;
}

// ---- The questions --------------------------------------------------------------------------

namespace {

// A count from a number dialog starting at 1, range 1 to `most`; 0 when cancelled or below 1.
// A typed count beyond the slider's range is kept: an insertion past the frame limit is refused
// with its message, and a deletion stops before the flic's last frame.
int ask_count(const char* prompt, int16_t start, int16_t most) {
    int16_t value = start;
    if (!ask_number(prompt, &value, 1, most) || value < 1) return 0;
    return value;
}

constexpr int16_t kMostAtOnce = 100;

}  // namespace

void frames_insert_prompt() {
    if (int n = ask_count("How many frames to insert at current frame?", 1, kMostAtOnce))
        frames_insert_here(n);
}

void frames_delete_one_prompt() {
    if (yes_no("Delete this frame?")) frames_delete(1);
}

void frames_delete_prompt() {
    if (int n =
            ask_count("How many frames (starting from current frame) to delete?", 1, kMostAtOnce))
        frames_delete(n);
}

void frames_count_prompt() {
    const int frames = temp_frames();
    int16_t value = int16_t(frames);
    // A flic already longer than the dialog's range keeps its count as the slider's end.
    const int16_t most = std::max<int16_t>(kMostAtOnce, int16_t(frames));
    if (!ask_number("How many frames do you want in this flic?", &value, 1, most) || value < 1)
        return;
    if (value < frames && !yes_no("This will chop off frames at the end ok?")) return;
    frames_set_count(value);
}

}  // namespace kx
