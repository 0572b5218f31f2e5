#include "flic/temp/temp_layout.h"

#include <algorithm>
#include <vector>

namespace kx {

uint32_t first_fit(uint32_t capacity, uint32_t size,
                   std::initializer_list<std::span<const IndexEntry>> occupied) {
    std::vector<IndexEntry> taken;
    for (std::span<const IndexEntry> table : occupied)
        for (const IndexEntry& entry : table)
            if (entry.offset != 0) taken.push_back(entry);
    std::sort(taken.begin(), taken.end(),
              [](const IndexEntry& a, const IndexEntry& b) { return a.offset < b.offset; });
    uint32_t position = frame_area_start(capacity);
    for (const IndexEntry& entry : taken) {
        // Records may appear in more than one table, and a record lying below the position
        // (already passed) only matters for where it ends.
        if (entry.offset >= position && entry.offset - position >= size) break;
        position = std::max(position, entry.offset + entry.size);
    }
    return position;
}

uint32_t data_end(std::span<const IndexEntry> entries) {
    uint32_t end = 0;
    for (const IndexEntry& entry : entries)
        if (entry.offset != 0) end = std::max(end, entry.offset + entry.size);
    return end;
}

}  // namespace kx
