// What the program lends the modules below it: the zoom view's buffer when a frame buffer
// cannot be had otherwise, and the grid menu's paste.
#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "../flic/temp_fixture.h"
#include "base/memory.h"
#include "base/settings.h"
#include "base/settings_defaults.h"
#include "flic/temp/temp_flic.h"
#include "input/input.h"
#include "program/program.h"
#include "ui/view/grid.h"
#include "ui/view/view_hooks.h"
#include "ui/view/zoom.h"

namespace kx {
namespace {

class ProgramHooks : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(test::temp_setup());
        fill_default_settings(settings);
        ASSERT_TRUE(init_mouse());
        install_program_hooks();
        ASSERT_TRUE(temp_create());
    }
    void TearDown() override {
        for (void* p : taken) mem_free(p);
    }
    // Takes every block left that could hold a frame buffer, and then all smaller ones.
    void exhaust_memory() {
        for (uint32_t size : {65000u, 4096u, 256u, 16u}) {
            while (void* p = mem_alloc(size)) taken.push_back(p);
        }
    }
    std::vector<void*> taken;
};

// With memory short, the write-back borrows the zoom buffer instead of parking everything:
// nothing is written to the scratch files, the frame is stored, and zoom comes back on.
TEST_F(ProgramHooks, WriteBackBorrowsTheZoomBufferBeforeParking) {
    settings.set(field::zoom_on, 1);
    zoom_startup();
    ASSERT_TRUE(zoom_is_on());
    test::Picture edited = test::picture_of(7);
    exhaust_memory();
    ASSERT_TRUE(test::edit_frame(0, edited));
    EXPECT_TRUE(zoom_is_on());
    for (ScratchFile parked : {ScratchFile::picture, ScratchFile::swap, ScratchFile::cel}) {
        EXPECT_FALSE(std::filesystem::exists(host_path(scratch_file(parked))))
            << scratch_file(parked);
    }
    for (void* p : taken) mem_free(p);
    taken.clear();
    EXPECT_EQ(test::stored_pictures().front(), edited);
}

TEST_F(ProgramHooks, GridPasteDrawsTheGridWithTheCurrentInk) {
    settings.set(field::grid_x, 3);
    settings.set(field::grid_y, 5);
    settings.set(field::grid_w, 100);
    settings.set(field::grid_h, 90);
    settings.set(field::ccolor, 77);
    clear_screen(render_screen, 0);
    view_hooks().paste_grid();
    EXPECT_EQ(render_screen->pixels[40 * 320 + 103], 77) << "a column at x 103";
    EXPECT_EQ(render_screen->pixels[95 * 320 + 250], 77) << "a row at y 95";
    EXPECT_EQ(render_screen->pixels[40 * 320 + 104], 0);
    EXPECT_EQ(undo_screen.pixels[40 * 320 + 103], 0) << "undo takes the paste back";
}

}  // namespace
}  // namespace kx
