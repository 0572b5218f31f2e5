// Joining a flic file (an FLI, or an FLC of 320 by 200) to the end or the start of the flic. The joined flic is written whole as
// an FLI file in the scratch directory and then loaded as the temporary flic, which replaces
// "KXTEMP.FLX" only once it is complete; the user's flic, saved as "KXTEMP2.FLX", is kept until
// the joined flic or the flic brought back from it is in place.
#include "assembly/assembly.h"
#include "base/file_messages.h"
#include "base/file_services.h"
#include "base/memory.h"
#include "base/messages.h"
#include "base/program_state.h"
#include "flic/codec.h"
#include "flic/fli_file.h"
#include "flic/flic_source.h"
#include "flic/temp/temp_flic.h"

namespace kx {
namespace {

constexpr int kSpareFrames = 100;

std::string joined_name() {
    return scratch_file(ScratchFile::directory) + "\\KXJOIN.FLI";
}

struct JoinFile {
    std::string name;
    int handle = 0;
    uint32_t written = 0;
};

bool append(JoinFile* out, const uint8_t* record, uint32_t size) {
    if (file_write(out->handle, record, size) != size) {
        msg_truncated(out->name);
        return false;
    }
    out->written += size;
    return true;
}

bool append_delta(JoinFile* out, uint8_t* buffer, const Screen& from, const Screen& to) {
    const uint32_t size =
        flic_make_frame(buffer, from.pixels, from.cmap, to.pixels, to.cmap, FrameKind::delta);
    return append(out, buffer, size);
}

// Reads the next frame record of the flic into `buffer`; false after reporting.
bool read_record(FlicSource* source, uint8_t* buffer, uint32_t* size) {
    const SourceRead read = flic_source_next(source, buffer, size);
    if (read == SourceRead::frame) return true;
    flic_source_report(*source, read);
    return false;
}

// Copies `count` frame records of an open flic as they are, applying each to the render screen
// so that it ends showing the last of them.
// Deliberate: a record from another writer too long for a frame buffer is copied as the encoder
// makes it again instead of being refused, so the joined flic keeps the records' limit.
bool copy_records(FlicSource* source, int count, JoinFile* out, uint8_t* buffer) {
    for (int i = 0; i < count; ++i) {
        uint32_t size = 0;
        if (!read_record(source, buffer, &size)) return false;
        flic_play_frame(render_screen, buffer, size, true);
        if (!append(out, buffer, size)) return false;
    }
    return true;
}

// Goes back to the flic's first frame and decodes it onto `screen`; the next record copied is
// the second.
bool read_first_picture(FlicSource* source, Screen* screen, uint8_t* buffer) {
    uint32_t size = 0;
    if (!flic_source_rewind(source) || !read_record(source, buffer, &size)) return false;
    copy_screen(&flic_source_picture(*source), screen);
    return true;
}

bool write_header(JoinFile* out, FlicHeader header) {
    header.magic = kFliMagic;
    header.size = kFlicHeaderBytes + out->written;
    header.index_capacity = 0;
    uint8_t bytes[kFlicHeaderBytes];
    write_flic_header(header, bytes);
    if (file_seek(out->handle, 0, kSeekStart) != 0 ||
        file_write(out->handle, bytes, kFlicHeaderBytes) != kFlicHeaderBytes) {
        msg_truncated(out->name);
        return false;
    }
    return true;
}

// A's frames, the cut or the transition onto B's first picture, B's other frames and the ring
// frame back to A's first picture.
bool write_joined(FlicSource* a, FlicSource* b, int type, int length, JoinFile* out,
                  uint8_t* buffer) {
    FlicHeader header = a->header;
    header.frames = uint16_t(a->header.frames + b->header.frames + length);
    if (!write_header(out, header)) return false;
    out->written = 0;
    if (!copy_records(a, a->header.frames, out, buffer)) return false;
    if (!read_first_picture(b, &undo_screen, buffer)) return false;
    if (type == kTransitionCut) {
        if (!append_delta(out, buffer, *render_screen, undo_screen)) return false;
    } else {
        const uint32_t size = make_transition(type, length, out->handle, out->name, buffer);
        if (!size) return false;
        out->written += size;
    }
    copy_screen(&undo_screen, render_screen);
    show_palette();
    if (!copy_records(b, b->header.frames - 1, out, buffer)) return false;
    if (!read_first_picture(a, &undo_screen, buffer)) return false;
    if (!append_delta(out, buffer, *render_screen, undo_screen)) return false;
    return write_header(out, header);
}

// Opens a flic file for joining.
// Deliberate: a flic without frames is refused as mangled, since it has no first picture to
// join to.
bool open_flic(const std::string& name, FlicSource* source) {
    if (!flic_source_open(source, name)) return false;
    if (source->header.frames > 0) return true;
    flic_source_close(source);
    msg_mangled(name);
    return false;
}

bool refuse_if_too_long(int frames) {
    if (join_fits(frames)) return false;
    error_box("Too many frames, sorry.");
    return true;
}

// After a failed join: the flic as it was, on its first frame.
// Deliberate: "KXTEMP.FLX", which a failed join never touches, is reopened before the flic is
// rebuilt from the copy saved aside, since a reopen needs no room on a full drive; and the flic
// keeps the unsaved changes it had, which the copy saved aside did not save anywhere.
void bring_back_flic(const std::string& saved, bool was_unsaved) {
    if (!temp_is_open() && !temp_reopen()) temp_load_fli(saved);
    if (temp_is_open()) {
        temp_set_current_frame(0);
        temp_read_frame(render_screen, 0, true);
        copy_screen(render_screen, &undo_screen);
        show_palette();
    }
    set_unsaved_changes(was_unsaved);
}

}  // namespace

bool join_fits(int frames) {
    return frames + kSpareFrames < int(kMaxFrames);
}

bool join_flics(const std::string& first, const std::string& second, int type, int length) {
    FlicSource a, b;
    bool ok = open_flic(first, &a) && open_flic(second, &b) &&
              !refuse_if_too_long(a.header.frames + b.header.frames + length);
    auto* buffer = ok ? static_cast<uint8_t*>(mem_alloc_reported(kFrameBufferBytes)) : nullptr;
    JoinFile out{joined_name()};
    if (buffer) {
        out.handle = file_create(out.name);
        if (!out.handle) msg_cant_create(out.name);
    }
    ok = out.handle && write_joined(&a, &b, type, length, &out, buffer);
    file_close_if(out.handle);
    flic_source_close(&a);
    flic_source_close(&b);
    mem_free_if(buffer);
    // Deliberate: "KXTEMP.FLX" is replaced by the joined flic only once it is whole, and is
    // never deleted on a failure: the flic open before the join stays in place.
    ok = ok && temp_load_fli(out.name);
    if (out.handle) file_delete(out.name);
    if (!ok) return false;
    const int last = temp_frames() - 1;
    temp_set_current_frame(last);
    copy_screen(render_screen, &undo_screen);
    show_palette();
    set_unsaved_changes(true);
    return true;
}

bool join_with_flic(const std::string& name, bool to_end, int type, int length) {
    // Deliberate: the frame limit is checked from the headers before the flic is saved aside,
    // closed or replaced, so a join refused for its length changes nothing.
    FlicSource other;
    if (!open_flic(name, &other)) return false;
    flic_source_close(&other);
    if (refuse_if_too_long(temp_frames() + other.header.frames + length)) return false;

    const std::string saved = scratch_file(ScratchFile::temp_flic2);
    // The flic is saved aside without being loaded back: the join replaces it anyway, and on a
    // nearly full drive a second copy would only take the room the join needs.
    if (!temp_write_fli(saved)) return false;
    const bool was_unsaved = unsaved_changes();
    const bool joined =
        to_end ? join_flics(saved, name, type, length) : join_flics(name, saved, type, length);
    if (!joined) bring_back_flic(saved, was_unsaved);
    // Deliberate: the saved flic is deleted only once the joined flic, or the flic brought back
    // from it, is in place.
    if (temp_is_open()) file_delete(saved);
    return joined;
}

}  // namespace kx
