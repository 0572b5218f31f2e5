#include "files/gif_string_table.h"

#include <cstring>

#include "base/byte_order.h"

namespace kx {
namespace {

constexpr uint32_t kSlotMask = kGifTableSlots - 1;
static_assert((kGifTableSlots & kSlotMask) == 0);
// The offsets of the probes are the squares, which repeat after this many probes in a table
// of 8192 slots: a search that has made them all has seen every slot it ever could.
constexpr uint32_t kProbeCycle = kGifTableSlots / 2;

}  // namespace

void gif_table_empty(GifStringTable& table) {
    std::memset(table.slots, 0, kGifTableBytes);
}

uint32_t gif_table_find(const GifStringTable& table, uint16_t prefix, uint8_t suffix) {
    uint32_t slot = ((uint32_t(suffix) << 5) ^ prefix) & kSlotMask;
    uint32_t step = 1;
    for (uint32_t probe = 0; probe < kProbeCycle; ++probe) {
        const uint8_t* at = table.slots + slot * kGifSlotBytes;
        if (get16le(at) == 0 || (get16le(at + 2) == prefix && at[4] == suffix)) return slot;
        // Deliberate: the probe wraps within the table whatever its step has grown to, and
        // gives up once its offsets start to repeat instead of searching a full cycle forever.
        slot = (slot + step) & kSlotMask;
        step += 2;
    }
    return kGifNoSlot;
}

uint16_t gif_table_code(const GifStringTable& table, uint32_t slot) {
    return get16le(table.slots + slot * kGifSlotBytes);
}

void gif_table_put(GifStringTable& table, uint32_t slot, uint16_t code, uint16_t prefix,
                   uint8_t suffix) {
    uint8_t* at = table.slots + slot * kGifSlotBytes;
    put16le(at, code);
    put16le(at + 2, prefix);
    at[4] = suffix;
}

}  // namespace kx
