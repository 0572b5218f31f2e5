// A join killed before any of its writes leaves a whole temporary flic: reopened, it is either
// the flic as it was before the join or the whole joined flic.
#include <gtest/gtest.h>

#include <filesystem>

#include "assembly/assembly.h"
#include "assembly_fixture.h"
#include "support/kill_at_write.h"

namespace kx {
namespace {

using test::kOther;
using test::Picture;

// The counting run and the killed runs all use this one join, so that a write's number means the
// same step in each of them.
bool join_to_end() {
    return join_with_flic(kOther, true, kTransitionVenetian, 2);
}

TEST(JoinCrash, KilledAtAnyWriteReopensAsTheOldFlicOrTheJoinedOne) {
    test::temp_setup();
    const std::vector<Picture> ours = test::pictures_of(4, 1);
    const std::vector<Picture> theirs = test::pictures_of(3, 50);
    test::load_flic_of(ours);
    test::write_fli(kOther, theirs);
    temp_close();
    const std::string temp = scratch_file(ScratchFile::temp_flic);
    const std::vector<uint8_t> start = test::read_host_file(temp);

    // Each run must begin from the same bytes: a killed join can leave scratch copies and a
    // changed flic behind, so the copies go and the saved file is put back before reopening.
    auto restart = [&] {
        temp_close();
        for (ScratchFile f : {ScratchFile::temp_flic2, ScratchFile::temp_flic_new})
            std::filesystem::remove(host_path(scratch_file(f)));
        test::write_host_file(temp, start);
        ASSERT_TRUE(temp_reopen());
    };
    restart();
    const int writes = test::run_killed_at(-1, test::count_every_write, join_to_end);
    ASSERT_GT(writes, 0);
    ASSERT_NE(writes, 255);
    temp_close();
    ASSERT_TRUE(temp_reopen());
    const std::vector<Picture> joined = test::stored_pictures();
    // 4 frames of ours, 2 of the transition and 3 of theirs.
    ASSERT_EQ(joined.size(), 9u);

    int old_seen = 0;
    for (int kill_at = 0; kill_at < writes; ++kill_at) {
        SCOPED_TRACE(kill_at);
        restart();
        test::run_killed_at(kill_at, test::count_every_write, join_to_end);
        temp_close();
        ASSERT_TRUE(temp_reopen());
        const std::vector<Picture> left = test::stored_pictures();
        if (left == ours) {
            ++old_seen;
        } else {
            EXPECT_TRUE(left == joined) << "frames " << left.size();
        }
    }
    // Without this the loop would also pass if no kill ever took effect, since each run would then
    // end with the whole joined flic.
    EXPECT_GT(old_seen, 0);
}

}  // namespace
}  // namespace kx
