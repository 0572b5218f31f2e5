// The system's memory as the program sees it: a fixed budget handed out in 16-byte paragraphs,
// plus the small machine facts (equipment word, idle call) a DOS program asks for.
#include <sched.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <vector>

#include "platform/platform.h"

namespace kx {
namespace {

constexpr uint64_t kDefaultDosBytes = uint64_t(32) << 20;

uint64_t budget_paragraphs = kDefaultDosBytes / 16;

// Blocks live until the process ends, as they would on DOS; keeping them here also keeps them
// reachable for the leak checker.
struct FreeDeleter {
    void operator()(uint8_t* p) const { std::free(p); }
};
std::vector<std::unique_ptr<uint8_t, FreeDeleter>> blocks;

}  // namespace

void set_dos_memory_bytes(uint64_t bytes) {
    budget_paragraphs = bytes / 16;
}

uint32_t dos_largest_block_paragraphs() {
    return uint32_t(std::min<uint64_t>(budget_paragraphs, 0xFFFFFFFFu));
}

uint8_t* dos_allocate(uint32_t paragraphs) {
    if (paragraphs == 0 || paragraphs > budget_paragraphs) return nullptr;
    auto* block = static_cast<uint8_t*>(std::aligned_alloc(16, size_t(paragraphs) * 16));
    if (!block) return nullptr;
    blocks.emplace_back(block);
    budget_paragraphs -= paragraphs;
    return block;
}

// No diskette drives: bit 0 clear, so the drive list starts at C:.
int equipment_word() {
    return 0;
}

void host_idle() {
    sched_yield();
}

}  // namespace kx
