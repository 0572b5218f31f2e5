// Key pictures of the temporary flic held in memory, each one block from the allocator holding
// the 64000 pixels and the 768-byte colour map.
#include "flic/temp/frame_cache.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <vector>

#include "base/memory.h"

namespace kx {
namespace {

constexpr uint32_t kPixelBytes = 320u * 200u;
constexpr uint32_t kKeyBytes = kPixelBytes + 768u;

struct Key {
    int frame = -1;  // -1: slot unused
    uint8_t* bytes = nullptr;
};

std::array<Key, kFrameCacheKeys> keys;
// The index entries the keys were decoded from.
std::vector<IndexEntry> known_index;

// Deliberate: the seek cache's picture is held in memory outside the allocator, as the file it
// stands for was: no later run reads it (a reopen forgets the cache and the quit deletes the
// file), so writing it out would only cost a 64800-byte write and a rename at every reach.
struct SeekPicture {
    int frame = 0;
    std::vector<uint8_t> bytes;
};
SeekPicture seek_picture;

bool full_screen(const Screen& s) {
    return s.width == 320 && s.height == 200 && s.cmap;
}

// A full Screen's pixels and colour map into kKeyBytes bytes, and back.
void copy_out(const Screen& screen, uint8_t* bytes) {
    for (int y = 0; y < 200; ++y)
        std::memcpy(bytes + y * 320, screen.pixels + y * screen.row_bytes, 320);
    std::memcpy(bytes + kPixelBytes, screen.cmap->rgb.data(), 768);
}

void copy_in(const uint8_t* bytes, Screen* screen) {
    for (int y = 0; y < 200; ++y)
        std::memcpy(screen->pixels + y * screen->row_bytes, bytes + y * 320, 320);
    std::memcpy(screen->cmap->rgb.data(), bytes + kPixelBytes, 768);
}

void drop(Key& key) {
    mem_free_if(key.bytes);
    key = Key{};
}

Key* slot_for(int frame, int spacing) {
    Key* free_slot = nullptr;
    for (Key& key : keys) {
        if (key.frame == frame) return nullptr;  // already held
        // A key off the present spacing was kept for a shorter flic; its slot may be reused.
        if (key.frame >= 0 && key.frame % spacing != 0) drop(key);
        if (key.frame < 0 && !free_slot) free_slot = &key;
    }
    return free_slot;
}

void drop_from(size_t frame) {
    for (Key& key : keys)
        if (key.frame >= 0 && size_t(key.frame) >= frame) drop(key);
}

}  // namespace

// The power of two, at least the least spacing, that keeps a flic's keys within the slots.
int frame_cache_spacing(int frames) {
    int spacing = kFrameCacheMinSpacing;
    while ((frames + spacing - 1) / spacing > kFrameCacheKeys) spacing *= 2;
    return spacing;
}

void frame_cache_clear() {
    for (Key& key : keys) drop(key);
    known_index.clear();
}

void frame_cache_sync(std::span<const IndexEntry> live) {
    const size_t common = std::min(live.size(), known_index.size());
    size_t changed = 0;
    while (changed < common && live[changed] == known_index[changed]) ++changed;
    if (changed < common || live.size() != known_index.size()) {
        drop_from(changed);
        known_index.assign(live.begin(), live.end());
    }
}

void frame_cache_note_write(uint32_t offset, uint32_t size) {
    const uint64_t end = uint64_t(offset) + size;
    for (size_t i = 0; i < known_index.size(); ++i) {
        const IndexEntry& e = known_index[i];
        if (e.offset != 0 && e.offset < end && uint64_t(e.offset) + e.size > offset) {
            drop_from(i);
            return;
        }
    }
}

int frame_cache_restore(Screen* screen, int low, int high) {
    if (!full_screen(*screen)) return -1;
    const Key* best = nullptr;
    for (const Key& key : keys)
        if (key.frame >= low && key.frame <= high && (!best || key.frame > best->frame))
            best = &key;
    if (!best) return -1;
    copy_in(best->bytes, screen);
    return best->frame;
}

void frame_cache_offer(const Screen& screen, int frame, int frames) {
    const int spacing = frame_cache_spacing(frames);
    if (frame < 0 || frame >= frames || frame % spacing != 0 || !full_screen(screen)) return;
    Key* key = slot_for(frame, spacing);
    if (!key) return;
    // The cache never takes the memory that painting and frame buffers need.
    if (uint64_t(mem_free_total()) * 16 < uint64_t(kKeyBytes) + kFrameCacheReserveBytes) return;
    key->bytes = static_cast<uint8_t*>(mem_alloc(kKeyBytes));
    if (!key->bytes) return;
    key->frame = frame;
    copy_out(screen, key->bytes);
}

int frame_cache_count() {
    int n = 0;
    for (const Key& key : keys) n += key.frame >= 0;
    return n;
}

bool seek_picture_keep(const Screen& screen, int frame) {
    if (!full_screen(screen)) return false;
    seek_picture.bytes.resize(kKeyBytes);
    copy_out(screen, seek_picture.bytes.data());
    seek_picture.frame = frame;
    return true;
}

bool seek_picture_fits(int frame, const Screen& screen) {
    return frame != 0 && seek_picture.frame == frame && full_screen(screen);
}

void seek_picture_restore(Screen* screen) { copy_in(seek_picture.bytes.data(), screen); }

}  // namespace kx
