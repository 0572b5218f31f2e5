/*
 * Runs the optics screen, its sliders and menus, the drag over the picture and the drawing of
 * paths from scripted input. A test that needs input queues moves, button changes, waits or keys
 * first and then calls the screen function, which reads the script until something in it ends the
 * call. The outcome is looked up afterwards in the current move, the settings, the display's
 * pixels and the scratch files. These are shared by the whole program, so a test sets the fields
 * it depends on before it acts. The path tests build on the same fixture, with mode 3 making a
 * press on the picture lay down a path.
 */
#include "time/optics/optics_screen.h"

#include <gtest/gtest.h>

#include "base/file_services.h"
#include "color/menu_colors.h"
#include "platform/platform.h"
#include "time/optics/optics_file.h"
#include "time/optics/optics_fixture.h"
#include "time/optics/optics_menu.h"
#include "time/optics/optics_path.h"
#include "time/optics/optics_wireframe.h"
#include "ui/dialogs/slider.h"
#include "ui/view/overlay.h"

namespace kx {
namespace {

class OpticsScreen : public test::OpticsTest {
  protected:
    // Polls until the queue is empty, so the pointer has arrived before anything else is scripted.
    // A move that is only queued would still be pending when the next call starts.
    static void pointer_at(int x, int y) {
        headless::queue_move(x, y);
        while (headless::pending_changes() > 0) poll_input();
    }
    // Queues a button going down and coming up again. Nothing is polled here: the function under
    // test has to find the click in its own input.
    static void press(int button) {
        headless::queue_buttons(button);
        headless::queue_buttons(0);
    }
    // Copies the 320 by 200 pixels, so a later comparison is not affected by further drawing.
    static std::vector<uint8_t> display_now() {
        return std::vector<uint8_t>(display_screen.pixels, display_screen.pixels + 64000);
    }
    // The sliders of the mode, in panel order.
    static std::vector<SliderData*> mode_sliders() {
        // Arranging comes first because the sliders in the panel depend on the mode and sub-mode
        // settings, which tests change just before calling this. Sliders sit one level below the
        // panel's own children and are recognised by their draw function, which is what makes the
        // cast of their data valid.
        optics_panel_arrange();
        std::vector<SliderData*> found;
        for (Button* b = optics_panel()->children; b; b = b->next)
            for (Button* child = b->children; child; child = child->next)
                if (child->see == see_slider)
                    found.push_back(static_cast<SliderData*>(child->data));
        return found;
    }
    static const std::string& state_file() { return scratch_file(ScratchFile::optics_move); }
    // Returns the last move in the file. A failed parse is recorded without stopping the test, so
    // an empty list gives a default move instead of reading past its end.
    static OpticsMove move_in_state_file() {
        const std::vector<uint8_t> bytes = test::read_dos_file(state_file());
        std::vector<OpticsMove> moves;
        EXPECT_EQ(optics_parse(bytes.data(), bytes.size(), &moves), OpticsReadResult::ok);
        return moves.empty() ? OpticsMove{} : moves.back();
    }
};

TEST_F(OpticsScreen, TheMoveIsKeptBetweenVisitsAndThePathSurvivesThem) {
    Poly path;
    poly_append(path, 10, 10);
    poly_append(path, 90, 40);
    ASSERT_TRUE(set_optics_path(path));
    poly_free(path);
    OpticsMove pulled;
    pulled.move.z = 500;
    set_current_move(pulled);
    ASSERT_TRUE(optics_save(state_file()));
    // Clears the move in memory, so the 500 found after the visit can only have come from the
    // state file.
    set_current_move(OpticsMove{});
    // The key is queued before the call because the screen keeps control until its input tells it
    // to leave.
    headless::queue_key('q');
    optics_screen();
    EXPECT_EQ(current_move().move.z, 500);
    EXPECT_TRUE(file_exists(scratch_file(ScratchFile::optics_path)));

    headless::queue_key('p');  // PRESETS, then its SPIN: a reset, which takes the path away
    headless::queue_key('s');
    headless::queue_key('q');
    optics_screen();
    // Read from the file and not from memory, to show that leaving the screen wrote the reset
    // move. A turn is 1024 units, so turn_z holds one whole turn.
    const OpticsMove kept = move_in_state_file();
    EXPECT_EQ(kept.move.z, 0);
    EXPECT_EQ(kept.turn_z, 1024);
    EXPECT_FALSE(file_exists(scratch_file(ScratchFile::optics_path)));
    // The streamed part is evaluated only when the check fails, and the log then has a first entry
    // to show.
    EXPECT_TRUE(message_log().empty()) << message_log()[0];
}

// Each case drags from (100, 100) to (110, 105), so 10 across and 5 down, and ends with a second
// click: the left button keeps the change, the right one drops it.
TEST_F(OpticsScreen, DraggingOverThePictureMovesTheChosenFields) {
    struct Case {
        const char* what;
        int mode, sub_mode, axes;  // the sub-mode is spin_mode or size_mode, axes mouse_axes
                                   // or size_mouse
        int end_button;
        OpticsMove expected;
    };
    // Starts from a default move and changes only the named fields. The whole move is compared
    // later, so a drag that touched another field would fail too.
    const auto with = [](auto change) {
        OpticsMove m;
        change(m);
        return m;
    };
    // Moves and centres change by one unit a pixel, turns by ten: 10 and 5 pixels give 100 and 50.
    // Axes choose where the two distances go; for ZY the 10 across lands in z and the 5 down takes
    // y from 100 to 105. The ratio 100/91 is about 1.1.
    const Case cases[] = {
        {"move along x and z", 2, 0, 1, kMouseLeft, with([](OpticsMove& m) {
             m.move = {10, 0, 5};
         })},
        {"move dropped", 2, 0, 1, kMouseRight, OpticsMove{}},
        {"turns, XY", 0, 2, 0, kMouseLeft,
         with([](OpticsMove& m) { m.turn_x = 100, m.turn_y = 50; })},
        {"spin centre, ZY", 0, 0, 2, kMouseLeft, with([](OpticsMove& m) {
             m.spin_center = {160, 105, 10};
         })},
        {"both sizes, proportional, normalised", 1, 3, 0, kMouseLeft, with([](OpticsMove& m) {
             m.size_both = {100, 91};
         })},
    };
    for (const Case& c : cases) {
        optics_reset_move();
        settings.set(field::optics_mode, uint16_t(c.mode));
        settings.set(c.mode == 1 ? field::size_mode : field::spin_mode, uint16_t(c.sub_mode));
        settings.set(c.mode == 1 ? field::size_mouse : field::mouse_axes, uint16_t(c.axes));
        // Switched on beforehand, so the check after the drag can tell that the flag was put back.
        set_time_flag(field::in_slow, true);
        pointer_at(100, 100);
        press(kMouseLeft);  // starts the drag
        headless::queue_move(110, 105);
        press(c.end_button);
        optics_picture_press();
        OpticsMove expected = c.expected;
        // The table gives only the fields a drag sets. What compute_tilts derives from them has to
        // be filled in before the two moves can be equal.
        compute_tilts(expected);
        EXPECT_EQ(current_move(), expected) << c.what;
        // The easing the drag turned off comes back.
        EXPECT_TRUE(time_flag(field::in_slow)) << c.what;
    }
}

// At ten units a pixel, 30 pixels would add 300 to 10200 and give 10500. The drag stops at 10240,
// which is ten turns of 1024.
TEST_F(OpticsScreen, ADragStopsAtTheTurnSlidersEnds) {
    OpticsMove m;
    m.turn_x = 10200;
    set_current_move(m);
    settings.set(field::optics_mode, 0);
    settings.set(field::spin_mode, 2);
    settings.set(field::mouse_axes, 0);
    pointer_at(100, 100);
    press(kMouseLeft);
    headless::queue_move(130, 100);
    press(kMouseLeft);
    optics_picture_press();
    EXPECT_EQ(current_move().turn_x, 10240);
}

TEST_F(OpticsScreen, TurnSlidersShowTheUnitAndStopAtTenTurns) {
    settings.set(field::optics_mode, 0);
    settings.set(field::spin_mode, 2);
    OpticsMove m;
    m.turn_x = 512;    // half a turn
    m.turn_y = 32767;  // far past ten turns
    m.turn_z = -32768;
    set_current_move(m);
    struct Case {
        int unit;
        std::array<int, 3> shown;
    };
    // The unit is the number of parts in a turn: 512 shows as 180 in 360ths and as 1 in halves.
    // The two extreme turns stop at ten turns, 3600 or 20 parts either way. A unit of 0 works as
    // 360.
    const Case cases[] = {{360, {180, 3600, -3600}}, {2, {1, 20, -20}}, {0, {180, 3600, -3600}}};
    for (const Case& c : cases) {
        settings.set(field::turn_unit, uint16_t(c.unit));
        std::vector<int> shown;
        for (const SliderData* d : mode_sliders()) shown.push_back(d->value.get());
        EXPECT_EQ(shown, std::vector<int>(c.shown.begin(), c.shown.end())) << c.unit;
    }
}

TEST_F(OpticsScreen, SlidersSetTheFieldsOfTheirMode) {
    struct Case {
        const char* what;
        int mode, sub_mode, unit;
        size_t slider;
        int16_t value;
        // Pointers to members let one table reach fields of different kinds: either turn names the
        // field, or vector and part together do.
        int16_t OpticsMove::*turn;  // or null for a vector or a ratio below
        int16_t Vec3::*part;
        Vec3 OpticsMove::*vector;
        int16_t expected;
    };
    // Slider values are in the chosen unit and expected ones as stored. Two quarters are 2 * 1024
    // / 4 = 512; 120 parts of 360 come to 341.33 and are stored as 341. Moves and centres are
    // stored as they are set.
    const Case cases[] = {
        {"half a turn in quarters", 0, 2, 4, 0, 2, &OpticsMove::turn_x, nullptr, nullptr, 512},
        {"a third in 360ths", 0, 2, 360, 2, 120, &OpticsMove::turn_z, nullptr, nullptr, 341},
        {"move z", 2, 0, 360, 2, 300, nullptr, &Vec3::z, &OpticsMove::move, 300},
        {"spin centre y", 0, 0, 360, 1, -400, nullptr, &Vec3::y, &OpticsMove::spin_center, -400},
        {"size centre x", 1, 0, 360, 0, 660, nullptr, &Vec3::x, &OpticsMove::size_center, 660},
    };
    for (const Case& c : cases) {
        optics_reset_move();
        settings.set(field::optics_mode, uint16_t(c.mode));
        settings.set(c.mode == 1 ? field::size_mode : field::spin_mode, uint16_t(c.sub_mode));
        settings.set(field::turn_unit, uint16_t(c.unit));
        const std::vector<SliderData*> sliders = mode_sliders();
        // Stops here on a wrong count, since the slider number of the case indexes this list next.
        ASSERT_EQ(sliders.size(), 3u) << c.what;
        SliderData* d = sliders[c.slider];
        // The value is set directly below, not by dragging the slider, so its limits need a check
        // of their own.
        EXPECT_LE(d->min, c.value) << c.what;
        EXPECT_GE(d->max, c.value) << c.what;
        d->value.set(c.value);
        d->on_change();
        const OpticsMove m = current_move();
        EXPECT_EQ(c.turn ? m.*c.turn : (m.*c.vector).*c.part, c.expected) << c.what;
    }
    // The stretch has one slider, for the chosen ratio's numerator, and shows the ratio.
    optics_reset_move();
    settings.set(field::optics_mode, 1);
    settings.set(field::size_mode, 1);
    const std::vector<SliderData*> ratio = mode_sliders();
    ASSERT_EQ(ratio.size(), 1u);
    ratio[0]->value.set(50);
    ratio[0]->on_change();
    EXPECT_EQ(current_move().size_x, (Ratio{50, 100}));
    // The ratio for both directions must still be the default: the slider writes only the ratio
    // chosen by the size mode.
    EXPECT_EQ(current_move().size_both, Ratio{});
}

TEST_F(OpticsScreen, WireframeIsDashedInMenuColoursAndTakenOffWhole) {
    save_undo();
    // Taken before the wireframe is drawn; the last check compares the whole display with it, so
    // one dash left behind anywhere fails.
    const std::vector<uint8_t> before = display_now();
    optics_preset(Preset::pull_back);
    // 0x4000 is the end of the move, where the pull back has halved the picture about (160, 100).
    // Its corner at (0, 0) therefore lands at 160 - 80 = 80 and 100 - 50 = 50.
    const Wireframe w = wireframe_at(0x4000);
    ASSERT_EQ(w.outline.size(), 4u);
    EXPECT_EQ(w.outline[0], (ScreenPoint{80, 50, true}));
    EXPECT_EQ(w.marker[0], (ScreenPoint{160, 100, true}));
    // The arm along -x, 36 long, halved by the pull back.
    EXPECT_EQ(w.marker[1], (ScreenPoint{142, 100, true}));
    draw_wireframe(w);
    int dashes = 0;
    // Walks the 159 pixels of the top side to the right of its first corner. Each must have one of
    // the two menu colours, and the bounds on the count below leave at least 40 pixels for either
    // colour, so a solid line fails.
    for (int x = 81; x < 240; ++x) {
        const uint8_t c = display_screen.pixels[50 * 320 + x];
        EXPECT_TRUE(c == menu_color(0) || c == menu_color(2)) << x;
        dashes += c == menu_color(0) ? 1 : 0;
    }
    EXPECT_GT(dashes, 40);
    EXPECT_LT(dashes, 120);
    erase_wireframe(w);
    EXPECT_EQ(display_now(), before);
}

TEST_F(OpticsScreen, ElementMenuGreysWhatCannotBeHadAndFallsBack) {
    // Chooses an element that cannot be had here; updating the menu has to change the setting
    // itself back to the flic, not just grey the item.
    settings.set(field::element, uint16_t(Element::cel));
    update_optics_menu();
    EXPECT_EQ(settings.get(field::element), uint16_t(Element::flic));
    EXPECT_TRUE(optics_menu_item(kOpticsMenuElement, 1)->disabled);
    EXPECT_TRUE(optics_menu_item(kOpticsMenuElement, 2)->disabled);
    EXPECT_EQ(optics_menu_item(kOpticsMenuElement, 0)->text[0], '*');
    Poly poly;
    poly_append(poly, 1, 1);
    // The polygon has to be in its scratch file, and the menu updated, before item 3 is run. The
    // mark then moves from item 0 to item 3, so just one of these two carries it.
    ASSERT_TRUE(poly_save(scratch_file(ScratchFile::poly), poly));
    poly_free(poly);
    update_optics_menu();
    run_optics_menu_item(kOpticsMenuElement, 3);
    EXPECT_EQ(settings.get(field::element), uint16_t(Element::spline));
    EXPECT_EQ(optics_menu_item(kOpticsMenuElement, 3)->text[0], '*');
    EXPECT_EQ(optics_menu_item(kOpticsMenuElement, 0)->text[0], ' ');
    // The movement items are marked while on; STILL while the tween is off.
    set_time_flag(field::tween, false);
    run_optics_menu_item(kOpticsMenuMovement, 5);
    EXPECT_EQ(optics_menu_item(kOpticsMenuMovement, 2)->text[0], '*');
    // The expected mark is read from the flag after the item has run, so the check holds whichever
    // way the flag was left.
    EXPECT_EQ(optics_menu_item(kOpticsMenuMovement, 5)->text[0],
              time_flag(field::complete) ? '*' : ' ');
}

TEST_F(OpticsScreen, SettingsFromAFileAreBroughtIntoRange) {
    settings.set(field::turn_unit, 0);
    settings.set(field::optics_mode, 7);
    settings.set(field::mouse_axes, 0xFFFF);
    settings.set(field::element, 4);
    settings.set(Field32{field::kOpticsMoveOffset}, 0x12345678);
    // A value within range, set among the bad ones to show that sanitizing leaves good settings
    // alone.
    settings.set(field::spin_mode, 1);
    sanitize_optics_settings();
    EXPECT_EQ(settings.get(field::turn_unit), 360);
    EXPECT_EQ(settings.get(field::optics_mode), 0);
    EXPECT_EQ(settings.get(field::mouse_axes), 0);
    EXPECT_EQ(settings.get(field::element), 0);
    EXPECT_EQ(settings.get(Field32{field::kOpticsMoveOffset}), 0u);
    EXPECT_EQ(settings.get(field::spin_mode), 1);
}

}  // namespace
}  // namespace kx

