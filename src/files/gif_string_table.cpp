/*
 * Empties the string table and adds strings to it, changing slots and remembered strings together.
 */
#include "files/gif_string_table.h"

#include <cstring>

#include "base/byte_order.h"

namespace kx {

void gif_table_empty(GifStringTable& table) {
    std::memset(table.slots, 0, kGifTableBytes);
    table.recent.fill(0);
}

void gif_table_put(GifStringTable& table, uint32_t slot, uint16_t code, uint16_t prefix,
                   uint8_t suffix) {
    // `slot` must not be kGifNoSlot, which lies just past the table's end.
    uint8_t* at = table.slots + slot * kGifSlotBytes;
    put16le(at, code);
    put16le(at + 2, prefix);
    at[4] = suffix;
    gif_table_remember(table, prefix, suffix, code);
}

}  // namespace kx
