#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "base/messages.h"
#include "program/program.h"
#include "base/program_state.h"
#include "base/settings.h"
#include "base/settings_defaults.h"
#include "input/input.h"
#include "platform/headless/headless.h"
#include "raster/screen.h"
#include "support/test_env.h"
#include "ui/widgets/menus_shown.h"

namespace kx {
namespace {

std::string reached(uint16_t code) {
    const KeyEntry* entry = find_key_entry(code);
    return entry ? entry->what : "nothing";
}

TEST(KeyTable, KeysReachTheirEntries) {
    struct Case {
        uint16_t code;
        const char* what;
    };
    const Case cases[] = {
        {0x1071, "quit"},
        {0x1051, "quit"},            // upper case is taken as lower case
        {0x0071, "quit"},            // the character alone decides
        {0x2C5A, "zoom on/off"},     // "Z"
        {0x3062, "brush toggle"},
        {0x0E08, "undo"},
        {0x0F09, "cel clip"},
        {0x1C0D, "trace segment flip"},
        {0x011B, "cel get"},
        {0x3920, "menus on/off"},
        {0x0635, "trace flip five"},
        {0x0340, "palette menu"},    // "@", just below "A", is not changed
        {0x2960, "cel paste"},
        {0x1675, "write out and read back"},
        {0x3B00, "pick up colour"},  // F1: no character, so the whole code
        {0x4800, "first frame"},
        {0x4B00, "previous frame"},
        {0x4D00, "next frame"},
        {0x5000, "play"},
        {0x2C1A, "undo history back"},     // Ctrl+Z
        {0x111A, "undo history back"},     // Ctrl+Z where the layout puts Z on the W key
        {0x1519, "undo history forward"},  // Ctrl+Y
        {0xAC1A, "undo history forward"},  // Ctrl+Shift+Z
        {0x1E61, "nothing"},         // "a"
        {0x1A5B, "nothing"},         // "[", just above "Z", is not changed
        {0x3C00, "nothing"},         // F2
        {0x4848, "nothing"},         // "H" with the up arrow's scan code: "h" means nothing
        {0x0000, "nothing"},
    };
    for (const Case& c : cases) EXPECT_EQ(reached(c.code), c.what) << std::hex << c.code;
}

// Each case starts a program state of its own: an arena, the standing screens, the defaults.
class KeyDispatch : public testing::Test {
protected:
    void SetUp() override {
        test::ensure_arena();
        ASSERT_TRUE(screens_init());
        scratch_files_fill(2);  // a confirmed quit parks the picture
        fill_default_settings(settings);
        show_menus();
    }
    void press(uint16_t code) {
        input_state().key = code;
        input_state().key_hit = true;
        key_dispatch();
    }
};

TEST_F(KeyDispatch, SpaceSwitchesTheMenusOffAndOn) {
    ASSERT_TRUE(menus_toggled_on());
    press(0x3920);
    EXPECT_FALSE(menus_toggled_on());
    EXPECT_EQ(menus_shown_depth(), 1) << "the key runs between hide_menus and show_menus";
    press(0x3920);
    EXPECT_TRUE(menus_toggled_on());
}

TEST_F(KeyDispatch, BrushToggleGoesToOnePixelAndBack) {
    settings.set(field::brush_size, 0);
    settings.set(field::last_brush_size, 3);
    press(0x3062);
    EXPECT_EQ(settings.get(field::brush_size), 3);
    press(0x3042);  // "B"
    EXPECT_EQ(settings.get(field::brush_size), 0);
    EXPECT_EQ(settings.get(field::last_brush_size), 3);
}

TEST_F(KeyDispatch, BackspaceTwiceLeavesThePictureAsItWas) {
    for (int i = 0; i < kDisplayBytes; ++i) {
        render_screen->pixels[i] = uint8_t(i * 7);
        undo_screen.pixels[i] = uint8_t(i * 3 + 1);
    }
    set_frame_dirty(false);
    set_unsaved_changes(false);
    press(0x0E08);
    EXPECT_EQ(render_screen->pixels[1000], uint8_t(1000 * 3 + 1)) << "undo shows the old picture";
    EXPECT_EQ(undo_screen.pixels[1000], uint8_t(1000 * 7));
    EXPECT_TRUE(frame_dirty());
    EXPECT_TRUE(unsaved_changes());
    press(0x0E08);
    for (int i : {0, 1000, 63999}) EXPECT_EQ(render_screen->pixels[i], uint8_t(i * 7)) << i;
}

TEST_F(KeyDispatch, F1PicksUpTheColourUnderThePointer) {
    ASSERT_TRUE(init_mouse());
    render_screen->pixels[40 * 320 + 30] = 77;
    settings.set(field::cycle_draw, 1);
    headless::queue_move(30, 40);
    press(0x3B00);
    EXPECT_EQ(settings.get(field::ccolor), 77);
    EXPECT_EQ(settings.get(field::cycle_draw), 0);
}

TEST_F(KeyDispatch, QuestionMarkShowsTheInformationBox) {
    press(0x353F);
    ASSERT_EQ(message_log().size(), 1u);
    EXPECT_EQ(message_log()[0].rfind("Vexmoor Kinetra Info:", 0), 0u) << message_log()[0];
    EXPECT_EQ(menus_shown_depth(), 1) << "the box is shown between hide_menus and show_menus";
}

bool answer = true;
bool scripted_yes_no(const Lines&) { return answer; }

TEST_F(KeyDispatch, QuitAsksAndLeavesOnlyOnYes) {
    MessageHandlers handlers = text_message_handlers();
    handlers.yes_no_box = scripted_yes_no;
    install_message_handlers(handlers);

    answer = false;
    press(0x1071);
    EXPECT_FALSE(leaving());
    set_unsaved_changes(true);
    answer = true;
    press(0x1051);
    EXPECT_TRUE(leaving());
    ASSERT_EQ(message_log().size(), 2u);
    EXPECT_EQ(message_log()[0], "Exit Vexmoor Kinetra?");
    EXPECT_EQ(message_log()[1], "Exit Vexmoor Kinetra? / (You have unsaved changes.)");
}

}  // namespace
}  // namespace kx
