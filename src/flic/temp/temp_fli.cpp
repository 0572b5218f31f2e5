// Moving flics between FLI files and the temporary flic: loading an FLI file's frame records
// into a new temporary flic, and saving the temporary flic as an FLI file.
#include "files/parking.h"
#include "flic/fli_file.h"
#include "flic/flic_source.h"
#include "flic/temp/temp_internal.h"
#include "base/file_messages.h"
#include "base/file_services.h"
#include "base/memory.h"
#include "base/program_state.h"

namespace kx {

using namespace temp_detail;

namespace {

// ---- Loading an FLI file --------------------------------------------------------------------

// Deliberate: a record the strict check refuses is stored as the encoder makes it from the
// pictures the decoder gave, and a ring frame that does not lead back to frame 0 is made anew,
// so that the temporary flic shows what the file showed and holds only records that its own
// check at the next start accepts. Returns the size of the record now in `record`.
uint32_t sound_record(RecordWalk& walk, int frame, uint8_t* record, uint32_t size) {
    const bool sound = walk.step(record, size);
    if (frame == frames())
        return sound && walk.ring_leads_home() ? size
                                               : make_delta(record, &walk.before(), &walk.first());
    if (sound) return size;
    return frame == 0 ? make_key(record, &walk.picture())
                      : make_delta(record, &walk.before(), &walk.picture());
}

// What a failed copy of the frame records leaves: kLoadRefused when the temporary file could not
// take a record.
constexpr int kLoadRefused = -1;

// Copies the flic's frame records one after another into the new temporary file; returns how
// many were copied whole, or kLoadRefused.
// Deliberate: a record of another writer longer than a frame buffer (up to 1 MB) is stored as
// the encoder makes it instead of refusing a sound file as mangled, so every stored record
// keeps the limit of the program's own.
int copy_fli_frames(FlicSource* source, uint8_t* buffer) {
    uint32_t offset = frame_area_start(capacity());
    RecordWalk walk(frames(), true);
    for (int i = 0; i <= frames(); ++i) {
        uint32_t size = 0;
        switch (flic_source_next(source, buffer, &size)) {
            case SourceRead::frame: break;
            case SourceRead::ended: return i;  // a short read of the record's header is silent
            // Deliberate: a record shorter than its own header is refused like an oversized one.
            case SourceRead::bad_magic:
            case SourceRead::bad_size: msg_mangled(source->name); return i;
            case SourceRead::cut_short: msg_truncated(source->name); return i;
        }
        size = sound_record(walk, i, buffer, size);
        // Deliberate: a record the temporary file cannot take (a full disk) refuses the whole
        // load, so the flic open before stays in place; only damage in the file itself keeps
        // the frames before it.
        if (!write_at(temp_handle(), offset, buffer, size)) {
            msg_truncated(temp_name());
            return kLoadRefused;
        }
        index_entries()[i] = {offset, size};
        offset += size;
    }
    return frames() + 1;
}

bool load_fli(const std::string& name) {
    set_frame_dirty(false);
    set_unsaved_changes(false);
    temp_close();
    FlicSource source;
    if (!flic_source_open(&source, name)) return false;
    const FlicHeader loaded = source.header;
    // Deliberate: an FLI that claims no frames is refused as mangled, since a flic always has
    // at least one frame and the store could neither edit nor reopen one without.
    if (loaded.frames == 0) {
        msg_mangled(name);
        return false;
    }
    // Deliberate: the loaded flic is built in "KXTEMP.NEW" and replaces "KXTEMP.FLX" only when
    // whole and on disk, so a run killed while loading reopens the flic it had before.
    if (!begin_new_temp()) {
        msg_cant_create(temp_name());
        return false;
    }
    FlicHeader& header = header_record();
    header = loaded;
    header.magic = kTempFlicMagic;
    header.index_capacity = loaded_capacity(header.frames);
    adopt_index(new_index(capacity()));
    bool ok = index_entries() &&
              write_at(temp_handle(), 0, header_block().data(), frame_area_start(capacity()));
    // Deliberate: a header block that does not fit is reported like a record that does not.
    if (index_entries() && !ok) msg_truncated(temp_name());
    uint8_t* buffer = ok ? static_cast<uint8_t*>(mem_alloc_reported(kFrameBufferBytes)) : nullptr;
    ok = ok && buffer;
    if (buffer) {
        const int copied = copy_fli_frames(&source, buffer);
        if (copied == kLoadRefused) {
            ok = false;
        } else if (copied <= frames()) {
            // The ring frame went with the broken record: keep the frames before it, less one,
            // and make a new ring frame.
            ok = false;
            for (int kept = copied - 1; kept > 0 && !ok; --kept) {
                // The entries past the new ring entry name no frame.
                for (int i = kept + 1; i < copied; ++i) index_entries()[i] = {};
                header.frames = uint16_t(kept);
                ok = temp_make_ring();
            }
        } else {
            ok = write_header_block();
            if (!ok) msg_truncated(temp_name());
        }
        mem_free(buffer);
    }
    flic_source_close(&source);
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
    for (const IndexEntry& entry : live_entries()) {
        if (!read_record(entry, buffer)) return false;
        if (file_write(out, buffer, entry.size) != entry.size) {
            msg_truncated(name);
            return false;
        }
        *total += entry.size;
    }
    return true;
}

}  // namespace

bool temp_load_fli(const std::string& name) {
    make_frame_room();
    const bool ok = load_fli(name);
    end_frame_room();
    return ok;
}

namespace {

// The FLI file written into an open side file: the header, every record in index order, and the
// header again with the size reached.
bool write_fli_records(int out, const std::string& name, uint8_t* buffer) {
    FlicHeader saved = header_record();
    saved.magic = kFliMagic;
    uint8_t bytes[kFlicHeaderBytes];
    write_flic_header(saved, bytes);
    bool ok = file_write(out, bytes, kFlicHeaderBytes) == kFlicHeaderBytes;
    if (!ok) msg_truncated(name);
    uint32_t total = kFlicHeaderBytes;
    ok = ok && copy_records_to(out, name, buffer, &total);
    header_record().size = total;
    saved.size = total;
    write_flic_header(saved, bytes);
    if (ok && (file_seek(out, 0, kSeekStart) != 0 ||
               file_write(out, bytes, kFlicHeaderBytes) != kFlicHeaderBytes)) {
        msg_truncated(name);
        ok = false;
    }
    return ok;
}

}  // namespace

bool temp_write_fli(const std::string& name) {
    if (!temp_handle()) return false;
    // Deliberate: a current frame that cannot be written back fails the save, since the file
    // would otherwise be taken as saved without the edit on the screen.
    if (!temp_flush()) return false;
    temp_write_header();
    uint8_t* buffer = static_cast<uint8_t*>(mem_alloc_reported(kFrameBufferBytes));
    if (!buffer) return false;
    copy_screen(render_screen, &undo_screen);
    // Deliberate: the file is written beside its name and replaces it only when whole, so a
    // failed save leaves an older file of that name as it was.
    const int out = file_replace_begin(name);
    bool ok = out != 0;
    if (!out) msg_cant_create(name);
    ok = ok && write_fli_records(out, name, buffer);
    if (out && !ok) file_replace_abandon(out, name);
    if (ok && !file_replace_finish(out, name)) {
        msg_truncated(name);
        ok = false;
    }
    mem_free(buffer);
    copy_screen(render_screen, &undo_screen);
    if (temp_view_hooks().zoom_refresh) temp_view_hooks().zoom_refresh();
    if (ok) set_frame_dirty(false);
    return ok;
}

bool temp_save_fli(const std::string& name) {
    if (!temp_write_fli(name)) return false;
    set_unsaved_changes(false);
    // Deliberate: loading the file just written rebuilds the temporary flic without its gaps
    // beside the old one, so a run killed during the reload reopens the flic as it was saved;
    // when the reload fails (the scratch drive too full for a second copy) the flic it would
    // have replaced, whole on disk, is reopened and the save stands.
    const int current = temp_current_frame();
    if (!temp_load_fli(name) && !temp_reopen()) return false;
    if (temp_current_frame() == current) return true;
    // The header the reload wrote names frame 0; the flic stays on the frame shown.
    temp_set_current_frame(current);
    return temp_write_header();
}

}  // namespace kx
