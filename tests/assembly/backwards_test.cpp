// Saving the flic backwards: the file's frames are the flic's last to first, its ring frame
// leads back to the flic's last frame, the flic itself is left as it was, and a save that
// cannot be finished leaves an older file of the name in place.
#include <gtest/gtest.h>

#include "assembly/assembly.h"
#include "assembly_fixture.h"

namespace kx {
namespace {

using test::Picture;

constexpr char kTarget[] = "C:\\BACK.FLI";

TEST(Backwards, FramesRunLastToFirstAndTheRingShowsTheLastAgain) {
    struct Case {
        int frames;
        int current;
    };
    for (const Case& c : {Case{3, 0}, Case{3, 1}, Case{1, 0}, Case{6, 5}}) {
        SCOPED_TRACE(c.frames * 10 + c.current);
        test::temp_setup();
        const std::vector<Picture> pictures = test::pictures_of(c.frames, 7);
        test::load_flic_of(pictures);
        temp_set_current_frame(c.current);
        ASSERT_TRUE(temp_goto(render_screen, c.current));
        std::vector<uint8_t> buffer(kFrameBufferBytes);
        ASSERT_TRUE(save_backwards(kTarget, buffer.data()));
        Picture ring;
        const std::vector<Picture> got = test::fli_pictures(kTarget, &ring);
        ASSERT_EQ(got.size(), pictures.size());
        for (int j = 0; j < c.frames; ++j)
            EXPECT_TRUE(got[size_t(j)] == pictures[size_t(c.frames - 1 - j)]) << "frame " << j;
        EXPECT_TRUE(ring == pictures.back());
        EXPECT_EQ(test::stored_pictures(), pictures);
        temp_close();
    }
}

TEST(Backwards, AFlicThatCannotBeReadLeavesTheOldFile) {
    test::temp_setup();
    test::load_flic_of(test::pictures_of(4, 3));
    const std::vector<uint8_t> old(500, 0x5A);
    test::write_host_file(kTarget, old);
    // The last frame's record is damaged in the store.
    IndexEntry last = temp_entry(3);
    last.size = 0;
    temp_set_entry(3, last);
    std::vector<uint8_t> buffer(kFrameBufferBytes);
    EXPECT_FALSE(save_backwards(kTarget, buffer.data()));
    EXPECT_EQ(test::read_host_file(kTarget), old);
    EXPECT_FALSE(test::host_file_exists(file_side_name(kTarget)));
}

}  // namespace
}  // namespace kx
