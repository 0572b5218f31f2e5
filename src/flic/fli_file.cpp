#include "flic/fli_file.h"

#include <array>
#include <cstring>
#include <vector>

#include "flic/codec.h"
#include "base/file_messages.h"
#include "base/file_services.h"
#include "base/memory.h"
#include "base/messages.h"

namespace kx {

// ---- Reading --------------------------------------------------------------------------------

bool fli_check(const std::string& name) {
    const int handle = file_open(name, kOpenRead);
    if (handle == 0) return false;
    std::array<uint8_t, kFlicHeaderBytes> bytes;
    const bool read = file_read_exactly(handle, bytes.data(), kFlicHeaderBytes);
    file_close(handle);
    return read && read_flic_header(bytes.data()).magic == kFliMagic;
}

int fli_open_read(const std::string& name, FlicHeader* header) {
    const int handle = file_open(name, kOpenRead);
    if (handle == 0) {
        msg_cant_find(name);
        return 0;
    }
    std::array<uint8_t, kFlicHeaderBytes> bytes;
    if (!file_read_exactly(handle, bytes.data(), kFlicHeaderBytes)) {
        file_close(handle);
        msg_truncated(name);
        return 0;
    }
    *header = read_flic_header(bytes.data());
    if (header->magic != kFliMagic) {
        file_close(handle);
        continue_box({name, "Isn't a FLI file, sorry"});
        return 0;
    }
    return handle;
}

namespace {

// Checks the frame header at the start of a record against the longest record the reader takes
// (shorter than `limit`); the record's size, or 0 after reporting.
uint32_t checked_record_size(const std::string& name, const uint8_t* record, uint32_t limit) {
    const FrameHeader frame = read_frame_header(record);
    if (frame.magic != kFrameMagic) {
        error_box("Bad magic! Not a FLI frame.");
        return 0;
    }
    // Deliberate: a size smaller than the frame header is refused as mangled too, since the rest
    // of the record would have a negative length.
    if (frame.size >= limit || frame.size < kFrameHeaderBytes) {
        msg_mangled(name);
        return 0;
    }
    return frame.size;
}

// Reads a record whose header stands in `record` on to its end; false after reporting.
bool read_record_rest(const std::string& name, int handle, uint8_t* record, uint32_t size) {
    if (file_read_exactly(handle, record + kFrameHeaderBytes, size - kFrameHeaderBytes))
        return true;
    msg_truncated(name);
    return false;
}

}  // namespace

uint32_t fli_read_record(const std::string& name, int handle, uint8_t* buffer) {
    if (!file_read_exactly(handle, buffer, kFrameHeaderBytes)) {
        msg_truncated(name);
        return 0;
    }
    const uint32_t size = checked_record_size(name, buffer, kFrameBufferBytes);
    if (!size || !read_record_rest(name, handle, buffer, size)) return 0;
    return size;
}

bool fli_read_frame(const std::string& name, int handle, Screen* screen, bool show) {
    auto* buffer = static_cast<uint8_t*>(mem_alloc_reported(kFrameBufferBytes));
    if (!buffer) return false;
    uint32_t size = 0;
    if (!file_read_exactly(handle, buffer, kFrameHeaderBytes)) {
        msg_truncated(name);
    } else {
        // Deliberate: a record longer than a frame buffer, as other writers make of busy
        // pictures, is read into a buffer of its own size up to a sane limit instead of being
        // refused as mangled.
        size = checked_record_size(name, buffer, kMostFileRecordBytes + 1);
        std::vector<uint8_t> longer;
        uint8_t* record = buffer;
        if (size >= kFrameBufferBytes) {
            longer.assign(buffer, buffer + kFrameHeaderBytes);
            longer.resize(size);
            record = longer.data();
        }
        if (size && read_record_rest(name, handle, record, size)) {
            flic_play_frame(screen, record, size, show);
        } else {
            size = 0;
        }
    }
    mem_free(buffer);
    return size != 0;
}

// ---- Reading through a block --------------------------------------------------------------

namespace {

// Big enough for many records and always for the largest one.
constexpr uint32_t kReadBlockBytes = kFliBlockBytes;
static_assert(kReadBlockBytes >= kMostFileRecordBytes);

// Makes at least `wanted` bytes of the file stand in the block from `at` on, moving what is left
// to the front and reading as much as fits; false at the end of the file.
bool fill_block(FliBlockReader* r, uint32_t wanted) {
    if (r->end - r->at >= wanted) return true;
    std::memmove(r->block.data(), r->block.data() + r->at, r->end - r->at);
    r->end -= r->at;
    r->at = 0;
    const uint32_t capacity = uint32_t(r->block.size());
    while (r->end < capacity) {
        const uint32_t got = file_read(r->handle, r->block.data() + r->end, capacity - r->end);
        if (got == 0) break;
        r->end += got;
    }
    return r->end - r->at >= wanted;
}

}  // namespace

void fli_block_start(FliBlockReader* reader, const std::string& name, int handle) {
    reader->name = name;
    reader->handle = handle;
    reader->block.resize(kReadBlockBytes);
    reader->at = 0;
    reader->end = 0;
}

const uint8_t* fli_block_next(FliBlockReader* reader, uint32_t* size) {
    if (!fill_block(reader, kFrameHeaderBytes)) {
        msg_truncated(reader->name);
        return nullptr;
    }
    *size = checked_record_size(reader->name, reader->block.data() + reader->at,
                                kFrameBufferBytes);
    if (!*size) return nullptr;
    if (!fill_block(reader, *size)) {
        msg_truncated(reader->name);
        return nullptr;
    }
    const uint8_t* record = reader->block.data() + reader->at;
    reader->at += *size;
    return record;
}

bool fli_block_more(FliBlockReader* reader) { return fill_block(reader, 1); }

const uint8_t* fli_block_peek(FliBlockReader* reader, uint32_t wanted) {
    if (wanted > kReadBlockBytes || !fill_block(reader, wanted)) return nullptr;
    return reader->block.data() + reader->at;
}

void fli_block_skip(FliBlockReader* reader, uint32_t n) { reader->at += n; }

// ---- The streaming writer -------------------------------------------------------------------

namespace {

struct Writer {
    bool writing = false;
    int handle = 0;
    std::string name;
    FlicHeader header;
    bool replacing = false;  // written beside `name`, renamed over it when finished
};
Writer writer;

// Rewrites the header at the start of the file and closes it; the writer is idle afterwards.
// False when the header could not be written.
bool finish_file() {
    std::array<uint8_t, kFlicHeaderBytes> bytes;
    write_flic_header(writer.header, bytes.data());
    bool ok = file_seek(writer.handle, 0, kSeekStart) == 0 &&
              file_write(writer.handle, bytes.data(), kFlicHeaderBytes) == kFlicHeaderBytes;
    if (!writer.replacing) {
        file_close(writer.handle);
    } else if (ok) {
        ok = file_replace_finish(writer.handle, writer.name);
    } else {
        file_replace_abandon(writer.handle, writer.name);
    }
    writer.writing = false;
    writer.handle = 0;
    return ok;
}

bool finish_reported() {
    const std::string name = writer.name;
    if (finish_file()) return true;
    msg_truncated(name);
    return false;
}

// Builds one frame into the caller's buffer and appends it with one write.
bool append_frame(uint8_t* buffer, const uint8_t* prev_pixels, const ColorMap* prev_map,
                  const uint8_t* pixels, const ColorMap* map, FrameKind kind) {
    if (!writer.writing) return false;
    const uint32_t size = flic_make_frame(buffer, prev_pixels, prev_map, pixels, map, kind);
    if (file_write(writer.handle, buffer, size) != size) {
        // The frames written so far stay readable (a replacing write leaves its target as it was):
        // the header is rewritten before the report.
        const std::string name = writer.name;
        fli_write_abandon();
        msg_truncated(name);
        return false;
    }
    writer.header.size += size;
    ++writer.header.frames;
    return true;
}

}  // namespace

bool fli_writing() { return writer.writing; }

namespace {

// Writes the header and frame 0 into the newly created file `handle`.
bool start_file(uint8_t* buffer, int handle, const std::string& name, bool replacing,
                const uint8_t* pixels, const ColorMap* map, uint16_t speed) {
    writer = Writer{true, handle, name, FlicHeader{}, replacing};
    FlicHeader& h = writer.header;
    h.size = kFlicHeaderBytes;
    h.magic = kFliMagic;
    h.width = kPictureWidth;
    h.height = kPictureHeight;
    h.depth = 8;
    h.speed = speed;
    std::array<uint8_t, kFlicHeaderBytes> bytes;
    write_flic_header(h, bytes.data());
    if (file_write(handle, bytes.data(), kFlicHeaderBytes) != kFlicHeaderBytes) {
        if (replacing) {
            file_replace_abandon(handle, name);
        } else {
            file_close(handle);
        }
        writer = Writer{};
        msg_truncated(name);
        return false;
    }
    return append_frame(buffer, nullptr, nullptr, pixels, map, FrameKind::key);
}

}  // namespace

bool fli_write_open(uint8_t* buffer, const std::string& name, const uint8_t* pixels,
                    const ColorMap* map, uint16_t speed) {
    if (writer.writing) return false;  // one file at a time
    const int handle = file_create(name);
    if (handle == 0) {
        msg_cant_create(name);
        return false;
    }
    return start_file(buffer, handle, name, false, pixels, map, speed);
}

bool fli_write_open_replacing(uint8_t* buffer, const std::string& name, const uint8_t* pixels,
                              const ColorMap* map, uint16_t speed) {
    if (writer.writing) return false;
    const int handle = file_replace_begin(name);
    if (handle == 0) {
        msg_cant_create(name);
        return false;
    }
    return start_file(buffer, handle, name, true, pixels, map, speed);
}

bool fli_write_delta(uint8_t* buffer, const uint8_t* prev_pixels, const ColorMap* prev_map,
                     const uint8_t* pixels, const ColorMap* map) {
    return append_frame(buffer, prev_pixels, prev_map, pixels, map, FrameKind::delta);
}

bool fli_write_ring(uint8_t* buffer, const uint8_t* last_pixels, const ColorMap* last_map,
                    const uint8_t* first_pixels, const ColorMap* first_map) {
    if (!append_frame(buffer, last_pixels, last_map, first_pixels, first_map, FrameKind::delta)) {
        return false;
    }
    // The ring frame is in the file but not counted among its frames.
    writer.header.flags = kFlicFlagsFinished;
    --writer.header.frames;
    return finish_reported();
}

void fli_write_abandon() {
    if (!writer.writing) return;
    if (!writer.replacing) {
        finish_file();
        return;
    }
    file_replace_abandon(writer.handle, writer.name);
    writer = Writer{};
}

bool fli_write_close() {
    if (!writer.writing) return false;
    return finish_reported();
}

}  // namespace kx
