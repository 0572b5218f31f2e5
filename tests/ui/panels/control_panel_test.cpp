/*
 * Drives the control panel through its public handlers and reads the results from display pixels,
 * settings and button fields. The drawing tests check controls against fixed coordinates for a
 * panel whose top is row 165. The others press a control with scripted input and then look at the
 * setting it changed or at what the next stroke paints. Where a test queues its own script, it
 * polls until the first press is taken, calls panel_click, and leaves the rest of the queue to
 * that call.
 */
#include <array>
#include <string>

#include "base/messages.h"
#include "base/settings_apply.h"
#include "flic/temp/temp_flic.h"
#include "paint/paint_fields.h"
#include "ui/panels/panel_fixture.h"

namespace kx::test {
namespace {

// The far edges are drawn at x + w and y + h, so a frame covers one column and one row more than w
// and h. HOME spans columns 3 to 39 and rows 168 to 176.
struct Place {
    const char* what;
    int x, y, w, h;
};

// Controls whose frame is drawn in menu colour 1 along every edge.
constexpr std::array<Place, 28> kFramedControls = {{
    {"HOME", 3, 168, 36, 8},
    {"ZOOM", 4, 178, 34, 8},
    {"UNDO", 4, 188, 34, 8},
    {"tool slot 0", 43, 168, 38, 8},
    {"tool slot 1", 43, 178, 38, 8},
    {"tool slot 2", 43, 188, 38, 8},
    {"tool slot 3", 83, 168, 38, 8},
    {"tool slot 4", 83, 178, 38, 8},
    {"tool slot 5", 83, 188, 38, 8},
    {"swatch 0", 124, 167, 9, 8},
    {"cluster strip", 124, 178, 84, 9},
    {"first frame", 130, 189, 8, 7},
    {"previous frame", 140, 189, 8, 7},
    {"frame number", 150, 189, 24, 7},
    {"next frame", 176, 189, 8, 7},
    {"play", 186, 189, 8, 7},
    {"last frame", 196, 189, 8, 7},
    {"ink slot 0", 211, 168, 38, 8},
    {"ink slot 1", 211, 178, 38, 8},
    {"ink slot 2", 211, 188, 38, 8},
    {"ink slot 3", 251, 168, 38, 8},
    {"ink slot 4", 251, 178, 38, 8},
    {"ink slot 5", 251, 188, 38, 8},
    {"current colour", 306, 168, 10, 8},
    {"F", 293, 179, 10, 8},
    {"T", 306, 179, 10, 8},
    {"M", 293, 189, 10, 8},
    {"K", 306, 189, 10, 8},
}};

TEST_F(PanelTest, DrawsEveryControlAtItsPlace) {
    const uint8_t frame = menu_color(1);
    const uint8_t background = menu_color(2);
    // If the two colours were equal, the pixel checks could not tell a frame from the background.
    ASSERT_NE(frame, background);
    for (const Place& p : kFramedControls) {
        SCOPED_TRACE(p.what);
        // The middle of each edge is sampled. For HOME that is column 21 on rows 168 and 176, and
        // row 172 on columns 3 and 39.
        EXPECT_EQ(pixel(p.x + p.w / 2, p.y), frame);
        EXPECT_EQ(pixel(p.x + p.w / 2, p.y + p.h), frame);
        EXPECT_EQ(pixel(p.x, p.y + p.h / 2), frame);
        EXPECT_EQ(pixel(p.x + p.w, p.y + p.h / 2), frame);
        // The panel's background shows just outside the control.
        EXPECT_EQ(pixel(p.x - 1, p.y + p.h / 2), background);
        EXPECT_EQ(pixel(p.x + p.w / 2, p.y + p.h + 1), background);
    }
    // The panel's own outline and the picture above it.
    EXPECT_EQ(pixel(0, 165), frame);
    EXPECT_EQ(pixel(319, 199), frame);
    EXPECT_EQ(pixel(160, 164), kPicture);
    // Swatches 1 to 7 show their colours.
    for (int i = 1; i < 8; ++i) {
        // Swatch 1 is sampled at column 143 and each next one 10 further on. The colour of swatch
        // i is stored in the settings byte at 18 + i.
        EXPECT_EQ(pixel(139 + 10 * i - 10 + 4, 171), settings.get(Field8{size_t(18 + i)})) << i;
    }
}

TEST_F(PanelTest, SlotsShowTheirToolsAndInks) {
    constexpr std::array<const char*, 6> tools = {"DRAW", "POLY", "SPRAY", "BOX", "TEXT", "FILL"};
    constexpr std::array<const char*, 6> inks = {"Opaque", "Glass",  "Soften",
                                                 "V Grad", "Scrape", "Tile"};
    for (int i = 0; i < 6; ++i) {
        // With default settings the labels follow the slot order, which runs down the left column
        // first and then down the right one.
        EXPECT_STREQ(tool_slot_button(i)->label, tools[size_t(i)]);
        EXPECT_STREQ(ink_slot_button(i)->label, inks[size_t(i)]);
    }
}

TEST_F(PanelTest, ToolSlotSelectsItsTool) {
    // These are the tool numbers stored in the settings, not slot positions: slot 0 holds tool 2
    // and slot 5 tool 5.
    constexpr std::array<int, 6> tools = {2, 12, 18, 0, 21, 5};
    for (int slot = 0; slot < 6; ++slot) {
        const Button* b = tool_slot_button(slot);
        press(b->x + 5, b->y + 4);
        EXPECT_EQ(settings.get(field::tool), tools[size_t(slot)]) << slot;
        // Drawn selected: the inside takes the selected fill.
        EXPECT_EQ(pixel(b->x + 3, b->y + 2), menu_color(3)) << slot;
    }
}

// Each stroke its own case: a script that has run out ends the program's input.
TEST_F(PanelTest, FillSlotMakesTheNextStrokeFill) {
    press(90, 192);  // slot 5: FILL
    stroke(30, 30, 40, 30);
    EXPECT_EQ(pixel(300, 10), kCurrent);  // the whole one-colour picture is filled
}

TEST_F(PanelTest, DrawSlotMakesTheNextStrokeALine) {
    press(90, 192);  // FILL first, then back to DRAW in slot 0
    // Choosing FILL first proves that this press changes the tool. If FILL had stayed, the far
    // pixel at 300, 10 would be painted too.
    press(50, 172);
    stroke(30, 30, 40, 30);
    EXPECT_EQ(pixel(35, 30), kCurrent);
    EXPECT_EQ(pixel(300, 10), kPicture);
}

TEST_F(PanelTest, InkSlotSelectsItsInkWithItsStrength) {
    struct Case {
        int slot, ink, dither;
    };
    // The default strengths: V Grad's is 50 with dither, the others' plain 50.
    constexpr std::array<Case, 6> cases = {{
        {0, 0, 0},
        {1, 6, 0},
        {2, 5, 0},
        {3, 1, 1},
        {4, 7, 0},
        {5, 12, 0},
    }};
    // The order matters for dither: slot 3 turns it on, and slot 4 must turn it off again.
    for (const Case& c : cases) {
        const Button* b = ink_slot_button(c.slot);
        press(b->x + 5, b->y + 4);
        EXPECT_EQ(settings.get(field::ink), c.ink) << c.slot;
        EXPECT_EQ(settings.get(field::dither), c.dither) << c.slot;
        EXPECT_EQ(settings.get(field::ink_strength), 50) << c.slot;
    }
}

TEST_F(PanelTest, InkSlotChangesWhatTheNextStrokePaints) {
    // Filling the whole picture lets the gradient run from the top row to the bottom one, where
    // its first and last colours can be checked.
    press(90, 192);  // FILL
    const Button* vgrad = ink_slot_button(3);
    press(vgrad->x + 5, vgrad->y + 4);
    // Selecting the gradient turned dither on. It is cleared so that the end rows hold exact
    // colours.
    settings.set(field::dither, 0);
    stroke(30, 30, 40, 30);
    // The current cluster's first colour on the top row, its last on the bottom row.
    EXPECT_EQ(pixel(10, 0), 0x5c);
    // The cluster has 30 colours from 0x5c, so the last is 0x5c + 29 = 0x79.
    EXPECT_EQ(pixel(10, 199), 0x79);
}

TEST_F(PanelTest, SettingsApplyRelabelsTheSlots) {
    constexpr std::array<uint8_t, 6> tool_bytes = {8, 1, 14, 20, 3, 99};
    constexpr std::array<const char*, 6> tool_names = {"LINE",   "CIRCLE", "SEP.",
                                                       "STREAK", "DRIZ.",  "FILL"};
    constexpr std::array<uint8_t, 6> ink_bytes = {10, 8, 25, 200, 24, 26};
    constexpr std::array<const char*, 6> ink_names = {"Add",    "Xor",   "R Grad",
                                                      "V Grad", "Smear", "Tile"};
    for (int i = 0; i < 6; ++i) {
        // Tool slots are stored as bytes from 40 and ink slots as bytes from 224. Tool 99 and ink
        // 200 are not in the lists, so those slots must fall back to their own defaults, FILL and
        // V Grad.
        settings.set(Field8{size_t(40 + i)}, tool_bytes[size_t(i)]);
        settings.set(Field8{size_t(224 + i)}, ink_bytes[size_t(i)]);
    }
    settings_apply();
    for (int i = 0; i < 6; ++i) {
        SCOPED_TRACE(i);
        EXPECT_STREQ(tool_slot_button(i)->label, tool_names[size_t(i)]);
        EXPECT_STREQ(ink_slot_button(i)->label, ink_names[size_t(i)]);
    }
    // The identity must change along with the label, since it is the number that the slot stands
    // for.
    EXPECT_EQ(tool_slot_button(0)->identity, 8);
    EXPECT_EQ(tool_slot_button(5)->identity, 5);  // a byte beyond the list: the default slot
    EXPECT_EQ(ink_slot_button(2)->identity, 25);
    EXPECT_EQ(ink_slot_button(3)->identity, 1);
}

TEST_F(PanelTest, SettingsApplyMovesThePanelOnTheDisplay) {
    hide_menus();
    struct Case {
        int settings_y, panel_y;
    };
    // The panel's top is held between 0 and 165, so 190 becomes 165. The -5 is stored as an
    // unsigned 65531 and has to be read back as signed, or it would end at 165 instead of 0.
    constexpr std::array<Case, 4> cases = {{{100, 100}, {165, 165}, {190, 165}, {-5, 0}}};
    for (const Case& c : cases) {
        settings.set(field::panel_y, uint16_t(c.settings_y));
        settings_apply();
        EXPECT_EQ(control_panel()->y, c.panel_y) << c.settings_y;
        // The buttons hold display positions, so they must move with the panel; slot 0 stays 3
        // rows below its top.
        EXPECT_EQ(tool_slot_button(0)->y, c.panel_y + 3) << c.settings_y;
    }
}

TEST_F(PanelTest, HomeDragMovesThePanelAndTheYIsStored) {
    headless::queue_move(10, 172);
    headless::queue_buttons(kMouseLeft);
    // One poll takes the move and one the press, so panel_click starts with the button down on
    // HOME.
    poll_input();
    poll_input();
    headless::queue_move(10, 152);
    headless::queue_buttons(0);
    headless::queue_buttons(kMouseLeft);
    headless::queue_buttons(0);
    panel_click(control_panel());
    // The pointer went from row 172 to row 152, so the panel moves up by 20: 165 - 20 = 145. Slot
    // 0 follows to 148.
    EXPECT_EQ(control_panel()->y, 145);
    EXPECT_EQ(tool_slot_button(0)->y, 148);
    ASSERT_NE(temp_view_hooks().store_panel_y, nullptr);
    // The setting is read after this hook has run, as the hook writes the panel's position back to
    // the settings.
    temp_view_hooks().store_panel_y();
    EXPECT_EQ(settings.get(field::panel_y), 145);
}

TEST_F(PanelTest, SwatchClickTakesItsColourAndStopsCycleDraw) {
    // Cycle draw is on beforehand, so finding it at 0 shows that the click turned it off.
    settings.set(field::cycle_draw, 1);
    press(139 + 4, 171);  // swatch 1
    EXPECT_EQ(settings.get(field::ccolor), settings.get(Field8{19}));
    EXPECT_EQ(settings.get(field::cycle_draw), 0);
    // The swatch of the current colour is framed in menu colour 4.
    EXPECT_EQ(pixel(139 + 4, 167), menu_color(4));
}

TEST_F(PanelTest, ClusterStripPicksTheColourUnderThePointer) {
    // The current cluster B holds 30 colours from 0x5c: the strip's 82 inner columns give
    // swatch i the columns up to 125 + 82 * (i + 1) / 30.
    struct Case {
        int x, colour;
    };
    // The columns on both sides of the first boundary and at both ends. Swatch 0 reaches 125 + 82
    // / 30 = 127, so 128 is already the second colour. The last swatch reaches 125 + 82 = 207,
    // which gives 0x79.
    constexpr std::array<Case, 4> cases = {{{125, 0x5c}, {127, 0x5c}, {128, 0x5d}, {207, 0x79}}};
    for (const Case& c : cases) {
        press(c.x, 182);
        EXPECT_EQ(settings.get(field::ccolor), c.colour) << c.x;
    }
}

TEST_F(PanelTest, BrushButtonTogglesTheBrush) {
    // With the brush off, the last size tells the button what to turn on: the first press takes 4
    // from it and the second goes back to 0.
    settings.set(field::brush_size, 0);
    settings.set(field::last_brush_size, 4);
    press(298, 172);
    EXPECT_EQ(settings.get(field::brush_size), 4);
    EXPECT_EQ(pixel(298, 172), menu_color(0));  // the size-4 image at the button's centre
    press(298, 172);
    EXPECT_EQ(settings.get(field::brush_size), 0);
    EXPECT_EQ(pixel(297, 172), menu_color(2));
}

TEST_F(PanelTest, ToggleButtonsFlipTheirFlags) {
    struct Case {
        int x, y;
        Field16 flag;
    };
    const std::array<Case, 3> cases = {
        {{297, 183, field::filled}, {310, 183, field::time_select}, {310, 193, field::key_mode}}};
    for (const Case& c : cases) {
        // The expected result depends on the flag's state before the press, so the test does not
        // rely on the defaults.
        int before = settings.get(c.flag);
        press(c.x, c.y);
        EXPECT_EQ(settings.get(c.flag), before ? 0 : 1) << c.x << "," << c.y;
    }
}

TEST_F(PanelTest, UndoExchangesThePictureWithTheUndoScreen) {
    // Different marks in the same corner pixel of both screens show that the contents are
    // exchanged and not just copied one way.
    display_screen.pixels[0] = 1;
    undo_screen.pixels[0] = 2;
    press(20, 192);
    EXPECT_EQ(display_screen.pixels[0], 2);
    EXPECT_EQ(undo_screen.pixels[0], 1);
    // Backspace is the button's key: the second exchange puts the picture back.
    headless::queue_key(8);
    // The poll brings the key into the input state, where panel_key finds it; a true result means
    // that the panel used the key.
    poll_input();
    EXPECT_TRUE(panel_key(control_panel()));
    EXPECT_EQ(display_screen.pixels[0], 1);
}

TEST_F(PanelTest, SwatchRightClickStoresAPickedColour) {
    display_screen.pixels[10 * 320 + 10] = 77;
    headless::queue_move(163, 171);  // swatch 3
    headless::queue_buttons(kMouseRight);
    headless::queue_buttons(0);
    headless::queue_move(10, 10);
    headless::queue_buttons(kMouseLeft);
    headless::queue_buttons(0);
    // Two polls take the move and the right press. The later click on the picture stays queued,
    // and panel_click reads it as the pick.
    poll_input();
    poll_input();
    panel_click(control_panel());
    EXPECT_EQ(settings.get(Field8{18 + 3}), 77);
    // The picked colour goes to the swatch alone; the current colour stays as it was.
    EXPECT_EQ(settings.get(field::ccolor), kCurrent);
}

TEST_F(PanelTest, PickingOnTheStripTakesItsColourUnderTheMark) {
    // Colour 100 is swatch 8 of cluster B's 30, columns 147 to 149; the current colour's mark
    // sits on its middle column, row 182, in menu colour 3.
    settings.set(field::ccolor, 100);
    // Setting the colour does not draw anything, so the strip is redrawn to put the mark on the
    // column to be picked.
    redraw_colour_controls();
    ASSERT_EQ(pixel(148, 182), menu_color(3));
    headless::queue_move(163, 171);  // swatch 3
    headless::queue_buttons(kMouseRight);
    headless::queue_buttons(0);
    headless::queue_move(148, 182);
    headless::queue_buttons(kMouseLeft);
    headless::queue_buttons(0);
    poll_input();
    poll_input();
    panel_click(control_panel());
    // The pixel itself shows menu colour 3, so the pick has to work out the strip's colour from
    // the column: 0x5c + 8 = 100.
    EXPECT_EQ(settings.get(Field8{18 + 3}), 100);
}

TEST_F(PanelTest, EmptyClusterStripLeavesTheColour) {
    // A zero count in the second cluster record makes the cluster empty. With its 30 colours,
    // column 150 would have picked swatch 9, colour 101.
    settings.set(Field16{field::clusters_offset + kClusterRecordBytes}, 0);  // cluster B
    press(150, 182);
    EXPECT_EQ(settings.get(field::ccolor), kCurrent);
}

TEST_F(PanelTest, CurrentColourOpensThePaletteScreen) {
    headless::queue_move(310, 172);
    headless::queue_buttons(kMouseLeft);
    poll_input();
    // The move and the press are taken here; the release is queued only after that and is read
    // inside panel_click.
    poll_input();
    headless::queue_buttons(0);
    // On the palette screen, the grid cell of colour 40 (row 1, column 8), then "q" to leave.
    headless::queue_move(85, 152);
    headless::queue_buttons(kMouseLeft);
    headless::queue_buttons(0);
    headless::queue_key('q');
    // This one call opens the palette screen, runs the rest of the script on it and returns after
    // "q". The grid has 32 colours a row, so row 1, column 8 is 32 + 8 = 40.
    panel_click(control_panel());
    EXPECT_EQ(settings.get(field::ccolor), 40);
    // Leaving the palette screen must make the control panel current again.
    EXPECT_EQ(current_panel(), control_panel());
}

}  // namespace
}  // namespace kx::test
