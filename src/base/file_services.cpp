#include "base/file_services.h"

#include <algorithm>

#include "base/file_messages.h"
#include "base/memory.h"
#include "platform/platform.h"

namespace kx {
namespace {

constexpr uint32_t kMoveBuffer = 1000;
constexpr uint32_t kCopyBuffer = 32768;
constexpr uint32_t kFallbackBuffer = 256;

void (*write_hook)() = nullptr;

void before_write() {
    if (write_hook) write_hook();
}

// A work buffer from the allocator, or a small one of its own when memory is short, so that a
// copy or move still works, only more slowly.
struct WorkBuffer {
    explicit WorkBuffer(uint32_t wanted)
        : heap(static_cast<uint8_t*>(mem_alloc(wanted))),
          data(heap ? heap : fallback),
          size(heap ? wanted : kFallbackBuffer) {}
    ~WorkBuffer() { mem_free_if(heap); }
    WorkBuffer(const WorkBuffer&) = delete;
    WorkBuffer& operator=(const WorkBuffer&) = delete;

    uint8_t fallback[kFallbackBuffer];
    uint8_t* heap;
    uint8_t* data;
    uint32_t size;
};

// Two names of one file: they map to the same place on the host.
bool name_the_same_file(const std::string& a, const std::string& b) {
    const std::string host = host_path(a);
    return !host.empty() && host == host_path(b);
}

bool move_piece(int handle, uint8_t* buffer, uint32_t piece, uint32_t from, uint32_t to) {
    return file_seek(handle, int32_t(from), kSeekStart) >= 0 &&
           file_read(handle, buffer, piece) == piece &&
           file_seek(handle, int32_t(to), kSeekStart) >= 0 &&
           file_write(handle, buffer, piece) == piece;
}

}  // namespace

int64_t transfer_read(int handle, void* buffer, uint32_t count) {
    return host_read(handle, buffer, count);
}
int64_t transfer_write(int handle, void* buffer, uint32_t count) {
    before_write();
    return host_write(handle, buffer, count);
}

int file_exists(const std::string& name) {
    const int handle = host_open(name, OpenMode::read);
    if (handle == 0) return 0;
    host_close(handle);
    return 1;
}

int file_delete(const std::string& name) {
    return host_delete(name) ? 1 : 0;
}

int file_rename(const std::string& old_name, const std::string& new_name) {
    return host_rename(old_name, new_name) ? 1 : 0;
}

int file_create(const std::string& name) {
    return host_create(name);
}

int file_open(const std::string& name, int mode) {
    return host_open(name, OpenMode(mode));
}

void file_close(int handle) {
    host_close(handle);
}

void file_close_if(int handle) {
    if (handle != 0) file_close(handle);
}

uint32_t file_transfer(int handle, void* buffer, uint32_t length, TransferFunction direction) {
    uint8_t* at = static_cast<uint8_t*>(buffer);
    uint32_t total = 0;
    while (length > 0) {
        const uint32_t piece = std::min(length, kTransferPiece);
        const int64_t moved = direction(handle, at, piece);
        if (moved < 0) break;
        total += uint32_t(moved);
        if (uint32_t(moved) < piece) break;
        at += piece;
        length -= piece;
    }
    return total;
}

uint32_t file_read(int handle, void* buffer, uint32_t length) {
    return file_transfer(handle, buffer, length, kTransferRead);
}

bool file_read_exactly(int handle, void* buffer, uint32_t length) {
    return file_read(handle, buffer, length) == length;
}

uint32_t file_write(int handle, const void* buffer, uint32_t length) {
    // The write direction only reads the buffer.
    return file_transfer(handle, const_cast<void*>(buffer), length, kTransferWrite);
}

int32_t file_seek(int handle, int32_t offset, int method) {
    const int64_t position = host_seek(handle, offset, SeekFrom(method));
    return position < 0 ? -1 : int32_t(position);
}

int file_move_block(int handle, uint32_t length, uint32_t source, uint32_t destination) {
    WorkBuffer buffer(kMoveBuffer);
    // Moving up, the top of the region goes first so that no byte is overwritten before it
    // has been read, as in a memory move.
    const bool backwards = destination > source;
    if (backwards) {
        source += length;
        destination += length;
    }
    while (length > 0) {
        const uint32_t piece = std::min(length, buffer.size);
        if (backwards) {
            source -= piece;
            destination -= piece;
        }
        if (!move_piece(handle, buffer.data, piece, source, destination)) return 0;
        length -= piece;
        if (!backwards) {
            source += piece;
            destination += piece;
        }
    }
    return 1;
}

namespace {

// Copies from an open source into an open destination; a short write says "File truncated!"
// under the name the user knows.
int copy_contents(int in, int out, const std::string& shown_name) {
    WorkBuffer buffer(kCopyBuffer);
    for (;;) {
        const uint32_t got = file_read(in, buffer.data, buffer.size);
        if (file_write(out, buffer.data, got) < got) {
            msg_truncated(shown_name);
            return 0;
        }
        if (got < buffer.size) return 1;
    }
}

}  // namespace

int file_copy(const std::string& source, const std::string& destination) {
    // Deliberate: a file copied onto itself is left as it is, because creating the destination
    // would first empty the source and the copy would then report success over a lost file.
    if (name_the_same_file(source, destination)) return file_exists(source);
    const int in = file_open(source, kOpenRead);
    const int out = in ? file_create(destination) : 0;
    const int result = in && out ? copy_contents(in, out, destination) : 0;
    file_close_if(in);
    file_close_if(out);
    return result;
}

std::string file_side_name(const std::string& name) {
    // Deliberate: the side file is a hidden name (a leading dot) beside the target, so that no
    // file list ever shows a half-written "WALK.FLI.NEW" among the flics and pictures.
    const size_t folder_end = name.find_last_of("\\/:") + 1;  // 0 when the name has no folder
    return name.substr(0, folder_end) + "." + name.substr(folder_end) + ".NEW";
}

int file_replace_begin(const std::string& name) {
    // A side file a killed save left behind goes first, giving its room back.
    file_delete(file_side_name(name));
    return file_create(file_side_name(name));
}

bool file_replace_finish(int handle, const std::string& name) {
    before_write();
    const bool flushed = host_flush_to_device(handle);
    file_close(handle);
    if (flushed) {
        before_write();
        if (host_replace(file_side_name(name), name)) return true;
    }
    file_delete(file_side_name(name));
    return false;
}

bool file_replace_finish_unflushed(int handle, const std::string& name) {
    file_close(handle);
    before_write();
    if (host_replace(file_side_name(name), name, false)) return true;
    file_delete(file_side_name(name));
    return false;
}

void file_replace_abandon(int handle, const std::string& name) {
    file_close(handle);
    file_delete(file_side_name(name));
}

bool file_replace_with(const std::string& name, const void* buffer, uint32_t length) {
    const int handle = file_replace_begin(name);
    if (!handle) return false;
    if (file_write(handle, buffer, length) != length) {
        file_replace_abandon(handle, name);
        return false;
    }
    return file_replace_finish(handle, name);
}

int file_copy_replacing(const std::string& source, const std::string& destination) {
    if (name_the_same_file(source, destination)) return file_exists(source);
    const int in = file_open(source, kOpenRead);
    const int out = in ? file_replace_begin(destination) : 0;
    const bool copied = in && out && copy_contents(in, out, destination);
    file_close_if(in);
    if (!out) return 0;
    if (!copied) {
        file_replace_abandon(out, destination);
        return 0;
    }
    if (file_replace_finish(out, destination)) return 1;
    msg_truncated(destination);
    return 0;
}

void set_file_write_hook(void (*hook)()) {
    write_hook = hook;
}

}  // namespace kx
