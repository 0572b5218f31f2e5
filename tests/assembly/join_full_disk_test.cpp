// JOIN on a nearly full scratch drive: at every room from none to enough, the join either gives
// the whole joined flic or fails with a message and leaves the flic the user had, open, whole and
// as it reopens, with no scratch copy left behind.
#include <gtest/gtest.h>

#include "assembly/assembly.h"
#include "assembly_fixture.h"
#include "support/disk_room.h"

namespace kx {
namespace {

using test::kOther;
using test::Picture;

struct FullDiskJoin {
    const char* name;
    int type;
    int length;
    bool to_end;
};

class JoinOnAFullDisk : public testing::TestWithParam<FullDiskJoin> {};

// The room search calls this without arguments, so the case comes from the static GetParam, which
// works only while a parameterized test runs.
bool join_as_asked() {
    const FullDiskJoin& c = JoinOnAFullDisk::GetParam();
    return join_with_flic(kOther, c.to_end, c.type, c.length);
}

// Looks through every box, as the disk message need not be the last one logged; restart clears the
// log, so a message from an earlier attempt cannot count.
bool message_says_disk_full() {
    for (const std::string& box : message_log())
        if (box.find("Disk full!") != std::string::npos) return true;
    return false;
}

TEST_P(JoinOnAFullDisk, EveryFailureLeavesTheFlicTheUserHad) {
    test::temp_setup();
    const std::vector<Picture> ours = test::pictures_of(4, 1);
    test::load_flic_of(ours);
    test::write_fli(kOther, test::pictures_of(3, 50));
    temp_close();
    const std::string temp = scratch_file(ScratchFile::temp_flic);
    const std::vector<uint8_t> start = test::read_host_file(temp);
    auto restart = [&] {
        temp_close();
        test::write_host_file(temp, start);
        ASSERT_TRUE(temp_reopen());
        // A failed join has to leave this picture on the screen, so each attempt starts with frame
        // 0 shown.
        ASSERT_TRUE(temp_read_frame(render_screen, 0, true));
        clear_message_log();
    };

    // A first join, outside the room search, gives the flic that the successful attempt must
    // match. It has to be longer than ours, or the two outcomes could not be told apart.
    restart();
    ASSERT_TRUE(join_as_asked());
    const std::vector<Picture> joined = test::stored_pictures();
    ASSERT_GT(joined.size(), ours.size());

    int failures = 0;
    const int64_t enough = test::first_room_that_works(4096, 4 << 20, restart, join_as_asked, [&] {
        ++failures;
        EXPECT_TRUE(message_says_disk_full()) << testing::PrintToString(message_log());
        ASSERT_TRUE(temp_is_open());
        EXPECT_TRUE(test::stored_pictures() == ours);
        EXPECT_TRUE(test::picture_from(render_screen) == ours[0]);
        // The open flic was compared first; closing and reopening then shows that the file holds
        // it too, not only the state in memory.
        temp_close();
        ASSERT_TRUE(temp_reopen());
        EXPECT_TRUE(test::stored_pictures() == ours) << "as reopened";
        for (ScratchFile f : {ScratchFile::temp_flic2, ScratchFile::temp_flic_new})
            EXPECT_FALSE(test::host_file_exists(scratch_file(f)));
    });
    ASSERT_GT(enough, 0) << "no room was enough";
    EXPECT_GT(failures, 1);
    // The search ends with an attempt that works, so the stored flic is now the one that attempt
    // made.
    EXPECT_TRUE(test::stored_pictures() == joined);
}

// With 4 frames of ours and 3 of theirs, the cuts of length 0 give 7 frames and the transitions of
// length 3 give 10.
INSTANTIATE_TEST_SUITE_P(Transitions, JoinOnAFullDisk,
                         testing::Values(FullDiskJoin{"cut_to_end", kTransitionCut, 0, true},
                                         FullDiskJoin{"cut_to_start", kTransitionCut, 0, false},
                                         FullDiskJoin{"fade_out", kTransitionFadeOut, 3, true},
                                         FullDiskJoin{"wipe", kTransitionWipe, 3, true},
                                         FullDiskJoin{"venetian", kTransitionVenetian, 3, true},
                                         FullDiskJoin{"dissolve", kTransitionDissolve, 3, true},
                                         FullDiskJoin{"circle_wipe_to_start", kTransitionCircleWipe,
                                                      3, false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace kx
