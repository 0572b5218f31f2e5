// Rendering through time select with little memory: at every amount left, from none to enough,
// the render either gives the frames it was asked for or says why it gave none, and then leaves
// the flic as it was. It never does nothing without a word.
#include <gtest/gtest.h>

#include <algorithm>

#include "base/memory.h"
#include "base/messages.h"
#include "render_fixture.h"

namespace kx {
namespace {

using test::Picture;

// Takes memory until about `bytes` are left; the blocks are the caller's to free.
std::vector<void*> leave_free(uint32_t bytes) {
    std::vector<void*> hogs;
    // Each block costs its guards and a paragraph's rounding besides its bytes.
    constexpr uint32_t kBlockCost = 64;
    while (mem_largest_free() * 16 > bytes + kBlockCost) {
        const uint32_t take =
            std::min<uint32_t>(mem_largest_free() * 16 - bytes - kBlockCost, 0xFFF00);
        void* block = mem_alloc(take);
        if (!block) break;
        hogs.push_back(block);
    }
    return hogs;
}

class RenderInLittleMemory : public testing::TestWithParam<int> {};

TEST_P(RenderInLittleMemory, AShortfallIsSaidAndLeavesTheFlicAsItWas) {
    const std::vector<Picture> pictures = test::render_setup(3);
    settings.set(field::segment_start, 0);
    settings.set(field::segment_end, 2);
    const std::string temp = scratch_file(ScratchFile::temp_flic);
    temp_close();
    const std::vector<uint8_t> start = test::read_host_file(temp);
    auto restart = [&] {
        temp_close();
        test::write_host_file(temp, start);
        ASSERT_TRUE(temp_reopen());
        temp_set_current_frame(0);
        ASSERT_TRUE(temp_goto(&undo_screen, 0));
        copy_screen(&undo_screen, render_screen);
        clear_message_log();
    };
    restart();
    time_render(test::marking_op, GetParam());
    const std::vector<Picture> rendered = test::stored_pictures();
    ASSERT_NE(rendered, pictures);

    bool rendered_once = false;
    for (uint32_t left = 0; left <= 600000 && !rendered_once; left += 8192) {
        SCOPED_TRACE(testing::Message() << left << " bytes left");
        restart();
        const std::vector<void*> hogs = leave_free(left);
        time_render(test::marking_op, GetParam());
        for (void* hog : hogs) mem_free(hog);
        const std::vector<Picture> stored = test::stored_pictures();
        if (stored == rendered) {
            rendered_once = true;
        } else {
            EXPECT_EQ(stored, pictures);
            EXPECT_FALSE(message_log().empty()) << "nothing done and nothing said";
        }
    }
    EXPECT_TRUE(rendered_once);
}

INSTANTIATE_TEST_SUITE_P(Modes, RenderInLittleMemory, testing::Values(kToSegment, kToAll),
                         [](const auto& info) {
                             return std::string(info.param == kToAll ? "to_all" : "to_segment");
                         });

}  // namespace
}  // namespace kx