namespace kx {
namespace {

class OpticsPathDraw : public OpticsScreen {
  protected:
    // Follows the links for as many steps as the path has points and does not look for a null
    // link, so the walk also ends where the last point leads back to the first.
    static std::vector<std::pair<int, int>> path_points() {
        std::vector<std::pair<int, int>> points;
        const Poly& path = optics_path_poly();
        const PolyPoint* p = path.points;
        for (int i = 0; i < path.count; ++i, p = p->next) points.push_back({p->x, p->y});
        return points;
    }
};

// The first point is where the pointer stands when the press is handled, and each left click adds
// one. The right click ends the path without adding (90, 90). The offset at the end is the last
// point less the first: 60 - 10 = 50 and 80 - 20 = 60.
TEST_F(OpticsPathDraw, PolygonPathIsPlacedPointByPointAndKept) {
    settings.set(field::optics_mode, 3);
    settings.set(field::path_type, 1);
    pointer_at(10, 20);
    headless::queue_move(60, 20);
    press(kMouseLeft);
    headless::queue_move(60, 80);
    press(kMouseLeft);
    headless::queue_move(90, 90);
    press(kMouseRight);
    optics_picture_press();
    using P = std::pair<int, int>;
    EXPECT_EQ(path_points(), (std::vector<P>{{10, 20}, {60, 20}, {60, 80}}));
    Poly stored;
    ASSERT_TRUE(poly_load(scratch_file(ScratchFile::optics_path), &stored));
    EXPECT_EQ(stored.count, 3);
    poly_free(stored);
    // The path carries the element: at the end of the move it has gone the whole way.
    EXPECT_EQ(path_offset(optics_path_walk(), 0x4000), (Vec3{50, 60, 0}));
}

TEST_F(OpticsPathDraw, SampledPathFollowsThePointerWhileTheButtonIsHeld) {
    settings.set(field::optics_mode, 3);
    settings.set(field::path_type, 2);
    pointer_at(10, 20);
    headless::queue_buttons(kMouseLeft);
    // Takes in the button going down, so it is already held when the sampling begins.
    poll_input();
    for (int x = 20; x <= 60; x += 10) {
        headless::queue_move(x, 20);
        headless::queue_wait(6);
    }
    headless::queue_buttons(0);
    optics_picture_press();
    const auto points = path_points();
    // Samples depend on the clock, so their number is only bounded. Stopping on too few also keeps
    // front and back from being called on an empty list.
    ASSERT_GE(points.size(), 5u);
    EXPECT_LE(points.size(), 12u);
    EXPECT_EQ(points.front(), (std::pair<int, int>{10, 20}));
    EXPECT_EQ(points.back().first, 60);
    for (size_t i = 1; i < points.size(); ++i) EXPECT_GE(points[i].first, points[i - 1].first);
}

// The hook that fills this list captures nothing, so the copies of the display are kept in a
// static that both it and the test can reach.
std::vector<std::vector<uint8_t>>& edit_polls() {
    static std::vector<std::vector<uint8_t>> polls;
    return polls;
}

// EDIT shows and keeps the path open or closed as the PATH part's OPEN and CLOSED say, not as
// the polygon tool's CLOSED does.
TEST_F(OpticsPathDraw, EditTakesThePathsOwnOpenOrClosed) {
    for (int path_closed : {0, 1}) {
        SCOPED_TRACE(path_closed);
        settings.set(field::path_closed, uint16_t(path_closed));
        // The two settings are always opposite, so reading the wrong one fails in both rounds.
        settings.set(field::closed, uint16_t(1 - path_closed));
        Poly path;
        poly_append(path, 10, 20);
        poly_append(path, 60, 20);
        poly_append(path, 60, 80);
        ASSERT_TRUE(set_optics_path(path));
        poly_free(path);
        std::fill(display_screen.pixels, display_screen.pixels + 64000, uint8_t(3));
        // The list outlives a round of the loop, and copies from the first must not be taken for
        // the second's.
        edit_polls().clear();
        install_macro_hooks({nullptr, nullptr,
                             [](bool) {
                                 edit_polls().emplace_back(display_screen.pixels,
                                                           display_screen.pixels + 64000);
                             },
                             nullptr});
        headless::queue_key('x');  // the editing ends at once
        optics_path_edit();
        install_macro_hooks({});
        ASSERT_FALSE(edit_polls().empty());
        const std::vector<uint8_t>& shown = edit_polls().back();
        const uint8_t colour = uint8_t(settings.get(field::ccolor));
        // The first side runs along row 20 from x 10 to 60, so (35, 20) lies on it. The closing
        // side runs from (60, 80) back to (10, 20) and has its middle at (35, 50), which is
        // painted only when the path is closed.
        EXPECT_EQ(shown[20 * 320 + 35], colour) << "the first side";
        EXPECT_EQ(shown[50 * 320 + 35] == colour, path_closed == 1) << "the closing side";
        Poly stored;
        ASSERT_TRUE(poly_load(scratch_file(ScratchFile::optics_path), &stored));
        EXPECT_EQ(stored.closed, path_closed);
        poly_free(stored);
    }
}

TEST_F(OpticsPathDraw, ClockedPathTakesOnePointForEveryFrameOfTheRun) {
    settings.set(field::optics_mode, 3);
    settings.set(field::path_type, 3);
    settings.set(field::time_mode, 2);  // all four frames of the flic
    pointer_at(100, 50);
    // No click or move is queued: time passing is enough to take the points, and the path ends by
    // itself after one for each of the four frames.
    headless::queue_wait(200);
    optics_picture_press();
    EXPECT_EQ(path_points().size(), 4u);
}

}  // namespace
}  // namespace kx
