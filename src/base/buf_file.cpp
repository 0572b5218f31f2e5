/*
 * Puts one buffer between byte-sized calls and the file services, so the handle is used only when
 * the buffer runs out or on a flush, seek or close. bf_getc and bf_putc both count down to zero,
 * which means "refill" to one and "write out" to the other. A record keeps the direction it was
 * opened with until bf_close.
 */
#include "base/buf_file.h"

#include "base/file_services.h"
#include "base/memory.h"

namespace kx {
namespace {

int open_buffered(int handle, BufFile& bf, bool writing) {
    bf = BufFile{};
    if (handle == 0) return 0;
    uint8_t* buffer = static_cast<uint8_t*>(mem_alloc_reported(kBufFileBytes));
    if (!buffer) {
        // The handle is taken over here, so a caller that gets 0 has nothing left to close.
        file_close(handle);
        return 0;
    }
    bf.handle = handle;
    bf.buffer = buffer;
    bf.position = buffer;
    bf.writing = writing;
    bf.count = writing ? kBufFileBytes : 0;
    return 1;
}

}  // namespace

int bf_open_read(const std::string& name, BufFile& bf) {
    return open_buffered(file_open(name, kOpenRead), bf, false);
}

int bf_create(const std::string& name, BufFile& bf) {
    return open_buffered(file_create(name), bf, true);
}

void bf_close(BufFile& bf) {
    if (bf.writing) bf_flush(bf);
    file_close_if(bf.handle);
    mem_free_if(bf.buffer);
    bf = BufFile{};
}

int bf_flush(BufFile& bf) {
    if (!bf.writing) {
        bf.count = 0;
        return 1;
    }
    // With count at 2040, 8 bytes are waiting.
    const uint32_t buffered = kBufFileBytes - bf.count;
    const bool all_written =
        buffered == 0 || file_write(bf.handle, bf.buffer, buffered) == buffered;
    // The buffer is emptied even after a failed write, so the next bf_putc still has room.
    bf.position = bf.buffer;
    bf.count = kBufFileBytes;
    return all_written ? 1 : 0;
}

int32_t bf_seek(BufFile& bf, int32_t offset, int method) {
    // Deliberate: a relative seek while reading counts from the next byte the caller would have
    // read, not from the end of the piece already taken into the buffer.
    if (!bf.writing && method == kSeekCurrent) offset -= bf.count;
    // The flush zeroes count while reading, so the offset has to be corrected first. With 2048
    // bytes taken in and 100 consumed, count is 1948; a relative seek of 10 becomes -1938 and
    // lands on 110.
    bf_flush(bf);
    return file_seek(bf.handle, offset, method);
}

int bf_putc(BufFile& bf, uint8_t byte) {
    *bf.position++ = byte;
    // Flushing as soon as the last free byte is used means each call starts with room for one.
    if (--bf.count == 0 && !bf_flush(bf)) return -1;
    return 1;
}

uint32_t bf_write(BufFile& bf, const void* data, uint32_t count) {
    const uint8_t* bytes = static_cast<const uint8_t*>(data);
    for (uint32_t i = 0; i < count; ++i) {
        if (bf_putc(bf, bytes[i]) < 0) return i;
    }
    return count;
}

int bf_getc(BufFile& bf) {
    if (bf.count == 0) {
        const uint32_t got = file_read(bf.handle, bf.buffer, kBufFileBytes);
        if (got == 0) return -1;
        bf.count = uint16_t(got);
        bf.position = bf.buffer;
    }
    --bf.count;
    return *bf.position++;
}

uint32_t bf_read(BufFile& bf, void* buffer, uint32_t count) {
    uint8_t* bytes = static_cast<uint8_t*>(buffer);
    for (uint32_t i = 0; i < count; ++i) {
        const int c = bf_getc(bf);
        if (c < 0) return i;
        bytes[i] = uint8_t(c);
    }
    return count;
}

}  // namespace kx
