#include "color/screen/palette_screen.h"

#include <algorithm>

#include "color/clusters.h"
#include "color/default_cmap.h"
#include "color/hls.h"
#include "color/menu_colors.h"
#include "color/palette_math.h"
#include "color/screen/palette_grid.h"
#include "paint/paint_fields.h"
#include "ui/dialogs/slider.h"
#include "palette_screen_fixture.h"
#include "ui/widgets/handlers.h"
#include "ui/widgets/menus_shown.h"
#include "ui/widgets/panel.h"

namespace kx::test {
namespace {

// Places on the screen with the panel at its usual place, its top at 104.
constexpr int kSliderY = 134;
constexpr int kRedSliderTrack = 90, kRedSliderRightEnd = 137;
constexpr int kThirdSliderTrack = 270, kThirdSliderLeftEnd = 230;
constexpr int kGridTop = 143;

int grid_x(int colour) {
    return grid_cell(colour).x + 4;
}
int grid_y(int colour) {
    return kGridTop + grid_cell(colour).y + 2;
}

TEST_F(PaletteScreenTest, RedSliderChangesOnlyTheCurrentColoursEntry) {
    const ColorMap before = map();
    const std::vector<uint8_t> shown_before = shown_palette();
    set_frame_dirty(false);
    set_unsaved_changes(false);
    drag(kRedSliderTrack, kRedSliderRightEnd, kSliderY);
    run_screen();
    EXPECT_TRUE(frame_dirty()) << "the frame is written back before another is shown";
    EXPECT_TRUE(unsaved_changes());
    ColorMap expected = before;
    expected.rgb[15] = 63;  // colour 5's red
    EXPECT_EQ(map().rgb, expected.rgb);
    std::vector<uint8_t> shown_expected = shown_before;
    shown_expected[15] = 63;
    EXPECT_EQ(shown_palette(), shown_expected);
    // The change can be taken back: the undo screen holds the map from before the drag.
    EXPECT_EQ(rgb_at(*undo_screen.cmap, 5), rgb_at(before, 5));
}

TEST_F(PaletteScreenTest, ChangingAMenuColourDrawsTheMenusAgainInTheColoursChosenThen) {
    // The default map has the ideal menu colours themselves in 251 to 255.
    map() = default_cmap();
    show_palette();
    choose_menu_colors();
    const uint8_t face = menu_color(2);
    settings.set(field::ccolor, face);
    record_polls();
    drag(kRedSliderTrack, kRedSliderRightEnd, kSliderY);
    headless::queue_move(160, 60);
    headless::queue_wait(2);
    run_screen();
    // The face is red now, so another grey is chosen for it, and the panel shows that one.
    ASSERT_NE(menu_color(2), face);
    ASSERT_FALSE(poll_snapshots().empty());
    EXPECT_EQ(poll_snapshots().back().pixels[110 * 320 + 1], menu_color(2));
}

// A frame control stand-in that shows a frame whose colour 5 is (1, 2, 3).
void show_other_frame(Button*) {
    set_rgb(*render_screen->cmap, 5, {1, 2, 3});
    show_palette();
}

TEST_F(PaletteScreenTest, ASliderMovedAfterTheColourChangedKeepsTheOtherComponents) {
    Button other_frame{.w = 10, .h = 8, .feel = show_other_frame};
    install_palette_screen_controls(&other_frame);
    click_at(116, 110);  // the frame control, in its container at (112, 106)
    drag(kRedSliderTrack, kRedSliderRightEnd, kSliderY);
    run_screen();
    install_palette_screen_controls(nullptr);
    EXPECT_EQ(rgb_at(map(), 5), (RgbTriple{63, 2, 3}));
}

// As the frame controls do: the menus come off, the frame's colours are shown, the menus are
// drawn again.
void step_to_other_frame(Button*) {
    hide_menus();
    set_rgb(*render_screen->cmap, 5, {1, 2, 3});
    show_palette();
    show_menus();
}

// The three sliders, drawn again after a frame step, show the new frame's colour 5.
TEST_F(PaletteScreenTest, SteppingToAnotherFrameShowsItsColourOnTheSliders) {
    Button other_frame{.w = 10, .h = 8, .feel = step_to_other_frame};
    install_palette_screen_controls(&other_frame);
    click_at(116, 110);
    record_polls();
    run_screen();
    install_palette_screen_controls(nullptr);
    ASSERT_FALSE(poll_snapshots().empty());
    const Shot& shown = poll_snapshots().back();
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        int16_t value = int16_t(i + 1);
        SliderData data{0, 63, Var16(&value), 0, nullptr};
        Button b{.x = int16_t(53 + 88 * i), .y = 129, .w = 85, .h = 10, .data = &data};
        see_slider(&b);
        for (int y = b.y; y <= b.y + b.h; ++y) {
            for (int x = b.x; x <= b.x + b.w; ++x) {
                const int at = y * 320 + x;
                if (shown.under_cursor(at)) continue;
                ASSERT_EQ(shown.pixels[size_t(at)], display_screen.pixels[at]) << x << "," << y;
            }
        }
    }
}

TEST_F(PaletteScreenTest, NoSaturationInHlsMakesTheColourTheGreyOfItsLightness) {
    settings.set(field::color_model, 1);
    set_rgb(map(), 5, {40, 10, 20});
    const Hls hls = rgb_to_hls(40, 10, 20);
    drag(kThirdSliderTrack, kThirdSliderLeftEnd, kSliderY);
    run_screen();
    const uint8_t grey = uint8_t(std::min(255, hls.l + 2) >> 2);
    EXPECT_EQ(rgb_at(map(), 5), (RgbTriple{grey, grey, grey}));
}

TEST_F(PaletteScreenTest, UndoPutsBackTheColourASliderChanged) {
    const RgbTriple before = rgb_at(map(), 5);
    drag(kRedSliderTrack, kRedSliderRightEnd, kSliderY);
    click_at(60, 110);  // UNDO
    run_screen();
    EXPECT_EQ(rgb_at(map(), 5), before);
    EXPECT_EQ(std::vector<uint8_t>(headless::palette() + 15, headless::palette() + 18),
              std::vector<uint8_t>(before.begin(), before.end()));
}

TEST_F(PaletteScreenTest, AGridClickMakesTheCellsColourCurrent) {
    // The gap left of a cell belongs to it: the pointer is never between colours.
    click_at(grid_cell(40).x - 1, grid_y(40));
    run_screen();
    EXPECT_EQ(settings.get(field::ccolor), 40);
}

TEST_F(PaletteScreenTest, AnEmptyClusterDrawsAnEmptyStripAndIgnoresClicks) {
    write_cluster(kClusterA, Cluster{});
    settings.set(field::cycle_draw, 1);
    record_polls();
    click_at(140, 121);  // cluster strip A
    run_screen();
    EXPECT_EQ(settings.get(field::ccolor), 5);
    EXPECT_EQ(settings.get(field::cycle_draw), 1);
    ASSERT_FALSE(poll_snapshots().empty());
    const Shot& shot = poll_snapshots().back();
    for (int y = 118; y <= 125; ++y) {
        for (int x = 99; x <= 181; ++x) {
            const int i = y * 320 + x;
            if (!shot.under_cursor(i)) {
                ASSERT_EQ(shot.pixels[size_t(i)], menu_color(2)) << x;
            }
        }
    }
}

TEST_F(PaletteScreenTest, ASwatchClickTakesTheSwatchsColourEvenOnItsFrame) {
    settings.set(field::key_color, 77);  // swatch 0, framed in menu colour 1
    settings.set(field::cycle_draw, 1);
    click_at(204, 106);  // the frame's corner
    run_screen();
    EXPECT_EQ(settings.get(field::ccolor), 77);
    EXPECT_EQ(settings.get(field::cycle_draw), 0);
}

TEST_F(PaletteScreenTest, ARightPressEndsAPickWithTheColourAndSwatchUnchanged) {
    const uint8_t swatch = uint8_t(settings.get(Field8{21}));
    record_polls();
    headless::queue_move(241, 110);  // swatch 3
    headless::queue_buttons(kMouseRight);
    headless::queue_buttons(0);
    headless::queue_move(grid_x(40), grid_y(40));
    headless::queue_wait(2);
    headless::queue_buttons(kMouseRight);
    headless::queue_buttons(0);
    run_screen();
    EXPECT_EQ(settings.get(field::ccolor), 5);
    EXPECT_EQ(settings.get(Field8{21}), swatch);
    // While the pointer was on colour 40 the grid previewed it as the current colour.
    const CellRect c = grid_cell(40);
    const int frame = (kGridTop + c.y - 1) * 320 + c.x + 3;
    EXPECT_TRUE(std::any_of(poll_snapshots().begin(), poll_snapshots().end(), [&](const Shot& s) {
        return s.pixels[size_t(frame)] == menu_color(4);
    }));
}

TEST_F(PaletteScreenTest, PickingOnTheScreenTakesTheGridCellNotThePixel) {
    // "get cluster" through its menu letters; start and stop are picked on gap pixels, which
    // show the panel's face rather than a colour.
    headless::queue_key('c');
    headless::queue_key('g');
    click_at(grid_cell(40).x - 1, grid_y(40));
    click_at(grid_cell(45).x - 1, grid_y(45));
    run_screen();
    EXPECT_EQ(entries_of(read_current_cluster()), range(40, 45));
    EXPECT_EQ(settings.get(field::ccolor), 5);
}

TEST_F(PaletteScreenTest, ThePanelSitsOnTheControlPanelsBottomAndStaysOnTheDisplay) {
    struct Case {
        int control_y, palette_y;
    };
    constexpr auto cases = std::to_array<Case>({{165, 104}, {100, 39}, {9, 8}});
    for (const Case& c : cases) {
        Button control{.y = int16_t(c.control_y), .w = 319, .h = 34, .see = see_group};
        set_program_menus(nullptr, &control);
        run_screen();
        EXPECT_EQ(palette_panel()->y, c.palette_y) << c.control_y;
        EXPECT_EQ(current_panel(), &control);
    }
}

}  // namespace
}  // namespace kx::test
