// "Save a flic?" over an older file on a nearly full disk: at every room from none to enough, the
// save either gives the whole new file or fails with a message, leaving the older file as it was,
// no side file, and the flic being edited open and whole, its unstored edit still on the screen.
#include <gtest/gtest.h>

#include "../../flic/temp_fixture.h"
#include "base/file_services.h"
#include "files/menus/file_commands.h"
#include "save_target.h"
#include "support/disk_room.h"

namespace kx {
namespace {

using test::Picture;

using test::kTarget;

bool message_says_disk_full() {
    for (const std::string& box : message_log())
        if (box.find("Disk full!") != std::string::npos) return true;
    return false;
}

// The boxes name the file the user chose, never the side file it was being written as.
bool messages_name_only_the_target() {
    for (const std::string& box : message_log())
        if (box.find(".NEW") != std::string::npos) return false;
    return true;
}

// The pictures of an FLI file's frames.
std::vector<Picture> saved_pictures() {
    std::vector<Picture> out;
    FlicHeader header;
    const int handle = fli_open_read(kTarget, &header);
    EXPECT_NE(handle, 0);
    Screen* s = screen_create_full();
    for (int i = 0; handle && i < header.frames; ++i) {
        EXPECT_TRUE(fli_read_frame(kTarget, handle, s, false)) << i;
        out.push_back(test::picture_from(s));
    }
    screen_free(s);
    file_close_if(handle);
    return out;
}

class FlicSaveOnAFullDisk : public testing::TestWithParam<bool> {};

TEST_P(FlicSaveOnAFullDisk, EveryFailureLeavesTheOldFileAndTheFlic) {
    const bool unstored_edit = GetParam();
    test::temp_setup();
    std::vector<Picture> ours = test::pictures_of(4, 1);
    test::load_flic_of(ours);
    test::write_fli(kTarget, test::pictures_of(3, 50));
    temp_close();
    const std::string temp = scratch_file(ScratchFile::temp_flic);
    const std::vector<uint8_t> start = test::read_host_file(temp);
    const std::vector<uint8_t> old_file = test::read_host_file(kTarget);
    const Picture edit = test::picture_of(90);
    auto restart = [&] {
        temp_close();
        test::write_host_file(temp, start);
        test::write_host_file(kTarget, old_file);
        ASSERT_TRUE(temp_reopen());
        temp_set_current_frame(1);
        ASSERT_TRUE(temp_goto(render_screen, 1));
        if (unstored_edit) {
            test::show_picture(edit, render_screen);
            note_picture_changed();
        }
        clear_message_log();
    };
    std::vector<Picture> expected = ours;
    if (unstored_edit) expected[1] = edit;

    const int64_t enough = test::first_room_that_works(
        4096, 4 << 20, restart, [] { return flic_save_file(kTarget); },
        [&] {
            EXPECT_TRUE(message_says_disk_full()) << testing::PrintToString(message_log());
            EXPECT_TRUE(messages_name_only_the_target()) << testing::PrintToString(message_log());
            EXPECT_EQ(test::read_host_file(kTarget), old_file);
            EXPECT_FALSE(test::host_file_exists(file_side_name(kTarget)));
            ASSERT_TRUE(temp_is_open());
            EXPECT_EQ(temp_current_frame(), 1);
            EXPECT_TRUE(test::picture_from(render_screen) == expected[1]);
            // The edit is stored, or still waiting to be.
            EXPECT_TRUE(unstored_edit || !frame_dirty());
            EXPECT_TRUE(test::stored_pictures() == (frame_dirty() ? ours : expected));
        });
    ASSERT_GT(enough, 0) << "no room was enough";
    EXPECT_TRUE(saved_pictures() == expected);
    EXPECT_FALSE(test::host_file_exists(file_side_name(kTarget)));
    EXPECT_TRUE(test::stored_pictures() == expected);
    EXPECT_EQ(temp_current_frame(), 1);
    EXPECT_FALSE(unsaved_changes());
}

INSTANTIATE_TEST_SUITE_P(Edits, FlicSaveOnAFullDisk, testing::Bool(), [](const auto& info) {
    return std::string(info.param ? "unstored_edit" : "all_stored");
});

}  // namespace
}  // namespace kx
