// Buffered files for formats read or written a byte at a time (the GIF codec, macros, polygon
// and text files): one 2048-byte buffer from the allocator per open file.
#pragma once

#include <cstdint>
#include <string>

namespace kx {

inline constexpr uint16_t kBufFileBytes = 2048;

// All zero when closed.
struct BufFile {
    int handle = 0;
    uint16_t count = 0;  // reading: bytes still unread in the buffer; writing: free bytes left
    uint8_t* buffer = nullptr;
    uint8_t* position = nullptr;  // next byte to read or write
    bool writing = false;
};

// 1 on success; on failure the record is left closed.
int bf_open_read(const std::string& name, BufFile& bf);
int bf_create(const std::string& name, BufFile& bf);
void bf_close(BufFile& bf);
// Reading: drops what is buffered. Writing: writes it out; 1 if all of it was written.
int bf_flush(BufFile& bf);
int32_t bf_seek(BufFile& bf, int32_t offset, int method);
// 1, or -1 when the buffer filled up and could not be written.
int bf_putc(BufFile& bf, uint8_t byte);
// The bytes stored before the first failure.
uint32_t bf_write(BufFile& bf, const void* data, uint32_t count);
// The next byte, or -1 at the end of the file or on an error.
int bf_getc(BufFile& bf);
// The bytes read before the end of the file or an error.
uint32_t bf_read(BufFile& bf, void* buffer, uint32_t count);

}  // namespace kx
