/*
 * Moves pictures, cels and the screen mask between memory and disk. Pictures and cels share one
 * header codec, but a picture loads into a Screen the caller supplies, while a cel gets a new one
 * sized from its header. Both picture saves begin a replacement file, write through one helper,
 * then finish or abandon it. The mask is a single global buffer that loading replaces and saving
 * reads, so the mask functions depend on what was loaded or freed before.
 */
#include "files/side_formats.h"

#include <cctype>
#include <cstring>
#include <new>

#include "base/byte_order.h"
#include "base/file_messages.h"
#include "base/file_services.h"
#include "base/memory.h"
#include "base/messages.h"
#include "files/gif.h"

namespace kx {

// Decodes without judging: the magic is returned as found, so the loaders must compare it
// themselves.
PicHeader read_pic_header(const uint8_t* bytes) {
    PicHeader h;
    h.magic = get16le(bytes + 0);
    h.width = get16le(bytes + 2);
    h.height = get16le(bytes + 4);
    // The cast restores the sign, so a stored 0xFFF6 becomes -10, a position left of the screen.
    h.x = int16_t(get16le(bytes + 6));
    h.y = int16_t(get16le(bytes + 8));
    h.depth = bytes[10];
    h.pixel_bytes = get32le(bytes + 12);
    return h;
}

void write_pic_header(const PicHeader& h, uint8_t* bytes) {
    // Must come before the fields are stored; it zeroes byte 11 and bytes 16 to 31, which nothing
    // below writes.
    std::memset(bytes, 0, kPicHeaderBytes);
    put16le(bytes + 0, h.magic);
    put16le(bytes + 2, h.width);
    put16le(bytes + 4, h.height);
    put16le(bytes + 6, uint16_t(h.x));
    put16le(bytes + 8, uint16_t(h.y));
    bytes[10] = h.depth;
    put32le(bytes + 12, h.pixel_bytes);
}

namespace {

// Magic and depth keep the defaults of PicHeader.
PicHeader pic_header_of(const Screen& screen) {
    PicHeader h;
    h.width = screen.width;
    h.height = screen.height;
    h.x = screen.x;
    h.y = screen.y;
    // Going through uint16_t undoes the sign of row_bytes: a cel 40000 wide holds -25536 there,
    // which becomes 40000 again. A 320 by 200 screen gives 64000.
    h.pixel_bytes = uint32_t(screen.height) * uint32_t(uint16_t(screen.row_bytes));
    return h;
}

// Deletes a partly written side file; the reporting save says why first.
bool fail_save(int handle, const std::string& name, bool report) {
    file_replace_abandon(handle, name);
    if (report) msg_truncated(name);
    return false;
}

void set_damaged(bool* damaged, bool value) {
    if (damaged) *damaged = value;
}

bool has_pic_suffix(const std::string& name) {
    // Without this, size() - 4 would wrap around for a shorter name and substr would throw.
    if (name.size() < 4) return false;
    std::string tail = name.substr(name.size() - 4);
    // toupper is undefined for negative values, which a plain char above 127 can be. Folding case
    // lets "a.pic" match as well.
    for (char& c : tail) c = char(std::toupper(static_cast<unsigned char>(c)));
    return tail == ".PIC";
}

// Stops at the first short write and leaves the handle open; the caller has to finish or abandon
// the file.
bool write_pic(int handle, const Screen& screen) {
    const PicHeader header = pic_header_of(screen);
    uint8_t bytes[kPicHeaderBytes];
    write_pic_header(header, bytes);
    return file_write(handle, bytes, kPicHeaderBytes) == kPicHeaderBytes &&
           file_write(handle, screen.cmap->rgb.data(), kPicMapBytes) == kPicMapBytes &&
           file_write(handle, screen.pixels, header.pixel_bytes) == header.pixel_bytes;
}

}  // namespace

bool pic_save(const std::string& name, const Screen& screen, bool report) {
    // Deliberate: the picture goes to a side file renamed over the old one once flushed, so a
    // full disk or a crash in the middle never leaves a truncated picture under the name.
    int handle = file_replace_begin(name);
    if (!handle) {
        if (report) msg_cant_create(name);
        return false;
    }
    if (!write_pic(handle, screen)) return fail_save(handle, name, report);
    // Once finishing has been tried the handle is not used again, so a failure here only reports
    // and does not go through fail_save.
    if (file_replace_finish(handle, name)) return true;
    if (report) msg_truncated(name);
    return false;
}

bool pic_save_unflushed(const std::string& name, const Screen& screen) {
    int handle = file_replace_begin(name);
    if (!handle) return false;
    if (!write_pic(handle, screen)) return fail_save(handle, name, false);
    return file_replace_finish_unflushed(handle, name);
}

bool pic_load(const std::string& name, Screen* screen, bool* damaged) {
    set_damaged(damaged, false);
    int handle = file_open(name, kOpenRead);
    if (!handle) {
        msg_cant_find(name);
        return false;
    }
    uint8_t bytes[kPicHeaderBytes];
    bool whole = file_read(handle, bytes, kPicHeaderBytes) == kPicHeaderBytes;
    // The magic is tested only when the full header arrived; a shorter file falls through and is
    // reported as truncated.
    if (whole && read_pic_header(bytes).magic != kPicMagic) {
        file_close(handle);
        error_box("Not a PIC file");
        set_damaged(damaged, true);
        return false;
    }
    // Reads straight into the caller's Screen, so a file that ends early can leave its map or
    // pixels partly overwritten although false is returned.
    whole = whole && file_read(handle, screen->cmap->rgb.data(), kPicMapBytes) == kPicMapBytes &&
            file_read(handle, screen->pixels, kPicPictureBytes) == kPicPictureBytes;
    file_close(handle);
    if (!whole) msg_truncated(name);
    set_damaged(damaged, !whole);
    return whole;
}

bool picture_load(const std::string& name, Screen* screen, bool* damaged) {
    // gif_load takes no damaged flag, so it is cleared here and stays false when a GIF fails.
    set_damaged(damaged, false);
    return has_pic_suffix(name) ? pic_load(name, screen, damaged) : gif_load(name, screen);
}

Cel* cel_create(uint16_t width, uint16_t height, int16_t x, int16_t y) {
    void* record = mem_alloc_reported(sizeof(Cel));
    if (!record) return nullptr;
    Cel* c = new (record) Cel;
    void* map = mem_alloc_reported(sizeof(ColorMap));
    uint8_t* pixels = static_cast<uint8_t*>(mem_alloc_reported(uint32_t(width) * height));
    // Both allocations have been tried by now, so either one may have succeeded and must be given
    // back along with the record.
    if (!map || !pixels) {
        mem_free_if(map);
        mem_free_if(pixels);
        mem_free(record);
        return nullptr;
    }
    c->cmap = new (map) ColorMap;
    c->pixels = pixels;
    c->width = width;
    c->height = height;
    c->row_bytes = int16_t(width);
    c->x = x;
    c->y = y;
    return c;
}

void cel_free(Cel* c) {
    if (!c) return;
    // The buffers go first because their pointers live in the record.
    mem_free_if(c->pixels);
    mem_free_if(c->cmap);
    mem_free(c);
}

Cel* cel_load(const std::string& name, bool* damaged) {
    set_damaged(damaged, false);
    int handle = file_open(name, kOpenRead);
    if (!handle) {
        msg_cant_find(name);
        return nullptr;
    }
    uint8_t bytes[kPicHeaderBytes];
    if (file_read(handle, bytes, kPicHeaderBytes) != kPicHeaderBytes) {
        file_close(handle);
        msg_truncated(name);
        set_damaged(damaged, true);
        return nullptr;
    }
    const PicHeader header = read_pic_header(bytes);
    if (header.magic != kPicMagic) {
        file_close(handle);
        error_box("Not a CEL file");
        set_damaged(damaged, true);
        return nullptr;
    }
    // Deliberate: a cel of no width or height is refused as a foreign file, so no cel of no
    // pixels ever reaches the commands that scale by its size.
    if (header.width == 0 || header.height == 0) {
        file_close(handle);
        error_box("Not a CEL file");
        set_damaged(damaged, true);
        return nullptr;
    }
    // Computed from width and height; the pixel_bytes field of the header is not consulted.
    const uint32_t pixel_bytes = uint32_t(header.width) * header.height;
    // Deliberate: a header that claims more pixels than the file holds is refused as truncated
    // before any memory is taken, so a damaged size never shows up as "out of memory".
    const int32_t file_bytes = file_seek(handle, 0, kSeekEnd);
    // A 10 by 5 cel needs 32 + 768 + 50 = 850 bytes, and a longer file is accepted. The negative
    // test comes first because a failed seek, cast to unsigned, would pass as a huge size. The
    // last seek returns to the colour map, since measuring left the position at the end.
    if (file_bytes < 0 ||
        uint64_t(file_bytes) < uint64_t(kPicHeaderBytes) + kPicMapBytes + pixel_bytes ||
        file_seek(handle, int32_t(kPicHeaderBytes), kSeekStart) != int32_t(kPicHeaderBytes)) {
        file_close(handle);
        msg_truncated(name);
        set_damaged(damaged, true);
        return nullptr;
    }
    Cel* c = cel_create(header.width, header.height, header.x, header.y);
    if (!c) {
        file_close(handle);
        return nullptr;
    }
    bool whole = file_read(handle, c->cmap->rgb.data(), kPicMapBytes) == kPicMapBytes &&
                 file_read(handle, c->pixels, pixel_bytes) == pixel_bytes;
    file_close(handle);
    if (!whole) {
        msg_truncated(name);
        cel_free(c);
        set_damaged(damaged, true);
        return nullptr;
    }
    return c;
}

uint8_t* mask = nullptr;

void mask_free() {
    mem_free_if(mask);
    // Clearing the pointer makes a repeated call harmless and lets the saves see that no mask
    // exists.
    mask = nullptr;
}

bool mask_save(const std::string& name) {
    return mask && file_write_all(name, mask, kMaskBytes);
}

bool mask_save_replacing(const std::string& name) {
    return mask && file_replace_with(name, mask, kMaskBytes);
}

bool mask_load(const std::string& name) {
    // The old mask goes before the new one is allocated, so the two never occupy memory together.
    mask_free();
    uint8_t* bits = static_cast<uint8_t*>(mem_alloc_reported(kMaskBytes));
    if (!bits) return false;
    if (!file_read_all(name, bits, kMaskBytes)) {
        mem_free(bits);
        return false;
    }
    // Published only after a complete read, so the global is never left pointing at a partly
    // filled buffer.
    mask = bits;
    return true;
}

}  // namespace kx
