// The allocator: one arena taken from the system at start-up, handed out in 16-byte
// paragraphs, every block guarded by a start and an end cookie, free space kept in one
// address-ordered free list that merges neighbours. There is no other heap for the blocks
// the program's records own (screens, frame buffers, tables, lists).
#pragma once

#include <cstdint>

namespace kx {

inline constexpr uint16_t kStartCookie = 0x41F3;
inline constexpr uint16_t kEndCookie = 0x1599;
inline constexpr uint32_t kLargestRequest = 0xFFFF0;  // bytes

void mem_add_block(void* block, uint32_t paragraphs);
void* mem_alloc(uint32_t size);
void* mem_alloc_small(uint16_t size);
void* mem_alloc_reported(uint32_t size);
// The report of an allocation that found no memory: the box "Out of Memory".
void report_out_of_memory();
void* mem_alloc_reported_small(uint16_t size);
void mem_free(void* p);
void mem_free_if(void* p);
uint32_t mem_free_total();    // paragraphs
uint32_t mem_largest_free();  // paragraphs
uint32_t mem_allocated_blocks();

// Extra clean-up run when a corrupted block ends the process (after the display is back in
// text mode, before the exit): the input layer sets it to restore the system clock.
void set_mem_fatal_cleanup(void (*cleanup)());

}  // namespace kx
