#include "ui/panels/tool_panels.h"

#include "paint/paint_fields.h"
#include "ui/panels/choice_panel.h"
#include "ui/panels/panel_fixture.h"

namespace kx::test {
namespace {

// The list shows ten names from its top, each line 8 rows below the one before.
constexpr int kListX = 30;
int list_line_y(int line) {
    return 113 + 2 + 8 * line + 3;
}

void queue_click(int x, int y) {
    headless::queue_move(x, y);
    headless::queue_buttons(kMouseLeft);
    headless::queue_buttons(0);
}

TEST_F(PanelTest, InkTypesRemembersStrengthAndDitherPerInk) {
    // Glass (list position 5) is current, so the list starts at the top.
    const Button* glass_slot = ink_slot_button(1);
    press(glass_slot->x + 5, glass_slot->y + 4);
    ASSERT_EQ(settings.get(field::ink), kInkGlass);
    hide_menus();

    // Glass's strength slider (the rest of the first option row from x 199, track 87 pixels):
    // a press 26 pixels into the track gives 30. Then its dither toggle, then Grey, then Glass.
    queue_click(199 + 13 + 26, 166);
    queue_click(130, 177);
    queue_click(kListX, list_line_y(8));  // Grey
    headless::queue_wait(1);
    queue_click(kListX, list_line_y(5));  // Glass
    headless::queue_key(' ');
    inks_panel(-1);

    EXPECT_EQ(settings.get(field::ink), kInkGlass);
    EXPECT_EQ(settings.get(field::ink_strength), 30);
    EXPECT_EQ(settings.get(field::dither), 1);
    EXPECT_EQ(settings.get(ink_strengths_entry(kInkGrey)), 50);  // Grey kept its own
    // Leaving Glass for Grey stored Glass's values under its number.
    EXPECT_EQ(settings.get(ink_strengths_entry(kInkGlass)), 30 | 0x80);
}

TEST_F(PanelTest, InkTypesFromASlotPutsTheChoiceInTheSlot) {
    hide_menus();
    // Opaque is current: the list starts at position 8 (Grey), so Jumble is line 3.
    queue_click(kListX, list_line_y(3));
    headless::queue_key(' ');
    inks_panel(4);
    EXPECT_EQ(settings.get(field::ink), kInkJumble);
    EXPECT_EQ(settings.get(Field8{224 + 4}), kInkJumble);
    EXPECT_STREQ(ink_slot_button(4)->label, "Jumble");
    EXPECT_EQ(ink_slot_button(4)->identity, kInkJumble);
}

// Slot 2 holds SPRAY while DRAW is current: the panel opens on SPRAY, its list from POLY (12)
// so that SPRAY stands in the middle, and a choice goes into the slot.
TEST_F(PanelTest, DrawToolsFromASlotShowsTheSlotsToolAndPutsTheChoiceInIt) {
    ASSERT_EQ(settings.get(field::tool), kToolDraw);
    ASSERT_EQ(tool_slot_button(2)->identity, kToolSpray);
    hide_menus();
    headless::queue_key(' ');
    tools_panel(2);
    EXPECT_EQ(choice_panel_shown(), kToolSpray);
    EXPECT_EQ(settings.get(field::tool), kToolDraw) << "only a list pick changes it";

    queue_click(kListX, list_line_y(8));  // STREAK
    headless::queue_key(' ');
    tools_panel(2);
    EXPECT_EQ(settings.get(field::tool), kToolStreak);
    EXPECT_EQ(settings.get(Field8{40 + 2}), kToolStreak);
    EXPECT_STREQ(tool_slot_button(2)->label, "STREAK");
    EXPECT_EQ(tool_slot_button(2)->identity, kToolStreak);

    // From the menu the panel shows the current tool.
    headless::queue_key(' ');
    tools_panel(-1);
    EXPECT_EQ(choice_panel_shown(), kToolStreak);
}

TEST_F(PanelTest, DrawToolsOptionsSetTheToolSettings) {
    settings.set(field::tool, kToolSeparate);  // list top 9: SEP. on line 5
    settings.set(field::sep_mode, 0);
    settings.set(field::sep_boxed, 0);
    hide_menus();
    // SEP.'s row: SINGLE, NEAR, CLUSTER, BOXED from x 119.
    queue_click(119 + 41 + 3 + 5, 165);                    // NEAR
    queue_click(119 + 41 + 3 + 29 + 3 + 5, 165);           // CLUSTER
    queue_click(119 + 41 + 3 + 29 + 3 + 47 + 3 + 5, 165);  // BOXED
    headless::queue_move(160, 50);  // a right press outside the panel closes it
    headless::queue_buttons(kMouseRight);
    headless::queue_buttons(0);
    tools_panel(-1);
    EXPECT_EQ(settings.get(field::sep_mode), 2);
    EXPECT_EQ(settings.get(field::sep_boxed), 1);
    EXPECT_EQ(settings.get(field::tool), kToolSeparate);  // only a list pick changes it
}

TEST_F(PanelTest, BrushSizePanelRemembersANonZeroSize) {
    settings.set(field::brush_size, 0);
    settings.set(field::last_brush_size, 3);
    // A right press on the brush button, then on the bar at the panel's corner a press on
    // the slider (x 100..319, a 193-pixel track) 88 pixels in, which gives 5.
    headless::queue_move(298, 172);
    headless::queue_buttons(kMouseRight);
    headless::queue_buttons(0);
    queue_click(100 + 13 + 88, 170);
    headless::queue_key(' ');
    poll_input();
    poll_input();
    panel_click(control_panel());
    EXPECT_EQ(settings.get(field::brush_size), 5);
    EXPECT_EQ(settings.get(field::last_brush_size), 5);
}

}  // namespace
}  // namespace kx::test
