// PLY files: an 8-byte header (count, a 4-byte slot written as 0, the closed flag, the file
// mark 0x99) and then x, y, z of every point in ring order, all little-endian.
#include <algorithm>

#include "base/byte_order.h"
#include "base/file_messages.h"
#include "base/file_services.h"
#include "base/memory.h"
#include "base/program_state.h"
#include "paint/polygon.h"

namespace kx {
namespace {

// The largest file a polygon can have: a signed 16-bit count of 6-byte points.
constexpr uint32_t kPlyMaxBytes = kPlyHeaderBytes + 32767u * kPlyPointBytes;

struct PlyHeader {
    int16_t count;
    uint8_t closed;
    uint8_t mark;
};

PlyHeader read_header(const uint8_t* b) {
    // Bytes 2..5 held a memory address once; they mean nothing in a file.
    return PlyHeader{int16_t(get16le(b)), b[6], b[7]};
}

// Reads the whole of a file of at most kPlyMaxBytes + 1 bytes into an allocated block; the
// extra byte only shows that the file is longer, which does not matter.
uint8_t* read_ply_bytes(const std::string& name, uint32_t* size) {
    int handle = file_open(name, kOpenRead);
    if (!handle) return nullptr;
    uint8_t* bytes = static_cast<uint8_t*>(mem_alloc_reported(kPlyMaxBytes));
    if (bytes) *size = file_read(handle, bytes, kPlyMaxBytes);
    file_close(handle);
    return bytes;
}

}  // namespace

PolyReadResult poly_read(const uint8_t* bytes, uint32_t size, Poly* out) {
    if (size < uint32_t(kPlyHeaderBytes)) return PolyReadResult::truncated;
    const PlyHeader h = read_header(bytes);
    if (h.mark != kPolyFileMark) return PolyReadResult::bad_mark;
    if (h.count < 0) return PolyReadResult::truncated;
    // A file cut short keeps the whole points it holds.
    const uint32_t held = (size - uint32_t(kPlyHeaderBytes)) / kPlyPointBytes;
    const int count = int(std::min<uint32_t>(uint32_t(h.count), held));
    Poly read{0, nullptr, uint8_t(h.closed ? 1 : 0), kPolyFileMark};
    PolyPoint* last = nullptr;
    const uint8_t* p = bytes + kPlyHeaderBytes;
    for (int i = 0; i < count; ++i, p += kPlyPointBytes) {
        last = poly_insert_after(read, last, int16_t(get16le(p)), int16_t(get16le(p + 2)),
                                 int16_t(get16le(p + 4)));
        if (!last) {
            poly_free(read);
            return PolyReadResult::no_memory;
        }
    }
    poly_free(*out);
    *out = read;
    return PolyReadResult::ok;
}

void poly_write(const Poly& poly, uint8_t* bytes) {
    put16le(bytes, uint16_t(poly.count));
    put32le(bytes + 2, 0);
    bytes[6] = poly.closed ? 1 : 0;
    bytes[7] = kPolyFileMark;
    uint8_t* b = bytes + kPlyHeaderBytes;
    const PolyPoint* p = poly.points;
    for (int i = 0; i < poly.count; ++i, p = p->next, b += kPlyPointBytes) {
        put16le(b, uint16_t(p->x));
        put16le(b + 2, uint16_t(p->y));
        put16le(b + 4, uint16_t(p->z));
    }
}

bool poly_load(const std::string& name, Poly* out) {
    uint32_t size = 0;
    if (!file_exists(name)) {
        msg_cant_find(name);
        return false;
    }
    uint8_t* bytes = read_ply_bytes(name, &size);
    if (!bytes) {
        msg_cant_find(name);
        return false;
    }
    const PolyReadResult result = poly_read(bytes, size, out);
    mem_free(bytes);
    switch (result) {
        case PolyReadResult::ok:
            return true;
        case PolyReadResult::truncated:
            msg_truncated(name);
            return false;
        case PolyReadResult::bad_mark:
            msg_mangled(name);
            return false;
        case PolyReadResult::no_memory:
            return false;  // the allocator has said so
    }
    return false;
}

bool poly_save(const std::string& name, const Poly& poly) {
    const int count = poly.count > 0 ? poly.count : 0;
    const uint32_t size = uint32_t(kPlyHeaderBytes) + uint32_t(count) * kPlyPointBytes;
    uint8_t* bytes = static_cast<uint8_t*>(mem_alloc_reported(size));
    if (!bytes) return false;
    Poly shown = poly;
    shown.count = int16_t(count);
    poly_write(shown, bytes);
    const bool written = file_replace_with(name, bytes, size);
    mem_free(bytes);
    if (!written) msg_cant_create(name);
    return written;
}

bool save_last_poly() {
    const std::string& name = scratch_file(ScratchFile::poly);
    if (poly_save(name, current_poly())) return true;
    file_delete(name);
    return false;
}

bool load_last_poly() {
    return poly_load(scratch_file(ScratchFile::poly), &current_poly());
}

}  // namespace kx
