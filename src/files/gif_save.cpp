#include <cstring>

#include "base/buf_file.h"
#include "base/byte_order.h"
#include "base/file_messages.h"
#include "base/file_services.h"
#include "base/memory.h"
#include "files/gif.h"
#include "files/gif_lzw_encode.h"

namespace kx {
namespace {

constexpr int kMinCodeSize = 8;
// Global colour table present, 6 bits of colour resolution, not sorted, 256 entries.
constexpr uint8_t kScreenFlags = 0xD7;
constexpr uint32_t kHeadBytes = kGifCodeSizeAt + 1;
static_assert(kHeadBytes == 792);

void fill_head(const Screen& screen, uint8_t* head) {
    std::memset(head, 0, kHeadBytes);
    std::memcpy(head, "GIF87a", 6);
    put16le(head + 6, kGifWidth);
    put16le(head + 8, kGifHeight);
    head[10] = kScreenFlags;
    head[11] = 0;  // background colour
    head[12] = 0;  // reserved
    for (uint32_t i = 0; i < kGifColorTableBytes; ++i)
        head[kGifHeaderBytes + i] = uint8_t(screen.cmap->rgb[i] << 2);
    head[kGifDescriptorAt - 1] = ',';
    uint8_t* descriptor = head + kGifDescriptorAt;
    put16le(descriptor + 0, 0);  // left
    put16le(descriptor + 2, 0);  // top
    put16le(descriptor + 4, kGifWidth);
    put16le(descriptor + 6, kGifHeight);
    descriptor[8] = 0;  // no local table, not interlaced
    head[kGifCodeSizeAt] = kMinCodeSize;
}

// Deliberate: the picture is written into a side file that replaces the target only when
// every byte and the close succeeded, so a failed save never destroys the old file.
bool open_side_file(const std::string& name, BufFile& out) {
    out = BufFile{};
    uint8_t* buffer = static_cast<uint8_t*>(mem_alloc_reported(kBufFileBytes));
    if (!buffer) return false;
    const int handle = file_replace_begin(name);
    if (!handle) {
        mem_free(buffer);
        msg_cant_create(name);
        return false;
    }
    out.handle = handle;
    out.buffer = buffer;
    out.position = buffer;
    out.count = kBufFileBytes;
    out.writing = true;
    return true;
}

// Flushes the buffer and renames the side file over `name` when `whole`, else drops it.
bool close_side_file(BufFile& out, const std::string& name, bool whole) {
    whole = bf_flush(out) && whole;
    const int handle = out.handle;
    mem_free(out.buffer);
    out = BufFile{};
    if (!whole) {
        file_replace_abandon(handle, name);
        return false;
    }
    return file_replace_finish(handle, name);
}

bool write_to_buffered_file(void* context, const uint8_t* bytes, uint32_t count) {
    return bf_write(*static_cast<BufFile*>(context), bytes, count) == count;
}

GifEncodeResult write_gif(const Screen& screen, BufFile& out) {
    uint8_t head[kHeadBytes];
    fill_head(screen, head);
    if (bf_write(out, head, kHeadBytes) != kHeadBytes || !bf_flush(out))
        return GifEncodeResult::write_failed;
    const uint32_t count = uint32_t(uint16_t(screen.row_bytes)) * screen.height;
    const GifEncodeResult coded =
        gif_lzw_encode(screen.pixels, count, kMinCodeSize, write_to_buffered_file, &out);
    if (coded != GifEncodeResult::ok) return coded;
    return bf_putc(out, ';') < 0 ? GifEncodeResult::write_failed : GifEncodeResult::ok;
}

}  // namespace

bool gif_save(const std::string& name, const Screen& screen) {
    BufFile out;
    if (!open_side_file(name, out)) return false;
    const GifEncodeResult written = write_gif(screen, out);
    if (close_side_file(out, name, written == GifEncodeResult::ok)) return true;
    // Running out of memory was told by the allocator; everything else is a short write.
    if (written != GifEncodeResult::no_memory) msg_truncated(name);
    return false;
}

}  // namespace kx
