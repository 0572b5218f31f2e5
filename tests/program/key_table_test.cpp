#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "base/messages.h"
#include "program/main_menu.h"
#include "program/program.h"
#include "base/program_state.h"
#include "base/settings.h"
#include "base/settings_defaults.h"
#include "color/menu_colors.h"
#include "input/input.h"
#include "platform/headless/headless.h"
#include "raster/screen.h"
#include "support/test_env.h"
#include "ui/menus/pull_menu.h"
#include "ui/widgets/menus_shown.h"

namespace kx {
namespace {

// Gives a missing entry a name as well, so keys that do nothing can stand in the same table as the
// others.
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
    // Leaves the input state as if a key had just been read, so nothing goes through the backend's
    // key queue.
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
    // The 1 comes from show_menus in SetUp; any other depth would mean that the hide and show
    // around the key do not balance.
    EXPECT_EQ(menus_shown_depth(), 1) << "the key runs between hide_menus and show_menus";
    press(0x3920);
    EXPECT_TRUE(menus_toggled_on());
}

// Size 0 is the one-pixel brush. From 0 the key takes up the remembered 3; from 3 it goes back to
// 0 and still remembers 3 for the next time.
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
    // The two patterns differ at every pixel, as i * 7 and i * 3 + 1 are never equal modulo 256.
    // At 1000 they are 88 and 185, so a swap cannot be mistaken for no change.
    for (int i = 0; i < kDisplayBytes; ++i) {
        render_screen->pixels[i] = uint8_t(i * 7);
        undo_screen.pixels[i] = uint8_t(i * 3 + 1);
    }
    // Cleared first so that the checks below show the undo itself setting both flags.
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
    // Row 40, column 30 of a display 320 pixels wide, the spot the pointer is sent to below.
    render_screen->pixels[40 * 320 + 30] = 77;
    settings.set(field::cycle_draw, 1);
    // Only queued here, so the key's own handling has to poll before it reads the pointer's place.
    headless::queue_move(30, 40);
    press(0x3B00);
    EXPECT_EQ(settings.get(field::ccolor), 77);
    EXPECT_EQ(settings.get(field::cycle_draw), 0);
}

TEST_F(KeyDispatch, QuestionMarkShowsTheInformationBox) {
    press(0x353F);
    ASSERT_EQ(message_log().size(), 1u);
    // rfind with position 0 can match only at the very start, so this tests for a prefix.
    EXPECT_EQ(message_log()[0].rfind("Vexmoor Kinetra Info:", 0), 0u) << message_log()[0];
    EXPECT_EQ(menus_shown_depth(), 1) << "the box is shown between hide_menus and show_menus";
}

// What the display and the palette showed while a box waited for its key.
struct Seen {
    std::vector<uint8_t> display;
    std::vector<uint8_t> palette;
};
std::vector<Seen>& seen() {
    static std::vector<Seen> polls;
    return polls;
}

TEST_F(KeyDispatch, WithTheMenusOffALetterDropsItsBoxOverThePictureInTheMenuColours) {
    hide_menus();
    set_program_menus(menu_bar(), nullptr);
    show_menus();
    press(0x3920);
    ASSERT_FALSE(menus_toggled_on());
    // A black palette holds no menu colours: the box takes them in 251 to 255 while it is up.
    render_screen->cmap->rgb.fill(0);
    std::memset(render_screen->pixels, 9, kDisplayBytes);
    show_palette();
    const std::vector<uint8_t> picture(display_screen.pixels, display_screen.pixels + 64000);
    install_macro_hooks({nullptr, nullptr,
                         [](bool) {
                             seen().push_back(
                                 {std::vector<uint8_t>(display_screen.pixels,
                                                       display_screen.pixels + 64000),
                                  std::vector<uint8_t>(headless::palette(),
                                                       headless::palette() + 768)});
                         },
                         nullptr});
    headless::queue_key('z');
    press('f');  // FLIC drops down; "z" is no item of it
    ASSERT_FALSE(seen().empty());
    const Seen& waiting = seen().back();
    // FLIC's box: x 59, y 7, 77 by 59, framed in menu colour 1.
    EXPECT_EQ(waiting.display[7 * 320 + 59], menu_color(1));
    EXPECT_EQ(waiting.display[65 * 320 + 135], menu_color(1));
    EXPECT_EQ(waiting.display[3 * 320 + 59], 9) << "no bar: the picture above the box";
    EXPECT_EQ(waiting.display[100 * 320 + 160], 9);
    const MenuRgb ideal = ideal_menu_rgb();
    EXPECT_TRUE(std::equal(ideal[0].begin(), ideal[0].end(),
                           waiting.palette.begin() + 3 * menu_color(0)));
    EXPECT_TRUE(std::equal(ideal[1].begin(), ideal[1].end(),
                           waiting.palette.begin() + 3 * menu_color(1)));
    // Afterwards the picture and its colours are back.
    EXPECT_TRUE(std::equal(picture.begin(), picture.end(), display_screen.pixels));
    EXPECT_TRUE(std::all_of(headless::palette(), headless::palette() + 768,
                            [](uint8_t c) { return c == 0; }));
    EXPECT_FALSE(menus_toggled_on());
}

// The handler is a plain function that receives only the lines, so the test passes the wanted
// answer through this variable.
bool answer = true;
bool scripted_yes_no(const Lines&) { return answer; }

TEST_F(KeyDispatch, QuitAsksAndLeavesOnlyOnYes) {
    MessageHandlers handlers = text_message_handlers();
    // Only the yes/no box is replaced; the other handlers stay the text ones.
    handlers.yes_no_box = scripted_yes_no;
    install_message_handlers(handlers);

    answer = false;
    press(0x1071);
    EXPECT_FALSE(leaving());
    // Changes the second question: it gains a line, and the log joins the lines of one box with "
    // / ".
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
