/*
 * Checks number entry: the text parser by itself, then the whole dialog driven by scripted keys,
 * clicks and a drag. ask_number starts from the caller's value and leaves it as it was when
 * cancelled; the slider and the text field set the same number, and the range 0 to 100 scales the
 * slider but does not limit what is typed. The dialog tests place the pointer first, since the
 * panel's position depends on it, and queue their input before the call, which waits for an
 * answer.
 */
#include "ui/dialogs/number_dialog.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "base/messages.h"
#include "color/menu_colors.h"
#include "dialog_fixture.h"

namespace kx {
namespace {

using test::DialogTest;

TEST(ParseNumber, SignAndLeadingDigitsSaturatingAt16Bits) {
    struct Case {
        const char* text;
        int16_t value;
    };
    // Reading stops at the first character that is no digit, so 12x4 gives 12, and text without
    // leading digits gives 0. Values stop at -32768 and 32767: even 123456789012, too big for 32
    // bits, ends at 32767 instead of wrapping.
    for (const Case& c : {Case{"250", 250}, Case{"-12", -12}, Case{"+7", 7}, Case{"12x4", 12},
                          Case{"", 0}, Case{"-", 0}, Case{"abc", 0}, Case{"32767", 32767},
                          Case{"-32768", -32768}, Case{"32768", 32767}, Case{"99999", 32767},
                          Case{"-40000", -32768}, Case{"123456789012", 32767}}) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(parse_number(c.text), c.value);
    }
}

// With the pointer at (160, 100) the panel stays where it is laid out: the slider at (87, 96),
// the text field at (87, 112), "ok" at (143, 112) and "cancel" at (190, 112).
constexpr int kSliderRow = 101;
// Six rows below 112, where the text field, "ok" and "cancel" begin, so one row serves for all
// three.
constexpr int kButtonRow = 118;

TEST_F(DialogTest, AskNumberIsAnsweredByTypingByTheSliderOrCancelled) {
    struct Case {
        const char* name;
        std::function<void()> queue;
        bool answer;
        int16_t value;
    };
    const auto type_line = [](const std::string& text) {
        // Escape clears the field here and does not cancel: from the starting 5, typing 250 gives
        // 250, not 5250.
        key(test::kEscape);
        type(text);
        key(test::kEnter);
    };
    for (const Case& c : {
             Case{"typed past the max is kept", [&] { type_line("250"); }, true, 250},
             Case{"typed and edited",
                  [] {
                      // The two backspaces leave the field empty, so 42 is all that is read.
                      type("0");
                      key(test::kBackspace);
                      key(test::kBackspace);
                      type("42");
                      key(test::kEnter);
                  },
                  true, 42},
             Case{"typed beyond 16 bits saturates", [&] { type_line("99999"); }, true, 32767},
             Case{"negative beyond 16 bits", [&] { type_line("-40000"); }, true, -32768},
             Case{"typed then ok",
                  [] {
                      key(test::kEscape);
                      type("7");
                      click_at(160, kButtonRow);
                  },
                  true, 7},
             Case{"typed then cancel",
                  [] {
                      key(test::kEscape);
                      type("7");
                      click_at(211, kButtonRow);
                  },
                  false, 5},
             Case{"right click outside", [] { click_at(10, 10, kMouseRight); }, false, 5},
             Case{"dragging the slider",
                  [] {
                      // The press has to begin on the slider, and the button has to be up again
                      // before "ok" is clicked. The last position counts, not the one at 100: 60 *
                      // 100 / 119 gives 50.
                      headless::queue_move(160, kSliderRow);
                      headless::queue_buttons(kMouseLeft);
                      headless::queue_move(100, kSliderRow);
                      headless::queue_move(160, kSliderRow);  // 60 of 119 on 0..100
                      headless::queue_buttons(0);
                      click_at(160, kButtonRow);
                  },
                  true, 50},
             Case{"the slider fills in the text field",
                  [] {
                      click_at(227, kSliderRow);  // right arrow: 6
                      click_at(227, kSliderRow);  // 7
                      click_at(100, 118);         // into the field, which now says 7
                      key(test::kEnter);
                  },
                  true, 7},
         }) {
        SCOPED_TRACE(c.name);
        pointer_at(160, 100);
        c.queue();
        // Set afresh for each case; a cancelled dialog must leave this 5 in place.
        int16_t value = 5;
        EXPECT_EQ(ask_number("Number of frames to insert?", &value, 0, 100), c.answer);
        EXPECT_EQ(value, c.value);
        EXPECT_TRUE(picture_back());
    }
}

TEST_F(DialogTest, AskNumberPanelFollowsThePointerWithItsPromptOnIt) {
    pointer_at(300, 190);  // the panel moves only as far as the display edges allow
    // Enter alone accepts the number the dialog started with, so 9 comes back.
    key(test::kEnter);
    int16_t value = 9;
    EXPECT_TRUE(ask_number("Number of frames to insert?", &value, 0, 100));
    const test::Bounds box = test::changed_bounds(first_shot(), picture);
    EXPECT_EQ(box.x0, 159);
    EXPECT_EQ(box.y0, 139);
    EXPECT_EQ(box.x1, 319);
    EXPECT_EQ(box.y1, 199);
    int prompt_pixels = 0;
    for (int y = 139 + 3; y < 139 + 23; ++y) {
        // Looks at rows 142 to 161 only, inside the panel's edges, so its outline is not counted;
        // each pixel in the prompt's colour adds 1.
        for (int x = 163; x < 317; ++x) prompt_pixels += pixel(first_shot(), x, y) == menu_color(1);
    }
    EXPECT_GT(prompt_pixels, 100);
    EXPECT_EQ(value, 9);
}

TEST_F(DialogTest, AskNumberAnswersACloseRequestWithCancel) {
    pointer_at(160, kSliderRow);  // on the slider, which takes no right presses
    // No other input is queued, so the close request alone has to end the wait.
    request_quit();
    int16_t value = 5;
    EXPECT_FALSE(ask_number("Number of frames to insert?", &value, 0, 100));
    EXPECT_EQ(value, 5);
}

}  // namespace
}  // namespace kx
