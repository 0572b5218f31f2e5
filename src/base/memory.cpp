#include "base/memory.h"

#include <cstdio>
#include <cstdlib>

#include "base/byte_order.h"
#include "base/messages.h"
#include "platform/platform.h"

namespace kx {
namespace {

constexpr uint32_t kParagraph = 16;

// On this flat-memory platform a block begins with an 8-byte header: the paragraph count as a
// 32-bit number at offset 0, two unused bytes, and the start cookie at offset 6, right below the
// caller's bytes. The caller's pointer is block + 8, so it is aligned for any pointer or 64-bit
// field a record may hold; the end cookie stays in the last two bytes of the block.
constexpr uint32_t kHeaderBytes = 8;
constexpr uint32_t kEndCookieBytes = 2;

// A free block begins with its list node.
struct FreeNode {
    FreeNode* next;
    uint32_t size;  // paragraphs
};
static_assert(sizeof(FreeNode) <= kParagraph, "a one-paragraph free block must hold its node");

FreeNode* free_head = nullptr;
uint32_t free_total = 0;
uint32_t allocated_blocks = 0;
void (*fatal_cleanup)() = nullptr;

uintptr_t address(const void* p) {
    return reinterpret_cast<uintptr_t>(p);
}
uintptr_t end_of(const void* block, uint32_t paragraphs) {
    return address(block) + uintptr_t(paragraphs) * kParagraph;
}

FreeNode* node_at(uintptr_t a) {
    return reinterpret_cast<FreeNode*>(a);
}

FreeNode* make_node(void* block, FreeNode* next, uint32_t size) {
    FreeNode* node = static_cast<FreeNode*>(block);
    node->next = next;
    node->size = size;
    return node;
}

// The block is beyond repair: put the display back so the message can be read, and end.
[[noreturn]] void die_of_bad_cookie(const char* format, unsigned word, const void* p) {
    backend().set_video_mode(kModeText);
    std::printf(format, word, static_cast<unsigned long>(address(p)));
    std::fflush(stdout);
    if (fatal_cleanup) fatal_cleanup();
    std::exit(0);
}

void* take_first_fit(uint32_t n) {
    FreeNode* prev = nullptr;
    for (FreeNode* node = free_head; node; prev = node, node = node->next) {
        if (node->size < n) continue;
        FreeNode* rest = node->next;
        if (node->size > n) rest = make_node(node_at(end_of(node, n)), node->next, node->size - n);
        (prev ? prev->next : free_head) = rest;
        free_total -= n;
        return node;
    }
    return nullptr;
}

}  // namespace

void mem_add_block(void* block, uint32_t n) {
    free_total += n;
    const uintptr_t b = address(block);
    if (!free_head) {
        free_head = make_node(block, nullptr, n);
        return;
    }
    if (b < address(free_head)) {
        FreeNode* old_head = free_head;
        if (end_of(block, n) == address(old_head)) {
            free_head = make_node(block, old_head->next, n + old_head->size);
        } else {
            free_head = make_node(block, old_head, n);
        }
        return;
    }
    FreeNode* p = free_head;
    for (; p->next; p = p->next) {
        FreeNode* q = p->next;
        if (end_of(p, p->size) == b) {
            p->size += n;
            if (end_of(block, n) == address(q)) {  // three blocks become one
                p->size += q->size;
                p->next = q->next;
            }
            return;
        }
        if (end_of(block, n) == address(q)) {
            p->next = make_node(block, q->next, n + q->size);
            return;
        }
        if (b < address(q)) {
            p->next = make_node(block, q, n);
            return;
        }
    }
    if (end_of(p, p->size) == b) {
        p->size += n;
    } else {
        p->next = make_node(block, nullptr, n);
    }
}

void* mem_alloc(uint32_t size) {
    if (size > kLargestRequest) return nullptr;
    const uint32_t n = (size + kHeaderBytes + kEndCookieBytes + kParagraph - 1) / kParagraph;
    uint8_t* block = static_cast<uint8_t*>(take_first_fit(n));
    if (!block) return nullptr;
    put32le(block, n);
    put16le(block + 4, 0);
    put16le(block + 6, kStartCookie);
    put16le(block + n * kParagraph - kEndCookieBytes, kEndCookie);
    ++allocated_blocks;
    return block + kHeaderBytes;
}

void* mem_alloc_small(uint16_t size) {
    return mem_alloc(size);
}

void* mem_alloc_reported(uint32_t size) {
    if (size == 0) {
        error_box("Zero memory request!");
        return nullptr;
    }
    void* p = mem_alloc(size);
    if (!p) report_out_of_memory();
    return p;
}

void report_out_of_memory() {
    error_box("Out of Memory");
}

void* mem_alloc_reported_small(uint16_t size) {
    return mem_alloc_reported(size);
}

void mem_free(void* p) {
    uint8_t* user = static_cast<uint8_t*>(p);
    const uint16_t start = get16le(user - 2);
    if (start != kStartCookie) die_of_bad_cookie("%x bad START_COOKIE %lx\n", start, p);
    uint8_t* block = user - kHeaderBytes;
    const uint32_t n = get32le(block);
    if (get16le(block + uintptr_t(n) * kParagraph - kEndCookieBytes) != kEndCookie) {
        die_of_bad_cookie("%x bad END_COOKIE %lx\n", n, p);
    }
    mem_add_block(block, n);
    --allocated_blocks;
}

void mem_free_if(void* p) {
    if (p) mem_free(p);
}

uint32_t mem_free_total() {
    return free_total;
}

uint32_t mem_largest_free() {
    uint32_t largest = 0;
    for (FreeNode* node = free_head; node; node = node->next) {
        if (node->size > largest) largest = node->size;
    }
    return largest;
}

uint32_t mem_allocated_blocks() {
    return allocated_blocks;
}

void set_mem_fatal_cleanup(void (*cleanup)()) {
    fatal_cleanup = cleanup;
}

}  // namespace kx
