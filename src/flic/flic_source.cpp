/*
 * Turns the frames of an FLI or FLC file into records that fit a frame buffer, keeping the picture
 * they add up to along the way. Opening reads the header, settles the kind of file and ends in a
 * rewind, which places the reader at the first record and blanks the picture. Each later read
 * takes one record from the block, plays it onto the held picture, then copies it or encodes it
 * again for the caller. Delta frames build on the picture before them, so records must be taken in
 * file order, and the reading calls need an open source.
 */
#include "flic/flic_source.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <vector>

#include "base/file_messages.h"
#include "base/file_services.h"
#include "base/messages.h"
#include "flic/codec.h"
#include "flic/flc_format.h"

namespace kx {

// flic_block_record peeks a whole record at once, and a peek can return no more than one block.
static_assert(kMostFileRecordBytes <= kFliBlockBytes);

// `canvas` points into the pixels of `held`, so the state must stay at one address and
// `held.pixels` must never be resized. `record` points into the reader's block and goes stale when
// the reader moves on.
struct FlicSourceState {
    int handle = 0;
    uint32_t frames_at = kFlicHeaderBytes;  // where the first frame record starts
    FliBlockReader reader;
    const uint8_t* record = nullptr;  // the last record as the file holds it, in the block
    uint32_t record_size = 0;
    HeldPicture held;                    // the picture the frames are played onto
    std::vector<uint8_t> before_pixels;  // the picture before a frame that is encoded again
    ColorMap before_map;
    FlcCanvas canvas;  // an FLC's frames decode here, over the held pixels
    uint32_t frames_read = 0;

