// Joining an FLI file to the flic: the frames in their new order, the picture the cut or the
// transition lands on, the ring frame, the frame limit, and a failed join bringing the flic back.
#include <gtest/gtest.h>

#include "assembly/assembly.h"
#include "../flic/long_record_flic.h"
#include "assembly_fixture.h"

namespace kx {
namespace {

using test::kOther;
using test::Picture;

// 20 and 10 frames, so a cut gives 30 in all and a transition gives 30 plus its length.
struct JoinSetup {
    std::vector<Picture> ours = test::pictures_of(20, 1);
    std::vector<Picture> theirs = test::pictures_of(10, 100);
};

void start_with(const JoinSetup& s) {
    test::temp_setup();
    test::load_flic_of(s.ours);
    test::write_fli(kOther, s.theirs);
}

struct CutCase {
    bool to_end;
    const char* what;
};

class CutJoin : public ::testing::TestWithParam<CutCase> {};

TEST_P(CutJoin, FramesFollowInOrderAndTheRingLeadsBackToTheFirst) {
    const JoinSetup s;
    start_with(s);
    ASSERT_TRUE(join_with_flic(kOther, GetParam().to_end, kTransitionCut, 0));
    // The flic that comes first starts the list: for to_end that is ours at 0..19 and theirs at
    // 20..29, otherwise theirs at 0..9 and ours at 10..29.
    std::vector<Picture> expected = GetParam().to_end ? s.ours : s.theirs;
    const std::vector<Picture>& after = GetParam().to_end ? s.theirs : s.ours;
    expected.insert(expected.end(), after.begin(), after.end());
    Picture ring;
    const std::vector<Picture> got = test::stored_pictures(&ring);
    ASSERT_EQ(got.size(), 30u);
    for (size_t i = 0; i < got.size(); ++i) EXPECT_TRUE(got[i] == expected[i]) << "frame " << i;
    EXPECT_TRUE(ring == expected[0]);
    // Whichever end was joined, the join finishes on the last frame, 20 + 10 - 1 = 29, and the
    // screen shows it.
    EXPECT_EQ(temp_current_frame(), 29);
    EXPECT_TRUE(test::picture_from(render_screen) == expected[29]);
    EXPECT_TRUE(unsaved_changes());
    EXPECT_FALSE(test::host_file_exists(scratch_file(ScratchFile::temp_flic2)));
}

INSTANTIATE_TEST_SUITE_P(Ends, CutJoin,
                         ::testing::Values(CutCase{true, "to_end"}, CutCase{false, "to_start"}),
                         [](const auto& info) { return std::string(info.param.what); });

TEST(Join, ATransitionPutsItsFramesBetweenTheFlics) {
    const JoinSetup s;
    start_with(s);
    ASSERT_TRUE(join_with_flic(kOther, true, kTransitionWipe, 4));
    const std::vector<Picture> got = test::stored_pictures();
    // Frames 0..19 are ours, 20..23 the transition and 24..33 theirs, so neither flic loses a
    // frame to it.
    ASSERT_EQ(got.size(), 34u);
    EXPECT_TRUE(got[19] == s.ours[19]);
    // The top fifth of the lines comes from the other flic on the first transition frame.
    EXPECT_EQ(0, std::memcmp(got[20].pixels.data(), s.theirs[0].pixels.data(), 40 * 320));
    // Four frames lie between the two pictures, so the wipe moves in five steps of 200 / 5 = 40
    // lines; the fifth step would be the whole of their picture, which is frame 24 itself.
    EXPECT_EQ(0, std::memcmp(got[20].pixels.data() + 40 * 320, s.ours[19].pixels.data() + 40 * 320,
                             160 * 320));
    EXPECT_TRUE(got[24] == s.theirs[0]);
    EXPECT_TRUE(got[33] == s.theirs[9]);
}

TEST(Join, FadeOutOfOneFrameChangesOnlyTheColourMap) {
    const JoinSetup s;
    start_with(s);
    ASSERT_TRUE(join_with_flic(kOther, true, kTransitionFadeOut, 1));
    const std::vector<Picture> got = test::stored_pictures();
    ASSERT_EQ(got.size(), 31u);
    // The fade's single frame is already at its end: our last pixels under their first map. Their
    // pixels come only at frame 21.
    EXPECT_EQ(got[20].pixels, s.ours[19].pixels);
    EXPECT_EQ(got[20].map.rgb, s.theirs[0].map.rgb);
    EXPECT_TRUE(got[21] == s.theirs[0]);
}

TEST(Join, TheLimitIsAJoinedFlicAndAHundredFramesBelow4000) {
    // 3899 + 100 = 3999 is below 4000, while 3900 + 100 = 4000 is not.
    EXPECT_TRUE(join_fits(3899));
    EXPECT_FALSE(join_fits(3900));  // 2000 and 1900 frames
}

TEST(Join, TooManyFramesIsRefusedBeforeTheFlicIsTouched) {
    const JoinSetup s;
    start_with(s);
    // 20 + 3880 = 3900 is the smallest total refused. The file holds no frames at all, so the
    // refusal has to come from the header's count, before a frame is read.
    test::write_header_only_fli(kOther, 3880);
    const std::vector<uint8_t> before = test::read_host_file(scratch_file(ScratchFile::temp_flic));
    EXPECT_FALSE(join_with_flic(kOther, true, kTransitionCut, 0));
    EXPECT_EQ(test::last_message(), "Too many frames, sorry.");
    EXPECT_EQ(test::read_host_file(scratch_file(ScratchFile::temp_flic)), before);
    EXPECT_FALSE(test::host_file_exists(scratch_file(ScratchFile::temp_flic2)));
    EXPECT_EQ(temp_frames(), 20);
}

TEST(Join, JoinFlicsRefusesTwoFlicsOverTheLimit) {
    test::temp_setup();
    test::write_header_only_fli("C:\\A.FLI", 2000);
    test::write_header_only_fli("C:\\B.FLI", 1900);
    EXPECT_FALSE(join_flics("C:\\A.FLI", "C:\\B.FLI", kTransitionCut, 0));
    EXPECT_EQ(test::last_message(), "Too many frames, sorry.");
}

TEST(Join, AFlicThatBreaksPartWayLeavesTheFlicAsItWas) {
    const JoinSetup s;
    start_with(s);
    std::vector<uint8_t> other = test::read_host_file(kOther);
    // Cutting off the last third leaves the header whole, so the failure comes from the frames
    // that are missing and not from the opening of the file.
    other.resize(other.size() * 2 / 3);
    test::write_host_file(kOther, other);
    EXPECT_FALSE(join_with_flic(kOther, true, kTransitionDissolve, 3));
    EXPECT_EQ(test::last_message(), "C:\\OTHER.FLI / File truncated!");
    const std::vector<Picture> got = test::stored_pictures();
    ASSERT_EQ(got.size(), 20u);
    for (size_t i = 0; i < got.size(); ++i) EXPECT_TRUE(got[i] == s.ours[i]) << "frame " << i;
    // A join that works ends on the last frame; a failed one must be back at frame 0, with that
    // picture on the screen.
    EXPECT_EQ(temp_current_frame(), 0);
    EXPECT_TRUE(test::picture_from(render_screen) == s.ours[0]);
    EXPECT_FALSE(test::host_file_exists(scratch_file(ScratchFile::temp_flic2)));
}

// Records from another writer too long for a frame buffer are joined as the encoder makes them.
TEST(Join, RecordsLongerThanAFrameBufferAreJoinedEncodedAgain) {
    const JoinSetup s;
    start_with(s);
    const test::LongRecordFlic busy = test::long_record_flic();
    test::write_host_file("C:\\BUSY.FLI", busy.file);
    ASSERT_TRUE(join_with_flic("C:\\BUSY.FLI", true, kTransitionCut, 0));
    std::vector<Picture> expected = s.ours;
    expected.push_back(busy.first);
    expected.push_back(busy.second);
    EXPECT_EQ(test::stored_pictures(), expected);
    // The index runs one past the last frame: entry temp_frames() is the ring frame's, which must
    // keep to the limit as well. With 20 + 2 = 22 frames that makes entries 0..22.
    for (int i = 0; i <= temp_frames(); ++i) EXPECT_LE(temp_entry(i).size, kLargestFrameBytes);
}

}  // namespace
}  // namespace kx
