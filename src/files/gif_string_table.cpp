#include "files/gif_string_table.h"

#include <cstring>

namespace kx {
namespace {

constexpr uint32_t kSlotMask = kGifTableSlots - 1;
static_assert((kGifTableSlots & kSlotMask) == 0);
// The offsets of the probes are the squares, which repeat after this many probes in a table
// of 8192 slots: a search that has made them all has seen every slot it ever could.
constexpr uint32_t kProbeCycle = kGifTableSlots / 2;

}  // namespace

GifStringTable gif_table_over(void* block) {
    uint8_t* bytes = static_cast<uint8_t*>(block);
    GifStringTable table;
    table.codes = reinterpret_cast<uint16_t*>(bytes);
    table.prefixes = reinterpret_cast<uint16_t*>(bytes + 2 * kGifTableSlots);
    table.suffixes = bytes + 4 * kGifTableSlots;
    return table;
}

void gif_table_empty(GifStringTable& table) {
    std::memset(table.codes, 0, 2 * kGifTableSlots);
}

GifProbe gif_table_find(const GifStringTable& table, uint16_t prefix, uint8_t suffix) {
    uint32_t slot = ((uint32_t(suffix) << 5) ^ prefix) & kSlotMask;
    uint32_t step = 1;
    for (uint32_t probe = 0; probe < kProbeCycle; ++probe) {
        const uint16_t code = table.codes[slot];
        if (code == 0) return {0, slot, true};
        if (table.prefixes[slot] == prefix && table.suffixes[slot] == suffix)
            return {code, 0, false};
        // Deliberate: the probe wraps within the table whatever its step has grown to, and
        // gives up once its offsets start to repeat instead of searching a full cycle forever.
        slot = (slot + step) & kSlotMask;
        step += 2;
    }
    return {};
}

void gif_table_put(GifStringTable& table, uint32_t slot, uint16_t code, uint16_t prefix,
                   uint8_t suffix) {
    table.codes[slot] = code;
    table.prefixes[slot] = prefix;
    table.suffixes[slot] = suffix;
}

}  // namespace kx
