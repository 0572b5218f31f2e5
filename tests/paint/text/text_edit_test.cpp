// EDIT on a headless view: the picture is parked, the screen cleared for the editor and the
// picture brought back; when it cannot be parked, nothing is cleared and the editor never runs.
#include <gtest/gtest.h>

#include <filesystem>

#include "base/program_state.h"
#include "paint/text/text_tool.h"
#include "platform/platform.h"
#include "support/test_env.h"
#include "ui/view/view_fixture.h"

namespace kx {
namespace {

class TextEdit : public test::ViewTest {
  protected:
    void SetUp() override {
        test::ViewTest::SetUp();
        test::use_fresh_program_home();
        scratch_files_fill(2);
        record_polls();
    }
    // Some poll showed the screen without the picture's pattern.
    static bool picture_was_cleared() {
        for (const test::Shot& shot : test::poll_snapshots()) {
            if (shot.pixels[100 * 320 + 300] != test::pattern_pixel(300, 100)) return true;
        }
        return false;
    }
};

TEST_F(TextEdit, TheEditorRunsOnAClearedScreenAndThePictureComesBack) {
    text_edit();
    EXPECT_TRUE(picture_was_cleared());
    EXPECT_EQ(test::display_pixels(), picture);
}

TEST_F(TextEdit, APictureThatCannotBeParkedIsNeverCleared) {
    std::filesystem::remove_all(host_path("C:\\KXT"));
    text_edit();
    EXPECT_TRUE(test::poll_snapshots().empty());
    EXPECT_FALSE(picture_was_cleared());
    EXPECT_EQ(test::display_pixels(), picture);
}

}  // namespace
}  // namespace kx
