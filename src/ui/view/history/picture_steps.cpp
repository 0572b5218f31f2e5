// Edits of one picture: the picture is copied aside when an edit begins, and when the edit ends
// the frame codec encodes the rows and colours that differ, once from after to before and once
// from before to after, so that an entry holds only what the edit changed.
#include <cstring>

#include "base/memory.h"
#include "base/program_state.h"
#include "flic/codec.h"
#include "flic/fli_format.h"
#include "flic/frames/frames.h"
#include "flic/temp/temp_flic.h"
#include "ui/view/history/history_internal.h"
#include "ui/view/overlay.h"

namespace kx::history_detail {
namespace {

Screen* before = nullptr;  // the picture as the open edit found it, made at the first edit
bool edit_open = false;
int edit_frame = 0;

bool same_picture(const Screen& a, const Screen& b) {
    return a.cmap->rgb == b.cmap->rgb && std::memcmp(a.pixels, b.pixels, kPictureBytes) == 0;
}

// The record that brings `from` to `to`, kept in a block of its own size.
Kept encode(uint8_t* buffer, const Screen& from, const Screen& to) {
    const uint32_t size =
        flic_make_frame(buffer, from.pixels, from.cmap, to.pixels, to.cmap, FrameKind::delta);
    return keep_copy(buffer, size);
}

// The entry of the edit from `before` to `after`; nothing is kept when memory is short.
bool make_entry(const Screen& after, Entry* entry) {
    uint8_t* buffer = history_alloc(kFrameBufferBytes);
    if (!buffer) return false;
    entry->undo = encode(buffer, after, *before);
    entry->redo = entry->undo.bytes ? encode(buffer, *before, after) : Kept{};
    mem_free(buffer);
    entry->bytes = entry->undo.size + entry->redo.size;
    if (entry->redo.bytes) return true;
    release_entry(*entry);
    return false;
}

}  // namespace

WholePicture::WholePicture() {
    if (!overlays_present()) return;
    copy_ = screen_create_full();
    if (copy_) picture_to_screen(copy_);
}

WholePicture::~WholePicture() {
    if (copy_ && changed) screen_to_picture(copy_);
    screen_free(copy_);
}

Screen* WholePicture::get() const {
    return overlays_present() ? copy_ : render_screen;
}

Kept encode_change(const Screen& from, const Screen& to) {
    uint8_t* buffer = history_alloc(kFrameBufferBytes);
    if (!buffer) return Kept{};
    const Kept kept = encode(buffer, from, to);
    mem_free(buffer);
    return kept;
}

bool play_on_picture(const Kept& record) {
    {
        WholePicture picture;
        Screen* screen = picture.get();
        if (!screen) return false;
        flic_play_frame(screen, record.bytes, record.size, false);
        picture.changed = true;
    }
    show_palette();
    zoom_refresh();
    return true;
}

void begin_edit() {
    if (!before && history_can_take(kPictureBytes + kColorMapBytes)) before = screen_create_full();
    if (!before) return;
    picture_to_screen(before);
    edit_frame = temp_current_frame();
    edit_open = true;
}

void end_edit() {
    if (!edit_open) return;
    edit_open = false;
    // A frame changed without a write-back leaves no picture to compare with.
    if (edit_frame != temp_current_frame()) return;
    WholePicture picture;
    const Screen* after = picture.get();
    // Without memory to compare with, the picture is taken as changed.
    if (after && same_picture(*before, *after)) return;
    drop_redo();
    if (!after) return;
    Entry entry;
    entry.frame = edit_frame;
    // An edit whose entry finds no memory stays done and uncounted, and the entries before it
    // stay as they are.
    if (make_entry(*after, &entry)) push_entry(entry);
}

void forget_edit() {
    edit_open = false;
}

bool take_picture_step(const Entry& entry, bool undo) {
    if (temp_is_open() && entry.frame != temp_current_frame()) {
        if (entry.frame >= temp_frames() || !frame_goto(entry.frame)) return false;
    }
    // The undo screen takes the picture as it was, so that Backspace takes the step back.
    picture_to_screen(&undo_screen);
    if (!play_on_picture(undo ? entry.undo : entry.redo)) return false;
    note_picture_changed();
    return true;
}

}  // namespace kx::history_detail
