#include "ui/text/text_buffer.h"

#include <algorithm>
#include <cstring>

#include "base/file_messages.h"
#include "base/file_services.h"
#include "base/memory.h"
#include "platform/platform.h"

namespace kx {
namespace {

char* buffer = nullptr;
int length = 0;

char* new_buffer() {
    return static_cast<char*>(mem_alloc_reported(kTextBufferBytes));
}

void take_buffer(char* fresh, int fresh_length) {
    mem_free_if(buffer);
    buffer = fresh;
    length = fresh_length;
    buffer[length] = 0;
}

// Drops every carriage return from the bytes; returns how many are left.
int remove_returns(char* bytes, int count) {
    return int(std::remove(bytes, bytes + count, '\r') - bytes);
}

// The file a save is written to first: beside the target, under a name no target can share.
std::string save_name_beside(const std::string& name) {
    return name + "$";
}

bool write_whole(int handle) {
    return file_write(handle, buffer, uint32_t(length)) == uint32_t(length) &&
           host_flush_to_device(handle);
}

}  // namespace

const char* text_chars() {
    return buffer;
}
int text_length() {
    return length;
}

int text_buffer_make() {
    if (buffer) return 1;
    char* fresh = new_buffer();
    if (!fresh) return 0;
    take_buffer(fresh, 0);
    return 1;
}

void text_buffer_free() {
    mem_free_if(buffer);
    buffer = nullptr;
    length = 0;
}

int text_set(std::string_view text) {
    if (!text_buffer_make()) return 0;
    // Deliberate: a text longer than the buffer holds is cut at 15999 characters.
    length = int(std::min<size_t>(text.size(), size_t(kTextMaxLength)));
    std::memcpy(buffer, text.data(), size_t(length));
    buffer[length] = 0;
    return 1;
}

int text_insert(int position, std::string_view characters) {
    if (!buffer || position < 0 || position > length) return 0;
    // Deliberate: an insertion that would take the text past 15999 characters (four spaces for
    // a tab near the end) is refused whole, so the text never outgrows its buffer.
    if (characters.size() > size_t(kTextMaxLength - length)) return 0;
    const size_t count = characters.size();
    std::memmove(buffer + position + count, buffer + position, size_t(length - position) + 1);
    std::memcpy(buffer + position, characters.data(), count);
    length += int(count);
    return 1;
}

void text_erase(int position, int count) {
    if (!buffer || position < 0 || position >= length || count <= 0) return;
    count = std::min(count, length - position);
    std::memmove(buffer + position, buffer + position + count,
                 size_t(length - position - count) + 1);
    length -= count;
}

int text_load(const std::string& name) {
    const int handle = file_open(name, kOpenRead);
    if (handle == 0) return 0;
    // Deliberate: the new buffer is taken before the old one is given up, so that a load that
    // finds no memory keeps the text there was.
    char* fresh = new_buffer();
    if (!fresh) {
        file_close(handle);
        return 0;
    }
    const uint32_t got = file_read(handle, fresh, uint32_t(kTextMaxLength));
    file_close(handle);
    take_buffer(fresh, remove_returns(fresh, int(got)));
    return 1;
}

int text_save(const std::string& name) {
    if (!buffer) return 1;
    // Deliberate: the text is written beside the file and replaces it only once every byte has
    // reached the disk, so that a failed save leaves the old file as it was.
    const std::string fresh = save_name_beside(name);
    const int handle = file_create(fresh);
    if (handle == 0) return 0;
    const bool written = write_whole(handle);
    file_close(handle);
    if (!written) {
        file_delete(fresh);
        msg_truncated(name);
        return 0;
    }
    if (!host_replace(fresh, name)) {
        file_delete(fresh);
        msg_cant_create(name);
        return 0;
    }
    return 1;
}

}  // namespace kx
