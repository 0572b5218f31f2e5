/*
 * Checks the menu commands that build or change the current cluster, with queued input in place of
 * a user. A test queues its mouse picks or number answers before it runs the command, in the order
 * the command will ask for them, and then compares the cluster's entries. A command that is
 * cancelled or cannot be carried out must leave the cluster as it was.
 */
#include <vector>

#include "color/menu/palette_commands.h"
#include "palette_menu_fixture.h"

namespace kx {
namespace {

using test::range;

class ClusterCommands : public test::PaletteMenuTest {};

TEST_F(ClusterCommands, GetClusterRunsFromTheStartPickToTheStopPick) {
    // The picks land on colours 5 and 2. The start is the higher one, so the cluster runs
    // downward.
    queue_pick(5, 10);
    queue_pick(2, 10);
    palette_get_cluster();
    EXPECT_EQ(cluster_entries(), (std::vector<int>{5, 4, 3, 2}));
}

TEST_F(ClusterCommands, ARightPressCancelsThePick) {
    set_cluster({9});
    queue_pick(5, 10);
    // The start has already been picked when the right press comes, yet nothing of it may reach
    // the cluster.
    queue_pick(2, 10, kMouseRight);
    palette_get_cluster();
    EXPECT_EQ(cluster_entries(), (std::vector<int>{9}));
}

TEST_F(ClusterCommands, UnusedColorsAsksWithinTheCountAndKeepsTheAnswerThere) {
    // The picture now uses only colours 0 to 9, which leaves 246 unused.
    for (int i = 0; i < 64000; ++i) display_screen.pixels[i] = uint8_t(i % 10);
    struct Case {
        int answer;
        std::vector<int> cluster;
    };
    // Answers outside the range are brought to its nearest end: 300 gives all 246 colours and -4
    // gives one.
    const Case cases[] = {{3, {10, 11, 12}}, {300, range(10, 255)}, {-4, {10}}};
    for (const Case& c : cases) {
        test::numbers_asked().clear();
        test::number_answers() = {c.answer};
        palette_unused_colors();
        ASSERT_EQ(test::numbers_asked().size(), 1u);
        const test::Asked& asked = test::numbers_asked()[0];
        EXPECT_EQ(asked.prompt, "Number of unused colors for cluster?");
        EXPECT_EQ(asked.shown, 246);
        EXPECT_EQ(asked.min, 1);
        EXPECT_EQ(asked.max, 246);
        EXPECT_EQ(cluster_entries(), c.cluster) << c.answer;
    }
}

TEST_F(ClusterCommands, NoUnusedColorsIsAnError) {
    set_cluster({9});
    // No colour is free in the fixture's picture, so the command must stop before it asks for a
    // number.
    palette_unused_colors();
    EXPECT_EQ(last_message(), "No unused colors.");
    EXPECT_TRUE(test::numbers_asked().empty());
    EXPECT_EQ(cluster_entries(), (std::vector<int>{9}));
}

TEST_F(ClusterCommands, NearColorsAtThresholdZeroTakesTheEqualColours) {
    // Gives entry 30 an exact double, the only other entry that threshold 0 may accept.
    set_rgb(map(), 77, rgb_at(map(), 30));
    queue_pick(30, 0);
    test::number_answers() = {0};
    palette_near_colors();
    EXPECT_EQ(cluster_entries(), (std::vector<int>{30, 77}));
    EXPECT_EQ(test::numbers_asked().at(0).shown, 20);  // the remembered threshold
    EXPECT_EQ(settings.get(field::near_threshold), 0);
}

TEST_F(ClusterCommands, NearThresholdIsKeptToAPercentage) {
    for (int i = 0; i < 256; ++i) set_rgb(map(), i, {63, 63, 63});
    set_rgb(map(), 30, {0, 0, 0});
    settings.set(field::near_threshold, 900);  // as a damaged settings file may hold
    queue_pick(30, 0);
    // The limit applies twice: the stored 900 is shown as 100, and the answer 150 is stored as
    // 100.
    test::number_answers() = {150};
    palette_near_colors();
    EXPECT_EQ(test::numbers_asked().at(0).shown, 100);
    EXPECT_EQ(settings.get(field::near_threshold), 100);
    // 109 away: white lies farther than that from black.
    EXPECT_EQ(cluster_entries(), (std::vector<int>{30}));
}

TEST_F(ClusterCommands, FindRampTakesTheNearestColoursOfTheBestLength) {
    for (int i = 0; i < 256; ++i) set_rgb(map(), i, {63, 63, 63});
    set_rgb(map(), 40, {0, 0, 0});
    queue_pick(40, 0);
    // The pick is entry 41, but the ramp looks up its colour in the map and takes the first of the
    // equal whites, entry 0.
    queue_pick(41, 0);
    palette_find_ramp();
    EXPECT_EQ(cluster_entries(), (std::vector<int>{40, 0}));
}

TEST_F(ClusterCommands, LineClusterSamplesSixtyFourPixelsAlongTheLine) {
    // Each end of the line is a move, a press and a release. From x = 10 to x = 73 there are 64
    // pixels, so every sample falls on a pixel of its own.
    headless::queue_move(10, 50);
    headless::queue_buttons(kMouseLeft);
    headless::queue_buttons(0);
    headless::queue_move(73, 50);
    headless::queue_buttons(kMouseLeft);
    headless::queue_buttons(0);
    const std::vector<uint8_t> before = pixels();
    palette_line_cluster();
    EXPECT_EQ(cluster_entries(), range(10, 73));
    EXPECT_EQ(pixels(), before);  // the rubber line leaves nothing behind
}

TEST_F(ClusterCommands, InvertPingPongAndReverseWorkOnTheCurrentCluster) {
    set_cluster({1, 2, 3});
    palette_ping_pong();
    EXPECT_EQ(cluster_entries(), (std::vector<int>{1, 2, 3, 2, 1}));
    palette_reverse();
    // Emptied first, so that the inverse must be all 256 entries.
    set_cluster({});
    palette_invert();
    EXPECT_EQ(cluster_entries(), range(0, 255));
}

}  // namespace
}  // namespace kx
