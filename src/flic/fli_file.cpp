#include "flic/fli_file.h"

#include <array>

#include "flic/codec.h"
#include "base/file_messages.h"
#include "base/file_services.h"
#include "base/memory.h"
#include "base/messages.h"

namespace kx {

// ---- Reading --------------------------------------------------------------------------------

namespace {

bool read_exactly(int handle, void* buffer, uint32_t length) {
    return file_read(handle, buffer, length) == length;
}

}  // namespace

bool fli_check(const std::string& name) {
    const int handle = file_open(name, kOpenRead);
    if (handle == 0) return false;
    std::array<uint8_t, kFlicHeaderBytes> bytes;
    const bool read = read_exactly(handle, bytes.data(), kFlicHeaderBytes);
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
    if (!read_exactly(handle, bytes.data(), kFlicHeaderBytes)) {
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

uint32_t fli_read_record(const std::string& name, int handle, uint8_t* buffer) {
    if (!read_exactly(handle, buffer, kFrameHeaderBytes)) {
        msg_truncated(name);
        return 0;
    }
    const FrameHeader frame = read_frame_header(buffer);
    if (frame.magic != kFrameMagic) {
        error_box("Bad magic! Not a FLI frame.");
        return 0;
    }
    // Deliberate: a size smaller than the frame header is refused as mangled too, since the rest
    // of the record would have a negative length.
    if (frame.size >= kFrameBufferBytes || frame.size < kFrameHeaderBytes) {
        msg_mangled(name);
        return 0;
    }
    if (!read_exactly(handle, buffer + kFrameHeaderBytes, frame.size - kFrameHeaderBytes)) {
        msg_truncated(name);
        return 0;
    }
    return frame.size;
}

bool fli_read_frame(const std::string& name, int handle, Screen* screen, bool show) {
    auto* buffer = static_cast<uint8_t*>(mem_alloc_reported(kFrameBufferBytes));
    if (!buffer) return false;
    const uint32_t size = fli_read_record(name, handle, buffer);
    if (size) flic_play_frame(screen, buffer, size, show);
    mem_free(buffer);
    return size != 0;
}

// ---- The streaming writer -------------------------------------------------------------------

namespace {

struct Writer {
    bool writing = false;
    int handle = 0;
    std::string name;
    FlicHeader header;
};
Writer writer;

// Rewrites the header at the start of the file and closes it; the writer is idle afterwards.
// False when the header could not be written.
bool finish_file() {
    std::array<uint8_t, kFlicHeaderBytes> bytes;
    write_flic_header(writer.header, bytes.data());
    const bool ok = file_seek(writer.handle, 0, kSeekStart) == 0 &&
                    file_write(writer.handle, bytes.data(), kFlicHeaderBytes) == kFlicHeaderBytes;
    file_close(writer.handle);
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
        // The frames written so far stay readable: the header is rewritten before the report.
        const std::string name = writer.name;
        finish_file();
        msg_truncated(name);
        return false;
    }
    writer.header.size += size;
    ++writer.header.frames;
    return true;
}

}  // namespace

bool fli_writing() { return writer.writing; }

bool fli_write_open(uint8_t* buffer, const std::string& name, const uint8_t* pixels,
                    const ColorMap* map, uint16_t speed) {
    if (writer.writing) return false;  // one file at a time
    const int handle = file_create(name);
    if (handle == 0) {
        msg_cant_create(name);
        return false;
    }
    writer = Writer{true, handle, name, FlicHeader{}};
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
        file_close(handle);
        writer = Writer{};
        msg_truncated(name);
        return false;
    }
    return append_frame(buffer, nullptr, nullptr, pixels, map, FrameKind::key);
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

bool fli_write_close() {
    if (!writer.writing) return false;
    return finish_reported();
}

}  // namespace kx