    FlicSourceState() {
        canvas.pixels = held.pixels.data();
        canvas.width = kPictureWidth;
        canvas.height = kPictureHeight;
    }
};

FlicSource::FlicSource() = default;
// Defined here because destroying the unique_ptr needs the complete FlicSourceState.
FlicSource::~FlicSource() {
    flic_source_close(this);
}

namespace {

// An FLC the source reads as a flic of the program's own size.
bool is_screen_flc(const FlcHeader& h) {
    return h.magic == kFlcMagic && h.width == kPictureWidth && h.height == kPictureHeight &&
           h.depth == 8;
}

// The FLC's header as an FLI's, the form in which the program keeps every flic's header.
FlicHeader as_fli_header(const FlcHeader& flc) {
    FlicHeader h;
    h.size = flc.size;
    h.magic = kFliMagic;
    h.frames = flc.frames;
    h.width = kPictureWidth;
    h.height = kPictureHeight;
    h.depth = 8;
    h.flags = flc.flags;
    h.speed = flc_speed_jiffies(flc.speed_ms);
    return h;
}

enum class Kind { none, fli, flc };

Kind kind_of(const uint8_t* bytes) {
    if (read_flic_header(bytes).magic == kFliMagic) return Kind::fli;
    return is_screen_flc(read_flc_header(bytes)) ? Kind::flc : Kind::none;
}

// The FLC canvas's colours on the display's 6 bits a component.
void narrow_colours(FlicSourceState& s) {
    // Drops the low two bits, so 255 becomes 63 and 130 becomes 32. The canvas keeps its full 8
    // bits for later frames that change only some colours.
    for (size_t i = 0; i < s.held.map.rgb.size(); ++i) s.held.map.rgb[i] = uint8_t(s.canvas.rgb[i] >> 2);
}

// Applies the record just read and puts it into `buffer`: as it is, or encoded again when the
// program could not store it as it is. Returns its size there.
uint32_t apply_record(FlicSourceState& s, bool flc, uint8_t* buffer) {
    // An FLI record of 65059 bytes is still copied; one of 65060 is encoded again.
    const bool again = flc || s.record_size >= kFrameBufferBytes;
    if (!again) {
        flic_play_frame(&s.held.screen, s.record, s.record_size, false);
        std::memcpy(buffer, s.record, s.record_size);
        return s.record_size;
    }
    // Playing the record overwrites the held picture, and the encoder needs the picture from both
    // sides of the frame.
    s.before_pixels = s.held.pixels;
    s.before_map = s.held.map;
    if (flc) {
        flc_play_frame(&s.canvas, s.record, s.record_size);
        narrow_colours(s);
    } else {
        flic_play_frame(&s.held.screen, s.record, s.record_size, false);
    }
    // The count goes up only after this call, so it is still 0 for the first frame after a rewind.
    const FrameKind kind = s.frames_read == 0 ? FrameKind::key : FrameKind::delta;
    return flic_make_frame(buffer, s.before_pixels.data(), &s.before_map, s.held.pixels.data(), &s.held.map,
                           kind);
}

}  // namespace

// `record` and `size` are also set for prefix records that are stepped over, so they count only
// when the result is `frame`. A record that fails is not skipped: the reader stays in front of it.
SourceRead flic_block_record(FliBlockReader* reader, bool flc, const uint8_t** record,
                             uint32_t* size) {
    for (;;) {
        const uint8_t* head = fli_block_peek(reader, kFrameHeaderBytes);
        if (!head) return SourceRead::ended;
        const FrameHeader frame = read_frame_header(head);
        if (frame.magic != kFrameMagic && !(flc && frame.magic == kFlcPrefixMagic)) {
            return SourceRead::bad_magic;
        }
        // Checked before the size is used: a prefix record of size 0 would be met again at the
        // same place forever, and an oversized one would exceed what a peek allows.
        if (frame.size < kFrameHeaderBytes || frame.size > kMostFileRecordBytes) {
            return SourceRead::bad_size;
        }
        // This peek may refill the block, so `head` is not used after it.
        const uint8_t* whole = fli_block_peek(reader, frame.size);
        if (!whole) return SourceRead::cut_short;
        fli_block_skip(reader, frame.size);
        *record = whole;
        *size = frame.size;
        if (frame.magic == kFrameMagic) return SourceRead::frame;
    }
}

bool flic_source_check(const std::string& name) {
    const int handle = file_open(name, kOpenRead);
    if (handle == 0) return false;
    std::array<uint8_t, kFlicHeaderBytes> bytes;
    const bool read = file_read_exactly(handle, bytes.data(), kFlicHeaderBytes);
    file_close(handle);
    return read && kind_of(bytes.data()) != Kind::none;
}

bool flic_source_open(FlicSource* source, const std::string& name) {
    flic_source_close(source);
    source->name = name;
    const int handle = file_open(name, kOpenRead);
    if (handle == 0) {
        msg_cant_find(name);
        return false;
    }
    std::array<uint8_t, kFlicHeaderBytes> bytes;
    if (!file_read_exactly(handle, bytes.data(), kFlicHeaderBytes)) {
        file_close(handle);
        msg_truncated(name);
        return false;
    }
    const Kind kind = kind_of(bytes.data());
    if (kind == Kind::none) {
        file_close(handle);
        continue_box({name, "Isn't a FLI file, sorry"});
        return false;
    }
    // Until the state exists each failure closes the handle itself; from here flic_source_close
    // does.
    source->state = std::make_unique<FlicSourceState>();
    source->state->handle = handle;
    source->flc = kind == Kind::flc;
    if (source->flc) {
        const FlcHeader flc = read_flc_header(bytes.data());
        source->header = as_fli_header(flc);
        // A first-frame offset below 128, such as 0, would land inside the header, so reading then
        // starts at 128.
        source->state->frames_at = std::max(flc.frame1_at, kFlicHeaderBytes);
    } else {
        source->header = read_flic_header(bytes.data());
    }
    return flic_source_rewind(source);
}

// Does nothing on a source already closed. Pointers and references handed out from the state end
// here, while the name and header remain.
void flic_source_close(FlicSource* source) {
    if (source->state) file_close_if(source->state->handle);
    source->state.reset();
}

SourceRead flic_source_next(FlicSource* source, uint8_t* buffer, uint32_t* size) {
    FlicSourceState& s = *source->state;
    const SourceRead read = flic_block_record(&s.reader, source->flc, &s.record, &s.record_size);
    // On failure the caller's buffer and size are left untouched.
    if (read != SourceRead::frame) return read;
    *size = apply_record(s, source->flc, buffer);
    ++s.frames_read;
    return read;
}

void flic_source_report(const FlicSource& source, SourceRead read) {
    switch (read) {
        case SourceRead::frame:
            break;
        case SourceRead::bad_magic:
            error_box("Bad magic! Not a FLI frame.");
            break;
        case SourceRead::bad_size:
            msg_mangled(source.name);
            break;
        case SourceRead::ended:
        case SourceRead::cut_short:
            msg_truncated(source.name);
            break;
    }
}

const uint8_t* flic_source_file_record(const FlicSource& source, uint32_t* size) {
    *size = source.state->record_size;
    return source.state->record;
}

const Screen& flic_source_picture(const FlicSource& source) {
    return source.state->held.screen;
}

bool flic_source_more(FlicSource* source) {
    return fli_block_more(&source->state->reader);
}

bool flic_source_rewind(FlicSource* source) {
    FlicSourceState& s = *source->state;
    // The seek takes a signed offset, so one of 3000000000 from a damaged header is held to
    // 2147483647 instead of turning negative.
    const int32_t at = int32_t(std::min<uint32_t>(s.frames_at, INT32_MAX));
    if (file_seek(s.handle, at, kSeekStart) != at) {
        msg_truncated(source->name);
        // A failed rewind leaves no state, so the source must be opened again before any further
        // read.
        flic_source_close(source);
        return false;
    }
    // Comes after the seek, because the reader takes its bytes from the handle's current place.
    fli_block_start(&s.reader, source->name, s.handle);
    // Filled in place, which keeps the canvas's pointer to these pixels valid.
    std::fill(s.held.pixels.begin(), s.held.pixels.end(), 0);
    s.held.map = ColorMap{};
    // Cleared along with the map, or the next FLC frame would bring the old colours back through
    // narrow_colours.
    s.canvas.rgb.fill(0);
    s.frames_read = 0;
    s.record = nullptr;
    s.record_size = 0;
    return true;
}

// `screen` is written only on success, and the local source closes the file on every return. A
// failed open has already reported itself.
bool flic_first_picture(const std::string& name, Screen* screen) {
    FlicSource source;
    if (!flic_source_open(&source, name)) return false;
    std::vector<uint8_t> buffer(kFrameBufferBytes);
    uint32_t size = 0;
    const SourceRead read = flic_source_next(&source, buffer.data(), &size);
    if (read != SourceRead::frame) {
        flic_source_report(source, read);
        return false;
    }
    copy_screen(&flic_source_picture(source), screen);
    return true;
}

}  // namespace kx
