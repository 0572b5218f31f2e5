#include "base/memory.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "base/messages.h"
#include "platform/platform.h"

namespace kx {
namespace {

// A small arena of our own, so that addresses and sizes are known exactly. Each test runs in its
// own process, so the allocator starts empty. Arenas are carved from static storage, which, like
// the program's arena, lasts as long as the process.
alignas(16) uint8_t pool[0x10200 * 16];
uint32_t pool_used = 0;  // paragraphs

struct Arena {
    explicit Arena(uint32_t paragraphs) : base(pool + pool_used * 16) { pool_used += paragraphs; }
    uint8_t* at(uint32_t paragraph) const { return base + paragraph * 16; }
    uint8_t* base;
};

uint32_t paragraphs_taken_by(uint32_t size) {
    const uint32_t before = mem_free_total();
    void* p = mem_alloc(size);
    EXPECT_NE(p, nullptr) << size;
    const uint32_t taken = before - mem_free_total();
    mem_free(p);
    EXPECT_EQ(mem_free_total(), before);
    return taken;
}

TEST(Memory, RequestSizesRoundUpToParagraphsWithRoomForHeaderAndCookie) {
    Arena arena(64);
    mem_add_block(arena.base, 64);
    const std::vector<std::pair<uint32_t, uint32_t>> cases = {{0, 1},  {11, 2},  {12, 2},
                                                              {27, 3}, {100, 7}, {700, 45}};
    for (auto [size, paragraphs] : cases) EXPECT_EQ(paragraphs_taken_by(size), paragraphs) << size;
}

TEST(Memory, PointersAreAlignedForAnyRecordField) {
    Arena arena(64);
    mem_add_block(arena.base, 64);
    for (uint32_t size : {1u, 7u, 24u, 100u}) {
        void* p = mem_alloc(size);
        EXPECT_EQ(reinterpret_cast<uintptr_t>(p) % 8, 0u) << size;
    }
}

TEST(Memory, FirstFitSplitsTheLowestBlockAndUsesAnExactFitWhole) {
    Arena arena(40);
    mem_add_block(arena.base, 40);
    uint8_t* a = static_cast<uint8_t*>(mem_alloc(100));  // 7 paragraphs
    uint8_t* b = static_cast<uint8_t*>(mem_alloc(100));
    uint8_t* c = static_cast<uint8_t*>(mem_alloc(100));
    ASSERT_TRUE(a && b && c);
    EXPECT_EQ(b - a, 7 * 16);
    EXPECT_EQ(c - b, 7 * 16);
    EXPECT_EQ(mem_allocated_blocks(), 3u);

    mem_free(a);  // free: [0,7) and the tail [21,40)
    EXPECT_EQ(mem_free_total(), 26u);
    EXPECT_EQ(mem_largest_free(), 19u);

    // Two paragraphs come from the front of the lowest block; the rest of it stays in place.
    uint8_t* small = static_cast<uint8_t*>(mem_alloc(20));
    EXPECT_EQ(small, a);
    uint8_t* next_small = static_cast<uint8_t*>(mem_alloc(20));
    EXPECT_EQ(next_small, a + 2 * 16);
    // Five paragraphs: the remaining 3 of the low block are passed over.
    uint8_t* five = static_cast<uint8_t*>(mem_alloc(60));
    EXPECT_EQ(five, c + 7 * 16);
    // Exactly the 3 left at the front.
    uint8_t* three = static_cast<uint8_t*>(mem_alloc(27));
    EXPECT_EQ(three, a + 4 * 16);
    EXPECT_EQ(mem_free_total(), 14u);
    EXPECT_EQ(mem_largest_free(), 14u);
    EXPECT_EQ(mem_allocated_blocks(), 6u);
}

TEST(Memory, FreeingTheMiddleOfThreeFreedNeighboursLeavesOneBlock) {
    Arena arena(31);
    mem_add_block(arena.base, 31);
    void* a = mem_alloc(140);  // 10 paragraphs each
    void* b = mem_alloc(140);
    void* c = mem_alloc(140);
    void* guard = mem_alloc(1);  // the last paragraph, so nothing free follows c
    ASSERT_TRUE(a && b && c && guard);
    EXPECT_EQ(mem_free_total(), 0u);
    EXPECT_EQ(mem_alloc(0), nullptr);
    mem_free(a);
    mem_free(c);
    EXPECT_EQ(mem_largest_free(), 10u);
    mem_free(b);
    EXPECT_EQ(mem_free_total(), 30u);
    EXPECT_EQ(mem_largest_free(), 30u);
    EXPECT_EQ(mem_alloc(30 * 16 - 10), a);
}

// Blocks given to the allocator in various orders: the free list must stay address-ordered and
// merge every pair of touching blocks. Afterwards the whole free space is taken one paragraph at a
// time, which must give every paragraph once, lowest address first.
struct AddCase {
    const char* what;
    std::vector<std::pair<uint32_t, uint32_t>> blocks;  // first paragraph, length
    uint32_t largest;
};

TEST(Memory, AddedBlocksKeepAddressOrderAndMergeNeighbours) {
    const std::vector<AddCase> cases = {
        {"below the head, touching it", {{10, 5}, {0, 10}}, 15},
        {"below the head, apart", {{10, 5}, {0, 4}}, 5},
        {"after the last node, touching it", {{0, 5}, {5, 5}}, 10},
        {"after the last node, apart", {{0, 5}, {6, 5}}, 5},
        {"grows a node short of the next", {{0, 5}, {20, 5}, {5, 5}}, 10},
        {"joins the next node", {{0, 5}, {20, 5}, {10, 10}}, 15},
        {"between two nodes, apart", {{0, 5}, {20, 5}, {10, 5}}, 5},
        {"three blocks become one", {{0, 5}, {20, 5}, {5, 15}}, 25},
        {"deep in the list", {{0, 5}, {10, 5}, {20, 5}, {30, 5}, {25, 5}}, 15},
    };
    for (const AddCase& c : cases) {
        // Each case in a child process so that every one starts with an empty allocator.
        EXPECT_EXIT(
            {
                Arena arena(64);
                uint32_t total = 0;
                for (auto [first, length] : c.blocks) {
                    mem_add_block(arena.at(first), length);
                    total += length;
                }
                bool ok = mem_free_total() == total && mem_largest_free() == c.largest;
                std::vector<uint8_t*> taken;
                while (uint8_t* p = static_cast<uint8_t*>(mem_alloc(1))) taken.push_back(p);
                ok = ok && taken.size() == total;
                for (size_t i = 1; i < taken.size(); ++i) ok = ok && taken[i] > taken[i - 1];
                _exit(ok ? 0 : 1);  // no exit handlers in the child
            },
            testing::ExitedWithCode(0), "")
            << c.what;
    }
}

TEST(Memory, OversizedAndImpossibleRequests) {
    Arena arena(64);
    mem_add_block(arena.base, 64);
    EXPECT_EQ(mem_alloc(1048561), nullptr);
    EXPECT_TRUE(message_log().empty());
    EXPECT_EQ(mem_alloc_reported(1048561), nullptr);
    EXPECT_EQ(message_log(), std::vector<std::string>{"Out of Memory"});

    clear_message_log();
    EXPECT_EQ(mem_alloc_reported(64 * 16), nullptr);  // larger than the whole arena
    EXPECT_EQ(message_log(), std::vector<std::string>{"Out of Memory"});

    clear_message_log();
    EXPECT_EQ(mem_alloc_reported(0), nullptr);
    EXPECT_EQ(mem_alloc_reported_small(0), nullptr);
    EXPECT_EQ(message_log(),
              (std::vector<std::string>{"Zero memory request!", "Zero memory request!"}));
    EXPECT_EQ(mem_free_total(), 64u);

    clear_message_log();
    void* p = mem_alloc_reported_small(100);
    EXPECT_NE(p, nullptr);
    EXPECT_TRUE(message_log().empty());
    mem_free_if(p);
    mem_free_if(nullptr);
    EXPECT_EQ(mem_free_total(), 64u);
    EXPECT_EQ(mem_allocated_blocks(), 0u);
}

TEST(Memory, LargestRequestFitsThe32BitCount) {
    Arena arena(0x10100);
    mem_add_block(arena.base, 0x10100);
    void* p = mem_alloc(kLargestRequest);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(mem_free_total(), 0x10100u - (kLargestRequest + 8 + 2 + 15) / 16);
    mem_free(p);
    EXPECT_EQ(mem_free_total(), 0x10100u);
}

// In the dying child, the clean-up hook reports the video mode it finds, so the test sees both
// that the display went back to text mode and that the hook ran after that.
void report_mode_on_exit() {
    std::fprintf(stderr, "cleanup in mode %d\n", backend().get_video_mode());
}

std::string hex_of(const void* p) {
    char text[32];
    std::snprintf(text, sizeof text, "%lx",
                  static_cast<unsigned long>(reinterpret_cast<uintptr_t>(p)));
    return text;
}

TEST(MemoryDeathTest, CorruptedStartCookieEndsTheProgramInTextMode) {
    Arena arena(64);
    mem_add_block(arena.base, 64);
    uint8_t* p = static_cast<uint8_t*>(mem_alloc(10));
    p[-2] = 0x34;
    p[-1] = 0x12;
    set_mem_fatal_cleanup(report_mode_on_exit);
    const std::string expected = "1234 bad START_COOKIE " + hex_of(p) + "\ncleanup in mode 3";
    EXPECT_EXIT(
        {
            backend().set_video_mode(kModeVga256);
            dup2(2, 1);  // the message goes to standard output; let the test see it
            mem_free(p);
        },
        testing::ExitedWithCode(0), expected);
}

TEST(MemoryDeathTest, CorruptedEndCookieEndsTheProgram) {
    Arena arena(64);
    mem_add_block(arena.base, 64);
    uint8_t* p = static_cast<uint8_t*>(mem_alloc(12));  // 2 paragraphs: slack up to the cookie
    p[16 + 16 - 8 - 2] = 0;  // the end cookie's low byte, the last-but-one byte of the block
    set_mem_fatal_cleanup(report_mode_on_exit);
    const std::string expected = "2 bad END_COOKIE " + hex_of(p) + "\ncleanup in mode 3";
    EXPECT_EXIT(
        {
            dup2(2, 1);
            mem_free(p);
        },
        testing::ExitedWithCode(0), expected);
}

TEST(Memory, WritingTheWholeRequestLeavesTheCookiesIntact) {
    Arena arena(64);
    mem_add_block(arena.base, 64);
    for (uint32_t size : {0u, 6u, 7u, 11u, 12u, 22u, 23u, 27u}) {
        uint8_t* p = static_cast<uint8_t*>(mem_alloc(size));
        for (uint32_t i = 0; i < size; ++i) p[i] = 0xEE;
        mem_free(p);  // a damaged cookie would end the process here
    }
    EXPECT_EQ(mem_free_total(), 64u);
}

}  // namespace
}  // namespace kx
