/*
 * Runs a small dialog through run_panel and run_modal with scripted clicks and keys, and checks
 * the result, the handlers that ran and the display afterwards. Input has to be queued before the
 * call, since the modal loop returns only once something ends it: 1 when it was closed, 0 when it
 * was cancelled. Handlers that copy the display let a test see what was drawn during the loop,
 * which is gone again by the time the call returns.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "ui/view/overlay.h"
#include "ui/widgets/handlers.h"
#include "ui/widgets/menus_shown.h"
#include "ui/widgets/panel.h"
#include "widgets_fixture.h"

namespace kx {
namespace {

using test::close_button;
using test::display_pixels;
using test::handler_log;
using test::log_left;
using test::log_right;
using test::mc;
using Log = std::vector<std::string>;

void cancel_button(Button*) {
    modal_cancel();
}

// What the display showed when a handler ran.
std::vector<uint8_t>& seen() {
    // The copy outlives a test, so reading it means something only after look_at_display has run
    // in that same test.
    static std::vector<uint8_t> pixels;
    return pixels;
}
void look_at_display(Button*) {
    seen() = test::display_pixels();
}

// A dialog in the middle of the display:
//   root (100,60) 80 by 40, OK (110,70), CANCEL (140,70), INFO (110,85) with no right
//   handler, RIGHT (140,85) with one; each 20 by 8.
struct Dialog {
    Button right{.x = 140,
                 .y = 85,
                 .w = 20,
                 .h = 8,
                 .label = "R",
                 .see = see_button,
                 .feel = log_left,
                 .right_feel = log_right};
    Button info{.next = &right,
                .x = 110,
                .y = 85,
                .w = 20,
                .h = 8,
                .label = "I",
                .see = see_button,
                .feel = log_left};
    Button cancel{.next = &info,
                  .x = 140,
                  .y = 70,
                  .w = 20,
                  .h = 8,
                  .label = "N",
                  .see = see_button,
                  .feel = cancel_button};
    Button ok{.next = &cancel,
              .x = 110,
              .y = 70,
              .w = 20,
              .h = 8,
              .label = "Y",
              .see = see_button,
              .feel = close_button};
    // The root covers columns 100 to 180 and rows 60 to 100, both ends included. A press at (170,
    // 95) is therefore on the panel yet on none of its buttons, and one at (10, 10) is outside.
    Button root{.children = &ok, .x = 100, .y = 60, .w = 80, .h = 40, .see = see_group};
};

// The control panel the dialogs take the place of.
struct EmptyControl {
    Button root{.x = 0, .y = 165, .w = 319, .h = 34, .see = see_group};
};

class Modal : public test::WidgetTest {
  protected:
    Dialog dialog;
    EmptyControl control;

    static void space() { headless::queue_key(0x3920); }
    // Samples the frame corner, colour 1, and a point two pixels inside it, colour 2.
    bool dialog_shown_in(const std::vector<uint8_t>& pixels) const {
        return pixels[60 * 320 + 100] == mc(1) && pixels[62 * 320 + 102] == mc(2);
    }
    // The control panel starts at row 165 and the dialog ends at row 100, so they never overlap:
    // if this is false during a dialog, the panel was taken off and not merely covered.
    bool control_shown_in(const std::vector<uint8_t>& pixels) const {
        return pixels[165 * 320] == mc(1) && pixels[170 * 320 + 5] == mc(2);
    }
};

TEST_F(Modal, EndsWithTheResultOfWhatEndedIt) {
    struct Case {
        const char* name;
        void (*script)();
        int result;
        Log log;
    } cases[] = {
        {"space", [] { space(); }, 1, {}},
        {"a closing button", [] { queue_click(115, 72, kMouseLeft); }, 1, {}},
        {"a cancelling button", [] { queue_click(145, 72, kMouseLeft); }, 0, {}},
        {"a right press outside", [] { queue_click(10, 10, kMouseRight); }, 0, {}},
        {"a right press on a button without a right handler",
         [] {
             // This press must leave the dialog running. The space then ends it with 1, where a
             // press taken as a cancel would have given 0.
             queue_click(115, 87, kMouseRight);
             space();
         },
         1,
         {}},
        {"a right press on the panel between buttons",
         [] {
             queue_click(170, 95, kMouseRight);
             space();
         },
         1,
         {}},
        {"a right press on a right handler, then a left one",
         [] {
             queue_click(145, 87, kMouseRight);
             queue_click(115, 87, kMouseLeft);
             queue_click(115, 72, kMouseLeft);
         },
         1,
         {"right R", "left I"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        handler_log().clear();
        c.script();
        EXPECT_EQ(run_panel(&dialog.root), c.result);
        EXPECT_EQ(handler_log(), c.log);
        EXPECT_EQ(display_pixels(), picture) << "the dialog is taken off";
    }
}

// A close request turns the buttons into right presses; the dialog ends as cancelled even
// with the pointer on a button whose right handler would keep it going.
TEST_F(Modal, ACloseRequestEndsTheDialog) {
    // No press or key follows the move, so only the close request can end the loop.
    headless::queue_move(145, 87);
    EXPECT_EQ(run_panel(&dialog.root), 0);
}

TEST_F(Modal, IsShownUnderAnyDepthOfHideMenus) {
    set_program_menus(nullptr, &control.root);
    show_menus();
    hide_menus();
    // The second hide takes the depth from 0 to -1, a state in which a single show_menus would not
    // be enough to bring the menus back.
    hide_menus();
    ASSERT_EQ(menus_shown_depth(), -1);
    // The first ModalStart handler runs once the dialog is drawn, which is why its copy of the
    // display can prove the dialog visible.
    const ModalStart start{look_at_display, nullptr};
    space();
    EXPECT_EQ(run_modal(&dialog.root, wait_click, &start, true, false), 1);
    EXPECT_TRUE(dialog_shown_in(seen()));
    EXPECT_FALSE(control_shown_in(seen()));
    EXPECT_EQ(menus_shown_depth(), -1);
    EXPECT_EQ(current_panel(), &control.root);
    EXPECT_EQ(display_pixels(), picture);
}

TEST_F(Modal, TakesOffTheMenusDrawnAndPutsThemBack) {
    set_program_menus(nullptr, &control.root);
    show_menus();
    const test::DisplayPixels with_menus = display_pixels();
    ASSERT_TRUE(control_shown_in(with_menus));
    const ModalStart start{look_at_display, nullptr};
    space();
    EXPECT_EQ(run_modal(&dialog.root, wait_click, &start, true, false), 1);
    EXPECT_TRUE(dialog_shown_in(seen()));
    EXPECT_FALSE(control_shown_in(seen()));
    // The pixels, the depth and the recorded panel row must all return together, or later hides
    // would work from a state that does not match the display.
    EXPECT_EQ(display_pixels(), with_menus);
    EXPECT_EQ(menus_shown_depth(), 1);
    EXPECT_EQ(drawn_menus().panel_y, 165);
}

TEST_F(Modal, HidingAroundClicksTakesThePanelOffForTheHandler) {
    dialog.info.feel = look_at_display;
    queue_click(115, 87, kMouseLeft);
    space();
    // The last argument is what takes the dialog off around a click. No menus were shown in this
    // test, so the handler sees the bare picture, and the loop must carry on afterwards for the
    // space to end it with 1.
    EXPECT_EQ(run_modal(&dialog.root, wait_click, nullptr, true, true), 1);
    EXPECT_EQ(seen(), picture);
}

// A dialog opened from a dialog and cancelled leaves the outer one's answer alone.
Button* inner_dialog = nullptr;
void open_inner(Button*) {
    EXPECT_EQ(run_panel(inner_dialog), 0);
}

TEST_F(Modal, ANestedDialogKeepsItsResultToItself) {
    Dialog inner;
    inner_dialog = &inner.root;
    dialog.info.feel = open_inner;
    // Both dialogs share one input queue and lie at the same place, so order decides who gets each
    // click: the outer loop takes the first, the inner one the second, and the outer one the
    // third.
    queue_click(115, 87, kMouseLeft);  // opens the inner dialog
    queue_click(10, 10, kMouseRight);  // cancels it
    queue_click(115, 72, kMouseLeft);  // closes the outer one
    EXPECT_EQ(run_panel(&dialog.root), 1);
}

}  // namespace
}  // namespace kx
