// FLIC NEW and FLIC RESET.
#include <gtest/gtest.h>

#include "flic/temp/flic_commands.h"
#include "base/file_services.h"
#include "base/settings.h"
#include "temp_fixture.h"

namespace kx {
namespace {

TEST(FlicCommands, NewStartsAOneFrameFlicOfAClearPicture) {
    test::temp_setup();
    test::load_flic_of(test::pictures_of(3));
    // A non-blank picture marked as changed gives the checks below something to undo: flic_new
    // must both clear the screen and drop the unsaved state.
    test::show_picture(test::picture_of(2), render_screen);
    note_picture_changed();
    ASSERT_TRUE(flic_new());
    EXPECT_EQ(test::last_message(), "New Flic - abandon current flic?");
    EXPECT_EQ(temp_frames(), 1);
    EXPECT_EQ(test::picture_from(render_screen).pixels, std::vector<uint8_t>(64000, 0));
    EXPECT_FALSE(unsaved_changes());
    // With the frame area starting at 3252 for an index of 256 entries, 816 bytes remain for frame
    // 0 and the ring record.
    EXPECT_EQ(test::read_host_file(scratch_file(ScratchFile::temp_flic)).size(), 4068u);
}

TEST(FlicCommands, ResetCopiesTheDefaultFlicOrStartsANewOne) {
    test::temp_setup();
    const std::vector<test::Picture> pictures = test::pictures_of(3);
    test::load_flic_of(pictures);
    // Colour 77 has to be set before the header write, which stores it in the flic; setting 5
    // later means a 77 after the reset can only come from the copied file.
    settings.set(field::ccolor, 77);
    // The header is written while frame 2 is current, yet the reset must come up on frame 0.
    temp_set_current_frame(2);
    ASSERT_TRUE(temp_write_header());
    temp_close();
    ASSERT_TRUE(file_copy(scratch_file(ScratchFile::temp_flic), "DEFAULT.FLX"));
    // This leaves a one-frame flic in use, so the three frames expected after the reset must come
    // from DEFAULT.FLX.
    ASSERT_TRUE(temp_create());
    settings.set(field::ccolor, 5);

    ASSERT_TRUE(flic_reset());
    EXPECT_EQ(test::last_message(), "Reset to default flix?");
    EXPECT_EQ(temp_frames(), 3);
    EXPECT_EQ(temp_current_frame(), 0);
    EXPECT_EQ(settings.get(field::ccolor), 77);  // the default flic's own settings
    EXPECT_EQ(test::picture_from(render_screen), pictures[0]);
    EXPECT_EQ(test::picture_from(&undo_screen), pictures[0]);

    // Without the default file the same call still succeeds, and the count falls from 3 to 1.
    ASSERT_EQ(file_delete("DEFAULT.FLX"), 1);
    ASSERT_TRUE(flic_reset());
    EXPECT_EQ(temp_frames(), 1);
}

}  // namespace
}  // namespace kx
