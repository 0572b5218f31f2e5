// The layout of the temporary flic file and the pure arithmetic over it: where the index and
// the frame area lie, how the index entries are stored, where a new frame record fits and how
// far the index grows.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <span>

#include "flic/fli_format.h"
#include "base/byte_order.h"
#include "base/settings.h"

namespace kx {

// The file: the 128-byte header, the Settings record, then the index of `capacity` entries,
// then the frame area where frame records lie in any order with gaps between them.
inline constexpr uint32_t kTempSettingsOffset = kFlicHeaderBytes;
inline constexpr uint32_t kTempIndexOffset = kTempSettingsOffset + kSettingsBytes;
inline constexpr uint32_t kIndexEntryBytes = 8;
static_assert(kTempIndexOffset == 1204);

inline constexpr uint32_t kNewFlicCapacity = 256;
inline constexpr uint32_t kMaxFrames = 4000;
// The index needs one entry more than the frame count for the ring frame. The largest flic has
// kMaxFrames frames, so its index holds kMaxFrames + 1 entries.
inline constexpr uint32_t kMaxIndexEntries = kMaxFrames + 1;
inline constexpr uint32_t kCapacityHeadroom = 100;

// One index entry: where a frame record lies and how long it is. Offset 0 marks an unused entry.
struct IndexEntry {
    uint32_t offset = 0;
    uint32_t size = 0;
    friend bool operator==(const IndexEntry&, const IndexEntry&) = default;
};

inline IndexEntry read_index_entry(const uint8_t* bytes) {
    return {get32le(bytes), get32le(bytes + 4)};
}
inline void write_index_entry(const IndexEntry& entry, uint8_t* bytes) {
    put32le(bytes, entry.offset);
    put32le(bytes + 4, entry.size);
}

constexpr uint32_t frame_area_start(uint32_t capacity) {
    return kTempIndexOffset + kIndexEntryBytes * capacity;
}
static_assert(frame_area_start(kNewFlicCapacity) == 3252);

// First fit: the lowest offset at or above the frame area where `size` bytes lie clear of every
// record in the occupied tables (entries with offset 0 are ignored). The end of the data when no
// gap is big enough.
uint32_t first_fit(uint32_t capacity, uint32_t size,
                   std::initializer_list<std::span<const IndexEntry>> occupied);

// The capacity the index grows to when `wanted` frames do not fit, and the capacity of a flic
// loaded from an FLI file of `frames` frames (the next multiple of 256 above frames + 100).
constexpr uint32_t grown_capacity(uint32_t wanted) {
    uint32_t capacity = wanted + kCapacityHeadroom;
    return capacity < kMaxIndexEntries ? capacity : kMaxIndexEntries;
}
constexpr uint32_t loaded_capacity(uint32_t frames) {
    return (frames + kCapacityHeadroom + 256) / 256 * 256;
}
static_assert(grown_capacity(256) == 356);
static_assert(loaded_capacity(0) == 256 && loaded_capacity(155) == 256 &&
              loaded_capacity(156) == 512);

// The end of the data: the largest offset plus size over the entries.
uint32_t data_end(std::span<const IndexEntry> entries);

}  // namespace kx
