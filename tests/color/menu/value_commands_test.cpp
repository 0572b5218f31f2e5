/*
 * Runs the commands that change colour values (tint, blend, ramp, negative, default, use cel, cut,
 * paste and squeeze) with queued picks and numbers. The targets are the current cluster, or the
 * whole map when cluster_scope is 1. Cut and paste meet in a scratch file that blend also reads,
 * so its contents carry over from one command to the next. Results are read from the map, and for
 * some commands from the pixels, the settings or the display palette too.
 */
#include <vector>

#include "base/file_services.h"
#include "color/color_clipboard.h"
#include "color/color_fields.h"
#include "color/default_cmap.h"
#include "color/menu/palette_commands.h"
#include "palette_menu_fixture.h"

namespace kx {
namespace {

class ValueCommands : public test::PaletteMenuTest {
  protected:
    void SetUp() override {
        // The base set-up must run first, as it builds the screens and settings that the next
        // lines change.
        PaletteMenuTest::SetUp();
        set_cluster({1, 2});
        settings.set(field::fit_colors, 0);
    }
};

// Half of the way to 63 gives 31.5 from 0 and 51.5 from 40, which round up to 32 and 52.
TEST_F(ValueCommands, TintBlendsTheTargetsTowardThePickedSource) {
    set_rgb(map(), 1, {0, 0, 0});
    set_rgb(map(), 2, {40, 20, 60});
    set_rgb(map(), 100, {63, 63, 63});
    queue_pick(100, 0);
    test::number_answers() = {50};
    palette_tint();
    EXPECT_EQ(test::numbers_asked().at(0).prompt, "Max tint percent?");
    EXPECT_EQ(rgb_at(map(), 1), (RgbTriple{32, 32, 32}));
    EXPECT_EQ(rgb_at(map(), 2), (RgbTriple{52, 42, 62}));
    EXPECT_EQ(settings.get(field::tint_percent), 50);
    // The display palette shows the new colours.
    EXPECT_EQ(headless::palette()[3], 32);
}

TEST_F(ValueCommands, PercentAnswersAreKeptToTheirRange) {
    set_rgb(map(), 100, {63, 63, 63});
    queue_pick(100, 0);
    // The scripted dialog hands back the number as queued, without applying the limits, so it is
    // the command that must bring 400 down to 100 and, below, -30 up to 0.
    test::number_answers() = {400};
    palette_tint();
    EXPECT_EQ(settings.get(field::tint_percent), 100);
    EXPECT_EQ(rgb_at(map(), 1), (RgbTriple{63, 63, 63}));
    test::number_answers() = {-30};
    clipboard_write({{9, 9, 9}});
    palette_blend();
    EXPECT_EQ(settings.get(field::blend_percent), 0);
    EXPECT_EQ(rgb_at(map(), 1), (RgbTriple{63, 63, 63}));
}

TEST_F(ValueCommands, ACancelledQuestionChangesNothing) {
    const ColorMap before = map();
    // The pick is queued so that only the missing number can stop the tint.
    queue_pick(100, 0);
    palette_tint();  // no number queued: the dialog is cancelled
    palette_blend();
    EXPECT_EQ(map().rgb, before.rgb);
}

TEST_F(ValueCommands, RampRunsFromStartToStopOverTheCluster) {
    set_cluster({5, 6, 7});
    set_rgb(map(), 20, {0, 0, 0});
    set_rgb(map(), 21, {62, 30, 10});
    // The first pick is the start and the second the stop. With three entries the middle one lies
    // halfway: 62, 30, 10 becomes 31, 15, 5.
    queue_pick(20, 0);
    queue_pick(21, 0);
    palette_ramp();
    EXPECT_EQ(rgb_at(map(), 5), (RgbTriple{0, 0, 0}));
    EXPECT_EQ(rgb_at(map(), 6), (RgbTriple{31, 15, 5}));
    EXPECT_EQ(rgb_at(map(), 7), (RgbTriple{62, 30, 10}));
}

TEST_F(ValueCommands, NegativeDefaultAndUseCelOverAllColours) {
    settings.set(field::cluster_scope, 1);
    palette_default();
    EXPECT_EQ(map().rgb, default_cmap().rgb);
    palette_negative();
    EXPECT_EQ(rgb_at(map(), 0), (RgbTriple{63, 63, 63}));
    // Negative takes each component from 63, so {63, 22, 3} in the default map becomes {0, 41,
    // 60}.
    EXPECT_EQ(rgb_at(map(), 248), (RgbTriple{0, 41, 60}));
    const ColorMap before = map();
    palette_use_cel();  // no cel: nothing to take colours from
    EXPECT_EQ(map().rgb, before.rgb);
    cel = screen_create_full();
    ASSERT_NE(cel, nullptr);
    *cel->cmap = test::spread_map();
    palette_use_cel();
    EXPECT_EQ(map().rgb, test::spread_map().rgb);
    screen_free(cel);
    // The cel is a global, so it is cleared once freed; a later test would otherwise find a
    // dangling pointer.
    cel = nullptr;
}

TEST_F(ValueCommands, CutThenPasteBringsTheColoursBack) {
    const RgbTriple one = rgb_at(map(), 1), two = rgb_at(map(), 2);
    palette_cut();
    // The file takes 3 bytes a colour and one more: 7 for two colours, 4 for one.
    EXPECT_EQ(test::read_dos_file(scratch_file(ScratchFile::cluster)).size(), 7u);
    set_rgb(map(), 1, {0, 0, 0});
    set_rgb(map(), 2, {0, 0, 0});
    // Paste goes by position in the cluster, not by entry number. With the order turned round, the
    // first colour cut lands in entry 2, and the third target finds no colour left and keeps its
    // own.
    set_cluster({2, 1, 3});
    palette_paste();
    EXPECT_EQ(rgb_at(map(), 2), one);
    EXPECT_EQ(rgb_at(map(), 1), two);
    EXPECT_EQ(rgb_at(map(), 3), rgb_at(test::spread_map(), 3));
}

TEST_F(ValueCommands, CuttingAnEmptyClusterLeavesTheClipboardAlone) {
    set_cluster({});
    palette_cut();
    EXPECT_FALSE(clipboard_exists());
    set_cluster({1});
    palette_cut();
    // An empty cut must neither create the file nor replace one that exists, so the 4 bytes of the
    // single colour stay.
    set_cluster({});
    palette_cut();
    EXPECT_EQ(test::read_dos_file(scratch_file(ScratchFile::cluster)).size(), 4u);
}

TEST_F(ValueCommands, PasteWithoutAClipboardCannotFindIt) {
    const ColorMap before = map();
    palette_paste();
    EXPECT_EQ(last_message(),
              "Sorry Vexmoor Kinetra can't find: / " + scratch_file(ScratchFile::cluster));
    EXPECT_EQ(map().rgb, before.rgb);
}

TEST_F(ValueCommands, BlendMovesTowardTheClipboard) {
    set_rgb(map(), 1, {0, 0, 0});
    set_rgb(map(), 2, {0, 0, 0});
    // With one colour on the clipboard only the first target has a partner; the second stays
    // black.
    clipboard_write({{40, 20, 60}});
    test::number_answers() = {50};
    palette_blend();
    EXPECT_EQ(rgb_at(map(), 1), (RgbTriple{20, 10, 30}));
    EXPECT_EQ(rgb_at(map(), 2), (RgbTriple{0, 0, 0}));
}

TEST_F(ValueCommands, SqueezeBelowTwoColoursChangesNothing) {
    // The picture uses just colours 0, 1 and 2, so the question offers 3 and allows no more than
    // 3.
    for (int i = 0; i < 64000; ++i) display_screen.pixels[i] = uint8_t(i % 3);
    settings.set(field::cluster_scope, 1);
    const ColorMap before = map();
    const std::vector<uint8_t> pixels_before = pixels();
    test::number_answers() = {1};
    palette_squeeze();
    const test::Asked& asked = test::numbers_asked().at(0);
    EXPECT_EQ(asked.prompt, "Squeeze to how many colors?");
    EXPECT_EQ(asked.shown, 3);
    EXPECT_EQ(asked.max, 3);
    EXPECT_EQ(map().rgb, before.rgb);
    EXPECT_EQ(pixels(), pixels_before);
}

TEST_F(ValueCommands, SqueezeToMoreThanUsedOnlyReordersTheColours) {
    for (int i = 0; i < 64000; ++i) display_screen.pixels[i] = uint8_t(40 + i % 3);
    settings.set(field::cluster_scope, 1);
    settings.set(field::fit_colors, 1);  // the squeeze fits by itself, once
    const std::vector<RgbTriple> before = looks();
    // Far above the three colours in use, so none is merged. Colours 40, 41 and 42 move to entries
    // 0, 1 and 2, the pixels follow them, and entry 3 is left black.
    test::number_answers() = {999};
    palette_squeeze();
    EXPECT_EQ(looks(), before);
    EXPECT_EQ(pixel(0, 0), 0);
    EXPECT_EQ(pixel(2, 0), 2);
    EXPECT_EQ(rgb_at(map(), 3), (RgbTriple{0, 0, 0}));
}

TEST_F(ValueCommands, SqueezeOfAPictureWithNoClusterColoursDoesNothing) {
    set_cluster({});
    palette_squeeze();
    EXPECT_TRUE(test::numbers_asked().empty());
}

}  // namespace
}  // namespace kx
