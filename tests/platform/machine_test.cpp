// DOS memory, the equipment word and the close request.
#include <gtest/gtest.h>

#include <csignal>
#include <cstdint>

#include "platform/platform.h"

namespace kx {
namespace {

// The first check reads the default budget, 32 MB or 2097152 paragraphs of 16 bytes, so it has to
// come before the budget is set.
TEST(DosMemoryTest, BlocksComeFromAFixedBudget) {
    EXPECT_EQ(dos_largest_block_paragraphs(), (32u << 20) / 16);
    // 1 << 20 bytes make 65536 paragraphs, so the request for 65537 is one too many.
    set_dos_memory_bytes(1 << 20);
    EXPECT_EQ(dos_largest_block_paragraphs(), 65536u);
    EXPECT_EQ(dos_allocate(65537), nullptr);
    EXPECT_EQ(dos_allocate(0), nullptr);
    EXPECT_EQ(dos_largest_block_paragraphs(), 65536u) << "failed requests take nothing";

    uint8_t* block = dos_allocate(1000);
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(reinterpret_cast<uintptr_t>(block) % 16, 0u);
    block[0] = 1;
    block[1000 * 16 - 1] = 2;  // the whole block is usable
    // 65536 - 1000 leaves 64536: a block costs exactly what was asked for, and the next request
    // can take all the rest.
    EXPECT_EQ(dos_largest_block_paragraphs(), 64536u);
    EXPECT_NE(dos_allocate(64536), nullptr);
    EXPECT_EQ(dos_largest_block_paragraphs(), 0u);
    EXPECT_EQ(dos_allocate(1), nullptr);
}

TEST(MachineTest, NoDisketteDrivesAndNoExpandedMemory) {
    EXPECT_EQ(equipment_word() & 1, 0);
    EXPECT_FALSE(ems_present());
}

TEST(QuitTest, RequestStaysSet) {
    // Nothing here clears the request, so this holds only while no earlier test in the same
    // process has asked to quit.
    EXPECT_FALSE(quit_requested());
    request_quit();
    EXPECT_TRUE(quit_requested());
    request_quit();
    EXPECT_TRUE(quit_requested());
}

class TerminationSignalTest : public testing::TestWithParam<int> {};

TEST_P(TerminationSignalTest, SignalBecomesAQuitRequest) {
    // The handler must be in place before the raise, since the default action of these signals
    // ends the process.
    install_termination_handler();
    EXPECT_FALSE(quit_requested());
    ASSERT_EQ(raise(GetParam()), 0);
    EXPECT_TRUE(quit_requested());  // and the process is still running
}

INSTANTIATE_TEST_SUITE_P(Signals, TerminationSignalTest, testing::Values(SIGTERM, SIGHUP, SIGINT));

}  // namespace
}  // namespace kx
