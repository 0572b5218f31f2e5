// The list of entries: at most kMaxHistoryEntries, at most kMaxHistoryBytes, the oldest given up
// first; the entries past the position are the steps that can be done again.
#include <algorithm>
#include <array>
#include <cstring>

#include "base/memory.h"
#include "ui/view/history/history.h"
#include "ui/view/history/history_internal.h"

namespace kx::history_detail {
namespace {

// The program's own work (frame buffers, screens, cels) must always find this much: the
// history never takes the arena below it.
constexpr uint32_t kLeftToProgram = 1u << 20;

std::array<Entry, kMaxHistoryEntries> entries{};
int count = 0;
int position = 0;
uint32_t bytes = 0;

void remove_from(int first) {
    for (int i = first; i < count; ++i) {
        bytes -= entries[size_t(i)].bytes;
        release_entry(entries[size_t(i)]);
    }
    count = std::min(count, first);
    position = std::min(position, count);
}

}  // namespace

bool history_can_take(uint32_t size) {
    return uint64_t(mem_free_total()) * 16 >= uint64_t(size) + kLeftToProgram;
}

uint8_t* history_alloc(uint32_t size) {
    return history_can_take(size) ? static_cast<uint8_t*>(mem_alloc(size)) : nullptr;
}

Kept keep_copy(const uint8_t* data, uint32_t size) {
    Kept kept;
    kept.bytes = history_alloc(size);
    if (!kept.bytes) return kept;
    std::memcpy(kept.bytes, data, size);
    kept.size = size;
    return kept;
}

void release(Kept& kept) {
    mem_free_if(kept.bytes);
    kept = Kept{};
}

void release_entry(Entry& entry) {
    for (FlicSide* side : {&entry.before, &entry.after}) {
        release(side->unwritten);
        if (!side->slots.bytes) continue;
        Slot* slots = side->slot_table();
        for (int i = 0; i <= side->frames; ++i) release(slots[i].record);
        release(side->slots);
    }
    release(entry.undo);
    release(entry.redo);
    entry = Entry{};
}

void drop_redo() {
    remove_from(position);
}

bool drop_oldest() {
    if (count == 0) return false;
    bytes -= entries[0].bytes;
    release_entry(entries[0]);
    std::move(entries.begin() + 1, entries.begin() + count, entries.begin());
    entries[size_t(--count)] = Entry{};
    position = std::max(position - 1, 0);
    return true;
}

void push_entry(const Entry& entry) {
    drop_redo();
    while (count == kMaxHistoryEntries || (count > 0 && bytes + entry.bytes > kMaxHistoryBytes))
        drop_oldest();
    entries[size_t(count++)] = entry;
    bytes += entry.bytes;
    position = count;
}

void clear_entries() {
    remove_from(0);
}

int entry_count() {
    return count;
}
int entry_position() {
    return position;
}
Entry& entry_at(int i) {
    return entries[size_t(i)];
}
void set_entry_position(int p) {
    position = std::clamp(p, 0, count);
}
uint32_t entry_bytes() {
    return bytes;
}

}  // namespace kx::history_detail
