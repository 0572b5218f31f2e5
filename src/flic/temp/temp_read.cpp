// Reading frames of the temporary flic: one record at a time, stepping a Screen from one frame
// to another, and the one-picture seek cache that makes stepping backwards cheap.
#include <algorithm>

#include "files/parking.h"
#include "flic/codec.h"
#include "flic/temp/frame_cache.h"
#include "flic/temp/temp_internal.h"
#include "base/file_messages.h"
#include "base/file_services.h"
#include "base/memory.h"
#include "base/messages.h"

namespace kx {
namespace temp_detail {

bool entry_readable(const IndexEntry& entry) {
    if (entry.offset != 0 && entry.size >= kFrameHeaderBytes && entry.size < kFrameBufferBytes)
        return true;
    msg_mangled(temp_name());
    return false;
}

// Deliberate: a record that cannot be read whole, or is no frame, means the file changed under
// the index checked at reopen; the flic is replaced rather than used in part.
bool read_record(const IndexEntry& entry, uint8_t* buffer) {
    if (!entry_readable(entry)) return false;
    if (file_seek(temp_handle(), int32_t(entry.offset), kSeekStart) != int32_t(entry.offset) ||
        file_read(temp_handle(), buffer, entry.size) != entry.size) {
        msg_truncated(temp_name());
        replace_damaged_flic();
        return false;
    }
    if (read_frame_header(buffer).magic != kFrameMagic) {
        error_box("Bad magic! Not a FLI frame.");
        replace_damaged_flic();
        return false;
    }
    return true;
}

}  // namespace temp_detail

using namespace temp_detail;

namespace {

// Reads the record of entry `frame` into `buffer` (at least its size) and decodes it.
bool read_and_play(Screen* screen, int frame, bool show, uint8_t* buffer) {
    const IndexEntry entry = index_entries()[frame];
    if (!read_record(entry, buffer)) return false;
    flic_play_frame(screen, buffer, entry.size, show);
    return true;
}

bool frame_in_index(int frame) {
    return temp_handle() && index_entries() && frame >= 0 && frame <= frames();
}

// The frame a Screen shows when it shows none: bringing it to a frame decodes from frame 0.
constexpr int kNothingShown = -1;

// The first frame to decode when bringing a Screen from frame `start` to `to`: the next one
// forward, frame 0 going backwards, past `to` when there is nothing to decode.
int first_to_decode(int start, int to, bool buffered) {
    if (start == to) return to + 1;
    if (buffered && start == 0) return 0;
    return start < to ? start + 1 : 0;
}

// The seek cache now holds the Screen's picture, which shows `frame`.
void keep_for_seek(const Screen& screen, int frame) {
    set_cache_frame(seek_picture_keep(screen, frame) ? frame : 0);
}

// Decodes frames `from` + 1 to `to` (or 0 to `to` going backwards) onto a Screen showing frame
// `from`, starting from the seek-cache picture when it lies between. `buffer` is null for a
// buffer of each record's own size. The seek cache takes the first frame decoded that lies at
// least four after the cache frame and at most three before `to`. A key picture held in memory
// may stand in for the seek-cache picture or for the frames before it, but only up to that
// frame, so that the cache takes the same frames as without the keys.
bool advance(Screen* screen, int from, int to, uint8_t* buffer) {
    frame_cache_sync(live_entries());
    int cached = temp_cache_frame();
    if (cached != 0 && cached > to) {
        cached = 0;
        set_cache_frame(0);
    }
    const bool from_snapshot = from < cached && cached <= to && seek_picture_fits(cached, *screen);
    int first = first_to_decode(from_snapshot ? cached : from, to, buffer != nullptr);
    const int keep_at = std::max({first, cached + 4, to - 3});
    const int lowest_key = from_snapshot || first == 0 ? std::max(first - 1, 0) : first;
    const int key = frame_cache_restore(screen, lowest_key, std::min(to, keep_at));
    if (key >= 0) {
        first = key + 1;
        if (key == keep_at) keep_for_seek(*screen, key);
    } else if (from_snapshot) {
        seek_picture_restore(screen);
    }
    for (int i = first; i <= to; ++i) {
        bool ok = buffer ? temp_read_frame_buffered(screen, i, false, buffer)
                         : temp_read_frame(screen, i, false);
        if (!ok) return false;
        if (i == keep_at) keep_for_seek(*screen, i);
        frame_cache_offer(*screen, i, frames());
    }
    return true;
}

}  // namespace

bool temp_read_frame(Screen* screen, int frame, bool show) {
    if (!frame_in_index(frame) || !entry_readable(index_entries()[frame])) return false;
    const uint32_t size = index_entries()[frame].size;
    uint8_t* buffer = static_cast<uint8_t*>(mem_alloc(size));
    bool parked = false;
    if (!buffer) {
        // Key pictures are the first memory to give up.
        frame_cache_clear();
        buffer = static_cast<uint8_t*>(mem_alloc(size));
    }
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
    if (!frame_in_index(frame) || !entry_readable(index_entries()[frame])) return false;
    return read_and_play(screen, frame, show, buffer);
}

bool temp_advance(Screen* screen, int from, int to) { return advance(screen, from, to, nullptr); }

bool temp_advance_buffered(Screen* screen, int from, int to, uint8_t* buffer) {
    return advance(screen, from, to, buffer);
}

// Frame 0 is decoded only when no picture held in memory takes its place.
bool temp_goto(Screen* screen, int frame) { return advance(screen, kNothingShown, frame, nullptr); }

int temp_wrap(int frame) {
    const int n = frames();
    if (n <= 0) return 0;
    while (frame < 0) frame += n;
    while (frame >= n) frame -= n;
    return frame;
}

}  // namespace kx
